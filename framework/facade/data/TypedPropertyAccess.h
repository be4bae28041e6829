#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/properties/SmartProperty.h"
#include "framework/facade/data/DataContainerKey.h"

namespace Halvoran::Data {

// The typed ways of asking for a player-data property, one set for every owner of properties
// (the property registry, the data service), so that they read their arguments alike. The owner
// provides, reachable from this class:
//   GetPropertyObject(key, optional container key, factory): the registered value object of
//     the key whatever its type, or a new one from the factory; no container key: the
//     configured default container;
//   GetTemporaryPropertyObject(key, factory): the same outside any container;
//   LogPropertyTypeMismatch(key): the error for a key registered with another value type.
//
// With two arguments a text is the container key; for text properties that would be ambiguous,
// so GetProperty<std::string>(key, text) does not compile: give the container as
// DataContainerKey, or the default value together with the container key.
template <typename Owner>
class TypedPropertyAccess {
public:
    // Makes the value object of a new key.
    using SmartPropertyFactory = std::function<std::shared_ptr<ISmartProperty>()>;

    // The shared value object of the key, created with the default value (T's default when not
    // given) when the key is new. Null when the key was created with another value type (logged).
    template <typename T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key) {
        return Typed<T>(key, Self().GetPropertyObject(key, std::nullopt, Factory<T>(T{})));
    }
    template <typename T>
        requires(!std::is_same_v<T, std::string>)
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const T& defaultValue) {
        return Typed<T>(key, Self().GetPropertyObject(key, std::nullopt, Factory<T>(defaultValue)));
    }
    template <typename T>
        requires(!std::is_same_v<T, std::string>)
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const std::string& dataContainerKey) {
        return GetProperty<T>(key, T{}, dataContainerKey);
    }
    // A literal must not fall to the default-value form through its conversion to bool.
    template <typename T>
        requires(!std::is_same_v<T, std::string>)
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const char* dataContainerKey) {
        return GetProperty<T>(key, T{}, std::string(dataContainerKey ? dataContainerKey : ""));
    }
    template <typename T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const DataContainerKey& dataContainerKey) {
        return GetProperty<T>(key, T{}, dataContainerKey.value);
    }
    template <typename T>
        requires std::is_same_v<T, std::string>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const std::string& textArgument) = delete;
    template <typename T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, const T& defaultValue,
                                                  const std::string& dataContainerKey) {
        return Typed<T>(key, Self().GetPropertyObject(key, dataContainerKey, Factory<T>(defaultValue)));
    }

    // A property of no container, never saved, until a later GetProperty adopts it.
    template <typename T>
    std::shared_ptr<SmartProperty<T>> GetTemporaryProperty(const std::string& key, const T& defaultValue = T{}) {
        return Typed<T>(key, Self().GetTemporaryPropertyObject(key, Factory<T>(defaultValue)));
    }

protected:
    ~TypedPropertyAccess() = default;

private:
    Owner& Self() { return static_cast<Owner&>(*this); }

    template <typename T>
    static SmartPropertyFactory Factory(const T& defaultValue) {
        return [&defaultValue]() -> std::shared_ptr<ISmartProperty> {
            return std::make_shared<SmartProperty<T>>(defaultValue);
        };
    }

    template <typename T>
    std::shared_ptr<SmartProperty<T>> Typed(const std::string& key, const std::shared_ptr<ISmartProperty>& property) {
        if (!property) return nullptr;
        if (auto typed = std::dynamic_pointer_cast<SmartProperty<T>>(property)) return typed;
        Self().LogPropertyTypeMismatch(key);
        return nullptr;
    }
};

}  // namespace Halvoran::Data
