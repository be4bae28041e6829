#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/controllers/DataContainerController.h"
#include "data/controllers/DataContainerControllers.h"
#include "data/properties/Properties.h"
#include "data/properties/PropertyData.h"
#include "data/saving/DataSaveController.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::Data {

// Makes the saves that a container's saving mode asks for without a request: every Minimal and
// Aggresive container on pause and quit, and each property of an Aggresive container when it is
// created and whenever its value changes. Main thread only.
class AutomaticSaveController {
public:
    // frameHost's pause and quit save; none: only the aggressive containers' changes do.
    AutomaticSaveController(std::shared_ptr<Properties> properties, std::shared_ptr<DataContainerControllers> controllers,
                            std::shared_ptr<DataSaveController> dataSaveController,
                            std::shared_ptr<Engine::IFrameHostService> frameHost);
    AutomaticSaveController(const AutomaticSaveController&) = delete;
    AutomaticSaveController& operator=(const AutomaticSaveController&) = delete;

    void Initialize();
    void Deinitialize();
    void AttachSaveEvents();
    void DetachSaveEvents();
    // Re-attaches when a container's saving mode no longer matches what is attached.
    void UpdateConfigSettings();

    std::size_t MinimalContainerCount() const { return minimalDataContainerControllers_.size(); }
    std::size_t AggressiveContainerCount() const { return aggressiveDataContainerControllers_.Count(); }

private:
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void SaveMinimalContainers();
    void OnPropertyCreated(const std::shared_ptr<PropertyData>& propertyData);
    void OnPropertyRemoved(const std::shared_ptr<PropertyData>& propertyData);
    void OnPropertyUpdated(PropertyData& propertyData);
    void SubscribeToProperty(const std::shared_ptr<PropertyData>& propertyData);
    // Listens to every property an aggressive container holds now.
    void SubscribeToContainerProperties(const std::string& containerKey);
    void UnsubscribeFromProperty(const PropertyData& propertyData);
    bool IsAggressive(const PropertyData& propertyData) const;
    void SaveAggressiveProperty(const PropertyData& propertyData, const char* reason);

    std::shared_ptr<DataContainerControllers> dataContainerControllers_;
    std::shared_ptr<Properties> properties_;
    std::shared_ptr<DataSaveController> dataSaveController_;
    std::vector<std::shared_ptr<DataContainerController>> minimalDataContainerControllers_;
    OrderedMap<std::string, std::shared_ptr<DataContainerController>> aggressiveDataContainerControllers_;

    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    // Subscriptions are kept per record and do not hold it, so a removed record does not outlive
    // the registry because of us.
    std::unordered_map<const PropertyData*, ScopedSubscription> propertyUpdated_;
    ScopedSubscription applicationPause_;
    ScopedSubscription applicationQuit_;
    ScopedSubscription propertyCreated_;
    ScopedSubscription propertyRemoved_;
    ScopedSubscription containerLoaded_;
};

}  // namespace Halvoran::Data
