#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/config/DataConfigNode.h"
#include "data/properties/PropertyData.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/properties/SmartProperty.h"
#include "framework/facade/data/DataContainerKey.h"
#include "framework/facade/data/TypedPropertyAccess.h"
#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Data {

// The registry of every player-data property of the running program: one record per key,
// holding the one observable value that every asker of the key shares. It decides in which
// container a property lives, records properties whose container changed so that their stored
// values are moved, and takes the values that loading brings in. Main thread only.
class Properties : public TypedPropertyAccess<Properties> {
public:
    using PropertyDataPtr = std::shared_ptr<PropertyData>;
    using DataConfigNode = Configuration::DataConfigNode;
    using DataContainerConfiguration = Configuration::DataContainerConfiguration;
    using PropertyDefinition = Configuration::PropertyDefinition;

    void Initialize(std::shared_ptr<DataConfigNode> dataConfigNode);
    const std::shared_ptr<DataConfigNode>& ConfigNode() const { return dataConfigNode_; }

    // The typed forms (GetProperty<T>, GetTemporaryProperty<T>) come from TypedPropertyAccess;
    // without a container key the configuration's default container is asked for.
    using TypedPropertyAccess<Properties>::GetProperty;

    // For a value type known only at run time (a SmartProperty type registered for it,
    // see RegisterSmartPropertyType); no type check on a registered key. An empty default is
    // the value type's default; a default of another type, or a value type without a registered
    // SmartProperty type, goes to the error policy and gives null.
    std::shared_ptr<ISmartProperty> GetProperty(const std::string& key, const Reflection::TypeInfo& valueType,
                                                const std::any& defaultValue, const std::string& dataContainerKey);

    // What the typed forms ask for, also for callers that check the type themselves (the data
    // service's interface): the registered object of the key whatever its type, or a new one
    // from the factory (null when it makes none, nothing registered); no container key: the
    // configured default container.
    std::shared_ptr<ISmartProperty> GetPropertyObject(const std::string& key,
                                                      const std::optional<std::string>& dataContainerKey,
                                                      const SmartPropertyFactory& create);
    std::shared_ptr<ISmartProperty> GetTemporaryPropertyObject(const std::string& key,
                                                               const SmartPropertyFactory& create);
    // The type-mismatch error of the typed forms, for the key as registered now.
    void LogPropertyTypeMismatch(const std::string& key) const;

    PropertyDataPtr GetPropertyData(const std::string& key) const { return Find(key); }
    // The value objects of every record whose current container is the key.
    OrderedMap<std::string, std::shared_ptr<ISmartProperty>> GetProperties(const std::string& dataContainerKey) const;
    // Unregisters the record (storage is not touched); false when the key was not registered.
    bool RemoveProperty(const std::string& key);
    bool ContainsPropertyKey(const std::string& key) const { return propertyData_.ContainsKey(key); }
    // The value object's type, and its value type; null when the key is not registered.
    const Reflection::TypeInfo* GetPropertyType(const std::string& key) const;
    const Reflection::TypeInfo* GetPropertyValueType(const std::string& key) const;

    // Every record whose current container is the source now asks for the destination and is
    // listed as moved (once), keeping its loading container, so the saver knows both ends.
    void MoveProperties(const std::string& sourceDataContainerKey, const std::string& destinationDataContainerKey);
    bool WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const;

    // A record read from storage: a registered key takes the loaded value into its existing
    // value object (its listeners hear of the change) and the loading container; a new key
    // registers the loaded record itself, without PropertyCreated.
    void SetPropertyData(const PropertyDataPtr& propertyData);

    // The container in which the key is configured, with the key's definition; null (and no
    // definition) when no container configures it. Valid until the node changes.
    const DataContainerConfiguration* TryGetPropertyConfig(const std::string& key,
                                                           const PropertyDefinition*& propertyDefinition) const;
    const DataContainerConfiguration* GetDataContainerConfig(const std::string& dataContainerKey) const;
    // Empty without a node.
    std::string GetDefaultDataContainerKey() const;

    // For the container and save controllers.
    PropertyDataMap& AllPropertyData() { return propertyData_; }
    const PropertyDataMap& AllPropertyData() const { return propertyData_; }
    std::vector<PropertyDataPtr>& MovedProperties() { return movedProperties_; }
    const std::vector<PropertyDataPtr>& MovedProperties() const { return movedProperties_; }

    Event<const PropertyDataPtr&>& PropertyCreated() { return propertyCreated_; }
    Event<const PropertyDataPtr&>& PropertyRemoved() { return propertyRemoved_; }
    // A loaded record whose value is of another type than the one the program asks for: raised
    // with the stored record and the asked value's property type name. The program goes on
    // with a new property of the asked type at its default; the record's container keeps the
    // stored one aside.
    Event<const PropertyDataPtr&, const std::string&>& StoredTypeMismatch() { return storedTypeMismatch_; }

private:
    struct ContainerChoice {
        std::string containerKey;
        std::uint32_t version = 0;
    };

    PropertyDataPtr Find(const std::string& key) const;
    // The registered record of the key, or a new one holding what the factory makes (null:
    // nothing is registered, null is returned); then the container check.
    PropertyDataPtr GetOrCreate(const std::string& key, const std::string& dataContainerKey,
                                const SmartPropertyFactory& create);
    // Where a new key lives, logging when the request cannot be followed.
    ContainerChoice ChooseContainer(const std::string& key, const std::string& requestedContainerKey) const;
    PropertyDataPtr Register(const std::string& key, std::shared_ptr<ISmartProperty> property, std::uint32_t version,
                             const std::string& containerKey);
    // A second container for a key is refused; the first request sets it.
    void CheckContainer(PropertyData& record, const std::string& containerKey);
    void AddMoved(const PropertyDataPtr& record);
    void LogTypeMismatch(const PropertyData& record) const;
    // The first typed request of a loaded record: a stored value of another type is replaced
    // by the factory's default and reported.
    void CheckStoredType(const PropertyDataPtr& record, const SmartPropertyFactory& create);
    static std::string PropertyTypeName(const ISmartProperty& property);

    std::shared_ptr<DataConfigNode> dataConfigNode_;
    Event<const PropertyDataPtr&> propertyCreated_;
    Event<const PropertyDataPtr&> propertyRemoved_;
    Event<const PropertyDataPtr&, const std::string&> storedTypeMismatch_;
    // Keys whose loaded record has met the type the program asks for; a later mismatch is the
    // program's own (two types for one key) and only logged.
    std::unordered_set<std::string> typeCheckedKeys_;
    PropertyDataMap propertyData_;
    std::vector<PropertyDataPtr> movedProperties_;
};

}  // namespace Halvoran::Data
