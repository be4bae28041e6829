#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/JsonMapperAttributes.h"

namespace Halvoran::Data {

// One registered player-data property: the shared observable value that every holder of the key
// sees, its format version, and the containers it is asked for and was loaded from.
//
// Only the value object and the version are stored; a container keeps records under their keys,
// and loading sets the key and the loading container again.
class PropertyData {
public:
    using UpdatedHandler = std::function<void(PropertyData&)>;

    PropertyData() = default;
    // A record created in (and asked for in) the container.
    PropertyData(std::string key, std::shared_ptr<ISmartProperty> value, std::uint32_t valueVersion,
                 std::string dataContainerKey);
    // A record is one registry entry: its change subscription belongs to it alone.
    PropertyData(const PropertyData&) = delete;
    PropertyData& operator=(const PropertyData&) = delete;

    const std::shared_ptr<ISmartProperty>& Property() const { return property; }
    // Replaces the value object (a format conversion of a loaded record); change handlers
    // follow the new object.
    void SetProperty(std::shared_ptr<ISmartProperty> value);

    // The number of value converters that have been applied to the value.
    std::uint32_t Version() const { return version; }
    void SetVersion(std::uint32_t value) { version = value; }

    const std::string& Key() const { return key_; }
    void SetKey(std::string value) { key_ = std::move(value); }
    // The container callers asked for (or the configuration or a move assigned); empty for none.
    const std::string& RequestDataContainerKey() const { return requestDataContainerKey_; }
    void SetRequestDataContainerKey(std::string value) { requestDataContainerKey_ = std::move(value); }
    // The container the value was loaded from or created in; empty for none.
    const std::string& LoadingDataContainerKey() const { return loadingDataContainerKey_; }
    void SetLoadingDataContainerKey(std::string value) { loadingDataContainerKey_ = std::move(value); }
    // The requested container when there is one, else the loading container. Empty: the
    // property belongs to no container and is never stored.
    const std::string& CurrentDataContainerKey() const {
        return requestDataContainerKey_.empty() ? loadingDataContainerKey_ : requestDataContainerKey_;
    }

    // Raised with this record whenever its value changes. The record listens to its value
    // object only while somebody listens to the record.
    EventToken AddPropertyUpdatedHandler(UpdatedHandler handler);
    bool RemovePropertyUpdatedHandler(EventToken token);
    // The same, ended when the subscription ends (not if this record went first).
    [[nodiscard]] ScopedSubscription SubscribePropertyUpdated(UpdatedHandler handler);

private:
    void Subscribe();

    std::shared_ptr<ISmartProperty> property;
    std::uint32_t version = 0;
    std::string key_;
    std::string requestDataContainerKey_;
    std::string loadingDataContainerKey_;
    Event<PropertyData&> propertyUpdated_;
    ScopedSubscription valueChanged_;
    LifetimeGuard lifetime_;

public:
    HALVORAN_FIELDS(PropertyData) {
        HALVORAN_FIELD(property)
            .NonPublic()
            .Mark<SerializeFieldAttribute>()
            .Mark<Serialization::Json::SerializeToJsonAttribute>();
        HALVORAN_FIELD(version)
            .NonPublic()
            .Mark<SerializeFieldAttribute>()
            .Mark<Serialization::Json::SerializeToJsonAttribute>();
    }
};

// Property key -> record, in registration (or stored) order.
using PropertyDataMap = OrderedMap<std::string, std::shared_ptr<PropertyData>>;

}  // namespace Halvoran::Data
