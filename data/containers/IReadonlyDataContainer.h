#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "data/properties/PropertyData.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

// Read access to a container that another part of the system set up only to read it (the
// competing copy of a data conflict, a container made for a provider).
class IReadonlyDataContainer {
public:
    virtual ~IReadonlyDataContainer() = default;

    // Whether the container's provider is initialized.
    virtual bool IsInitialized() const = 0;
    // Initializes the provider read-only.
    virtual void Initialize(std::function<void(bool success)> callback) = 0;
    // The stored record of one property; false (and no record) when it cannot be read.
    virtual bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) = 0;

    // The stored value of one property. A key without a readable record logs
    // "Property not found: <key>" and gives the default; a value of another type than T is an
    // InvalidCastException.
    template <typename T>
    T GetPropertyValue(const std::string& key, T defaultValue = T{}) {
        std::shared_ptr<PropertyData> record;
        if (!TryLoad(key, record) || !record || !record->Property()) {
            Log::Error("Property not found: " + key);
            return defaultValue;
        }
        const auto value = record->Property()->GetValueObject();
        const T* typed = std::any_cast<T>(&value);
        if (!typed) throw InvalidCastException("Specified cast is not valid.");
        return *typed;
    }
};

}  // namespace Halvoran::Data
