#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/properties/Properties.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::Data {

// What a provider may ask of the controller that loads its container.
class IDataContainerController {
public:
    using SavePropertyCallback = std::function<void(const std::string& propertyKey, bool success)>;

    virtual ~IDataContainerController() = default;

    // The key of the controller's container.
    virtual const std::string& Key() const = 0;
    // The property registry the controller loads into; null when it was given none.
    virtual const std::shared_ptr<Properties>& PropertyRegistry() const = 0;
    // Saves the registered record of the key at once; (key, false) when the key is not registered.
    virtual void SaveProperty(const std::string& propertyKey, SavePropertyCallback callback) = 0;

    // The registry's property of the key in this container (T's default when it is new); null
    // when it was created with another value type.
    template <typename T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key) {
        const auto& registry = PropertyRegistry();
        return registry ? registry->GetProperty<T>(key, T{}, Key()) : nullptr;
    }
};

// A provider that has work to do once its container's records are in the registry implements
// this; the controller's initialization goes on when the provider calls back, with its answer.
class IDataContainerControllerPropertiesLoadedCallback {
public:
    virtual ~IDataContainerControllerPropertiesLoadedCallback() = default;
    virtual void OnPropertiesLoaded(IDataContainerController& dataContainerController,
                                    std::function<void(bool success)> callback) = 0;
};

}  // namespace Halvoran::Data
