#include "data/properties/Properties.h"

#include <algorithm>
#include <typeinfo>

#include "data/config/DataConfigNodeExtensions.h"
#include "data/properties/SmartPropertyTypes.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "base/text/Format.h"

namespace Halvoran::Data {

using Configuration::DataConfigNodeExtensions;

namespace {

// The text of a boxed value of one of the plain types, for error texts.
std::string ValueText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text ? *text : "";
    if (const auto* number = std::any_cast<std::int32_t>(&value)) return Text::FormatWith("{0}", *number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return Text::FormatWith("{0}", *number);
    if (const auto* number = std::any_cast<float>(&value)) return Text::FormatWith("{0}", *number);
    if (const auto* number = std::any_cast<double>(&value)) return Text::FormatWith("{0}", *number);
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    return {};
}

}  // namespace

void Properties::Initialize(std::shared_ptr<DataConfigNode> dataConfigNode) { dataConfigNode_ = std::move(dataConfigNode); }

Properties::PropertyDataPtr Properties::Find(const std::string& key) const {
    const auto* record = propertyData_.Find(key);
    return record ? *record : nullptr;
}

Properties::ContainerChoice Properties::ChooseContainer(const std::string& key,
                                                        const std::string& requestedContainerKey) const {
    ContainerChoice choice;
    const PropertyDefinition* definition = nullptr;
    if (const auto* configured = TryGetPropertyConfig(key, definition)) {
        choice.containerKey = configured->key;
        choice.version = static_cast<std::uint32_t>(definition->converters.size());
        if (!requestedContainerKey.empty() && requestedContainerKey != configured->key) {
            Log::WarningFormat(
                "Trying to get property '{0}' from container '{1}', but it is configured in Data Config with container "
                "'{2}'. Container '{2}' will be used for this property.",
                key, requestedContainerKey, configured->key);
        }
    } else if (GetDataContainerConfig(requestedContainerKey)) {
        choice.containerKey = requestedContainerKey;
    } else {
        Log::ErrorFormat(
            "Attempting to GetProperty '{0}' from data container '{1}', but '{1}' is not valid data container. "
            "Property will not be saved.",
            key, requestedContainerKey);
    }
    return choice;
}

Properties::PropertyDataPtr Properties::Register(const std::string& key, std::shared_ptr<ISmartProperty> property,
                                                 std::uint32_t version, const std::string& containerKey) {
    Log::InfoFormat("Create Property data '{0}' with default value '{1}', Data Container '{2}', version '{3}'", key,
                    property->ToString(), containerKey, version);
    auto record = std::make_shared<PropertyData>(key, std::move(property), version, containerKey);
    propertyData_.Set(key, record);
    propertyCreated_.Invoke(record);
    return record;
}

void Properties::CheckContainer(PropertyData& record, const std::string& containerKey) {
    if (!record.RequestDataContainerKey().empty()) {
        if (record.CurrentDataContainerKey() != containerKey) {
            Log::ErrorFormat(
                "You are trying to access property '{0}' from two different data containers: '{1}' and '{2}'. This is "
                "not supported. Call either GetProperty or GetTemporaryProperty for one property key.",
                record.Key(), record.CurrentDataContainerKey(), containerKey);
        }
        return;
    }
    record.SetRequestDataContainerKey(containerKey);
    if (!record.LoadingDataContainerKey().empty() && record.LoadingDataContainerKey() != containerKey) {
        Log::InfoFormat("Changing container for property '{0}' from '{1}' to '{2}' based on request change.",
                        record.Key(), record.LoadingDataContainerKey(), containerKey);
        AddMoved(Find(record.Key()));
    }
}

void Properties::AddMoved(const PropertyDataPtr& record) {
    if (!record) return;
    if (std::find(movedProperties_.begin(), movedProperties_.end(), record) == movedProperties_.end()) {
        movedProperties_.push_back(record);
    }
}

void Properties::LogTypeMismatch(const PropertyData& record) const {
    const auto* type = GetPropertyType(record.Key());
    Log::ErrorFormat("Property with Key '{0}' was already created with different type '{1}'.", record.Key(),
                     type ? type->FullName() : std::string());
}

Properties::PropertyDataPtr Properties::GetOrCreate(const std::string& key, const std::string& dataContainerKey,
                                                    const SmartPropertyFactory& create) {
    auto record = Find(key);
    std::string containerKey = dataContainerKey;
    if (!record) {
        const auto choice = ChooseContainer(key, dataContainerKey);
        auto property = create();
        if (!property) return nullptr;
        containerKey = choice.containerKey;
        record = Register(key, std::move(property), choice.version, containerKey);
    }
    CheckStoredType(record, create);
    CheckContainer(*record, containerKey);
    return record;
}

std::string Properties::PropertyTypeName(const ISmartProperty& property) {
    const auto* type = Reflection::TypeInfo::FromCppType(typeid(property));
    return type ? type->FullName() : std::string(typeid(property).name());
}

void Properties::CheckStoredType(const PropertyDataPtr& record, const SmartPropertyFactory& create) {
    if (!record->Property() || record->LoadingDataContainerKey().empty() || !create) return;
    if (!typeCheckedKeys_.insert(record->Key()).second) return;
    auto asked = create();
    if (!asked) return;
    const ISmartProperty& stored = *record->Property();
    const ISmartProperty& wanted = *asked;
    if (typeid(stored) == typeid(wanted)) return;
    // The stored record goes to its container before the value is replaced: it keeps it aside.
    const auto storedRecord = std::make_shared<PropertyData>(record->Key(), record->Property(), record->Version(),
                                                             record->LoadingDataContainerKey());
    record->SetProperty(std::move(asked));
    storedTypeMismatch_.Invoke(storedRecord, PropertyTypeName(wanted));
}

std::shared_ptr<ISmartProperty> Properties::GetProperty(const std::string& key, const Reflection::TypeInfo& valueType,
                                                        const std::any& defaultValue,
                                                        const std::string& dataContainerKey) {
    const auto record = GetOrCreate(key, dataContainerKey, [&]() -> std::shared_ptr<ISmartProperty> {
        const auto* smartPropertyType = FindSmartPropertyType(valueType);
        const std::string smartPropertyName =
            smartPropertyType ? smartPropertyType->FullName()
                              : Reflection::TypeInfo::GenericName("Halvoran.SmartProperty`1", {&valueType});
        auto property =
            smartPropertyType ? Utility::ReflectionUtility::CreateInstance<ISmartProperty>(smartPropertyType) : nullptr;
        if (!property) {
            Exceptions::Throw(InvalidOperationException(
                Text::FormatWith("Failed to create SmartProperty of type '{0}'", smartPropertyName)));
            return nullptr;
        }
        if (!defaultValue.has_value()) return property;
        if (defaultValue.type() != valueType.CppType()) {
            const auto* givenType = Reflection::TypeInfo::FromCppType(defaultValue.type());
            Exceptions::Throw(InvalidCastException(Text::FormatWith(
                "Cannot assign value '{0}' of type '{1}' to SmartProperty of type '{2}'", ValueText(defaultValue),
                givenType ? givenType->FullName() : std::string(defaultValue.type().name()), smartPropertyName)));
            return nullptr;
        }
        property->SetValueObject(defaultValue);
        return property;
    });
    return record ? record->Property() : nullptr;
}

OrderedMap<std::string, std::shared_ptr<ISmartProperty>> Properties::GetProperties(
    const std::string& dataContainerKey) const {
    OrderedMap<std::string, std::shared_ptr<ISmartProperty>> result;
    for (const auto& [key, record] : propertyData_) {
        if (record->CurrentDataContainerKey() == dataContainerKey) result.Set(key, record->Property());
    }
    return result;
}

std::shared_ptr<ISmartProperty> Properties::GetPropertyObject(const std::string& key,
                                                              const std::optional<std::string>& dataContainerKey,
                                                              const SmartPropertyFactory& create) {
    const auto record = GetOrCreate(key, dataContainerKey ? *dataContainerKey : GetDefaultDataContainerKey(), create);
    return record ? record->Property() : nullptr;
}

std::shared_ptr<ISmartProperty> Properties::GetTemporaryPropertyObject(const std::string& key,
                                                                       const SmartPropertyFactory& create) {
    auto record = Find(key);
    if (!record) {
        auto property = create ? create() : nullptr;
        if (!property) return nullptr;
        record = Register(key, std::move(property), 0, {});
    }
    return record->Property();
}

void Properties::LogPropertyTypeMismatch(const std::string& key) const {
    if (const auto record = Find(key)) LogTypeMismatch(*record);
}

bool Properties::RemoveProperty(const std::string& key) {
    auto record = Find(key);
    if (!record) return false;
    propertyData_.Remove(key);
    propertyRemoved_.Invoke(record);
    return true;
}

const Reflection::TypeInfo* Properties::GetPropertyType(const std::string& key) const {
    auto record = Find(key);
    if (!record || !record->Property()) return nullptr;
    const ISmartProperty& property = *record->Property();
    return Reflection::TypeInfo::FromCppType(typeid(property));
}

const Reflection::TypeInfo* Properties::GetPropertyValueType(const std::string& key) const {
    const auto* type = GetPropertyType(key);
    if (!type || type->GenericArguments().empty()) return nullptr;
    return type->GenericArguments().front();
}

void Properties::MoveProperties(const std::string& sourceDataContainerKey,
                                const std::string& destinationDataContainerKey) {
    for (const auto& [key, record] : propertyData_) {
        if (record->CurrentDataContainerKey() != sourceDataContainerKey) continue;
        record->SetRequestDataContainerKey(destinationDataContainerKey);
        AddMoved(record);
    }
}

bool Properties::WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const {
    return std::any_of(movedProperties_.begin(), movedProperties_.end(), [&](const PropertyDataPtr& record) {
        return record->CurrentDataContainerKey() == dataContainerKey ||
               record->LoadingDataContainerKey() == dataContainerKey;
    });
}

void Properties::SetPropertyData(const PropertyDataPtr& propertyData) {
    if (!propertyData) return;
    auto registered = Find(propertyData->Key());
    if (!registered) {
        propertyData_.Set(propertyData->Key(), propertyData);
        return;
    }
    if (registered->Property() && propertyData->Property()) {
        // A stored value of another type than the registered one cannot be taken in; the
        // holders keep the value they have rather than the load ending half-way.
        const ISmartProperty& stored = *propertyData->Property();
        const ISmartProperty& wanted = *registered->Property();
        if (typeid(stored) != typeid(wanted)) {
            typeCheckedKeys_.insert(propertyData->Key());
            storedTypeMismatch_.Invoke(propertyData, PropertyTypeName(wanted));
            return;
        }
        try {
            registered->Property()->SetValueObject(propertyData->Property()->GetValueObject());
        } catch (const Exception& error) {
            Log::ErrorFormat("Unable to set loaded value of property '{0}'. {1}", propertyData->Key(),
                             error.ToString());
            return;
        }
    }
    registered->SetLoadingDataContainerKey(propertyData->LoadingDataContainerKey());
}

const Properties::DataContainerConfiguration* Properties::TryGetPropertyConfig(
    const std::string& key, const PropertyDefinition*& propertyDefinition) const {
    return DataConfigNodeExtensions::FindPropertyConfig(dataConfigNode_.get(), key, propertyDefinition);
}

const Properties::DataContainerConfiguration* Properties::GetDataContainerConfig(
    const std::string& dataContainerKey) const {
    return DataConfigNodeExtensions::FindDataContainer(dataConfigNode_.get(), dataContainerKey);
}

std::string Properties::GetDefaultDataContainerKey() const {
    return dataConfigNode_ ? dataConfigNode_->defaultDataContainerKey : std::string();
}

}  // namespace Halvoran::Data
