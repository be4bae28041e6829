/*
 * Feeds a record's own updated event from whichever value object the record holds. The inner
 * subscription valueChanged_ is opened when the first handler arrives, dropped when the last one
 * leaves, and reopened on the new object when the value object is replaced.
 */
#include "data/properties/PropertyData.h"

namespace Halvoran::Data {

// The container key is copied into the request before it is moved into the loading key; this
// relies on the declaration order of the two fields.
PropertyData::PropertyData(std::string key, std::shared_ptr<ISmartProperty> value, std::uint32_t valueVersion,
                           std::string dataContainerKey)
    : property(std::move(value)),
      version(valueVersion),
      key_(std::move(key)),
      requestDataContainerKey_(dataContainerKey),
      loadingDataContainerKey_(std::move(dataContainerKey)) {}

void PropertyData::SetProperty(std::shared_ptr<ISmartProperty> value) {
    // Must come first: Subscribe returns early while a subscription is held.
    valueChanged_.Reset();
    property = std::move(value);
    if (propertyUpdated_.HasHandlers()) Subscribe();
}

EventToken PropertyData::AddPropertyUpdatedHandler(UpdatedHandler handler) {
    // Read before Add, which would make the answer true.
    const bool first = !propertyUpdated_.HasHandlers();
    auto token = propertyUpdated_.Add(std::move(handler));
    if (token && first) Subscribe();
    return token;
}

bool PropertyData::RemovePropertyUpdatedHandler(EventToken token) {
    const bool removed = propertyUpdated_.Remove(token);
    if (removed && !propertyUpdated_.HasHandlers()) valueChanged_.Reset();
    return removed;
}

ScopedSubscription PropertyData::SubscribePropertyUpdated(UpdatedHandler handler) {
    const EventToken token = AddPropertyUpdatedHandler(std::move(handler));
    if (!token) return {};
    return ScopedSubscription(lifetime_.Handle(this), [this, token] { RemovePropertyUpdatedHandler(token); });
}

void PropertyData::Subscribe() {
    if (!property || valueChanged_) return;
    // The value object may outlive this record (callers hold it); the subscription ends with the
    // record.
    valueChanged_ = property->SmartPropertyValueChanged().Subscribe([this](ISmartProperty&) {
        propertyUpdated_.Invoke(*this);
    });
}

}  // namespace Halvoran::Data
