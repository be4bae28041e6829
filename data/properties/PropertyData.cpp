#include "data/properties/PropertyData.h"

namespace Halvoran::Data {

PropertyData::PropertyData(std::string key, std::shared_ptr<ISmartProperty> value, std::uint32_t valueVersion,
                           std::string dataContainerKey)
    : property(std::move(value)),
      version(valueVersion),
      key_(std::move(key)),
      requestDataContainerKey_(dataContainerKey),
      loadingDataContainerKey_(std::move(dataContainerKey)) {}

PropertyData::~PropertyData() { Unsubscribe(); }

void PropertyData::SetProperty(std::shared_ptr<ISmartProperty> value) {
    Unsubscribe();
    property = std::move(value);
    if (propertyUpdated_.HasHandlers()) Subscribe();
}

EventToken PropertyData::AddPropertyUpdatedHandler(UpdatedHandler handler) {
    const bool first = !propertyUpdated_.HasHandlers();
    auto token = propertyUpdated_.Add(std::move(handler));
    if (token && first) Subscribe();
    return token;
}

bool PropertyData::RemovePropertyUpdatedHandler(EventToken token) {
    const bool removed = propertyUpdated_.Remove(token);
    if (removed && !propertyUpdated_.HasHandlers()) Unsubscribe();
    return removed;
}

void PropertyData::Subscribe() {
    if (!property || valueChangedToken_) return;
    // The value object may outlive this record (callers hold it); the destructor unsubscribes.
    valueChangedToken_ = property->SmartPropertyValueChanged().Add([this](ISmartProperty&) {
        propertyUpdated_.Invoke(*this);
    });
}

void PropertyData::Unsubscribe() {
    if (property && valueChangedToken_) property->SmartPropertyValueChanged().Remove(valueChangedToken_);
    valueChangedToken_ = {};
}

}  // namespace Halvoran::Data
