#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/config/DataConfigNodeExtensions.h"
#include "data/config/IProfile.h"
#include "data/controllers/DataContainerController.h"
#include "data/controllers/IDataConflictResolution.h"
#include "data/controllers/ProfileState.h"
#include "data/properties/Properties.h"
#include "data/properties/PropertyData.h"
#include "data/providers/IDataProvider.h"
#include "base/Event.h"
#include "base/OrderedMap.h"

namespace Halvoran::Data {


// The controllers of all configured data containers, keyed by container key in creation order
// (the internal container first). Creates them from the configuration, initializes those that
// load automatically, answers questions by container key and walks every container for profile
// checks, profile clearing and clearing everything. Walks ask one container at a time and hold
// their own list of controllers, so they may finish after the set is gone. Main thread only.
class DataContainerControllers {
public:
    using Callback = std::function<void(bool success)>;
    using ContainerCallback = std::function<void(const std::string& containerKey, bool success)>;
    using ProfileStateCallback = std::function<void(bool success, const std::shared_ptr<IProfileState>& state)>;
    using ProfileStatesCallback = std::function<void(bool success, const ProfileStateList& profileStates)>;
    using ControllerMap = OrderedMap<std::string, std::shared_ptr<DataContainerController>>;

    DataContainerControllers(std::shared_ptr<Properties> properties,
                             std::shared_ptr<IDataConflictResolution> dataConflictController);
    ~DataContainerControllers();
    DataContainerControllers(const DataContainerControllers&) = delete;
    DataContainerControllers& operator=(const DataContainerControllers&) = delete;

    // Raised with the container key, for any controller.
    Event<const std::string&>& WillInitializeContainer() { return willInitializeContainer_; }
    Event<const std::string&>& ContainerInitializationSucceeded() { return containerInitializationSucceeded_; }
    Event<const std::string&>& ContainerInitializationFailed() { return containerInitializationFailed_; }
    Event<const std::string&>& DataFormatError() { return dataFormatError_; }

    const ControllerMap& Controllers() const { return dataContainerControllers_; }
    // The controller of the key; null for an unknown key.
    std::shared_ptr<DataContainerController> GetController(const std::string& containerKey) const;

    // Null for an unknown key or a controller without container.
    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& dataContainerKey) const;
    bool IsContainerInitialized(const std::string& containerKey) const;
    bool IsContainerInitializing(const std::string& containerKey) const;
    // Known, and not served by the fallback container.
    bool IsContainerAvailable(const std::string& containerKey) const;
    // True for an unknown key.
    bool IsDataFormatCorrect(const std::string& containerKey) const;
    void CanSave(const std::string& containerKey, ContainerCallback callback) const;

    void InitializeDataContainer(const std::string& containerKey, Callback callback);
    void DeinitializeDataContainer(const std::string& containerKey, Callback callback);

    // Whether the profile holds data in any container: the first container with data ends the
    // walk with its success flag.
    void GetProfileState(const IProfile& profile, ProfileStateCallback callback) const;
    void GetProfileState(const IProfile& profile, const std::string& containerKey, ProfileStateCallback callback) const;
    // The states of the profiles in turn, appended to profileStates; the first failure ends it
    // with (false, an empty list). A missing callback throws ArgumentNullException at once.
    void CheckProfilesStatesSequential(std::vector<std::shared_ptr<const IProfile>> profiles,
                                       ProfileStateList profileStates, ProfileStatesCallback callback) const;
    void ClearProfileData(const IProfile& profile, Callback callback) const;
    void ClearProfileData(const IProfile& profile, const std::string& containerKey, Callback callback) const;

    // Deletes every property of every container, all containers at once; true only when each
    // succeeded, false when there is none.
    void ClearAll(Callback callback) const;
    void Clear(const std::string& containerKey, Callback callback) const;

    // Deletes records in their current containers; with several containers, one after another.
    void DeleteProperty(const std::shared_ptr<PropertyData>& record, bool isImmediate, Callback callback) const;
    void DeleteProperties(const std::vector<std::shared_ptr<PropertyData>>& records, bool isImmediate,
                          Callback callback) const;

    // Creates a controller per configuration: the internal container's first, without profile,
    // and taken out of the given list; then the rest in list order with the profile identifier.
    void InitializeDataContainerControllers(Configuration::DataContainerConfigurationList& configurations,
                                            const std::string& internalContainerKey,
                                            const std::string& currentProfileIdentifier);
    // Creates the internal container's controller alone, without profile, and takes its
    // configuration out of the list; answers when its load has answered (with the load's
    // result), or at once (with whether it is initialized) when it does not load automatically
    // or the list holds no such container. The data service reads the current profile from
    // that container before it creates the others with InitializeDataContainerControllers.
    void InitializeInternalDataContainerController(Configuration::DataContainerConfigurationList& configurations,
                                                   const std::string& internalContainerKey, Callback loaded);
    // Detaches and deinitializes every controller; the map keeps them.
    void DeinitializeDataContainerControllers();

private:
    void CreateController(const std::shared_ptr<Configuration::DataContainerConfiguration>& configuration,
                          const std::string& profileIdentifier);
    // As above; loaded answers the automatic load (not called when the container does not load
    // automatically).
    void CreateController(const std::shared_ptr<Configuration::DataContainerConfiguration>& configuration,
                          const std::string& profileIdentifier, Callback loaded);
    void Detach(DataContainerController& controller);
    // The controller of the key when it is known and not initializing; otherwise the refusal is
    // logged (naming the operation) and reported, and null returned.
    std::shared_ptr<DataContainerController> IdleController(const std::string& containerKey, std::string_view operation,
                                                            const Callback& callback) const;
    std::vector<std::shared_ptr<DataContainerController>> ControllerList() const;

    ControllerMap dataContainerControllers_;
    std::shared_ptr<IDataConflictResolution> dataConflictController_;
    std::shared_ptr<Properties> properties_;
    Event<const std::string&> willInitializeContainer_;
    Event<const std::string&> containerInitializationSucceeded_;
    Event<const std::string&> containerInitializationFailed_;
    Event<const std::string&> dataFormatError_;
    // Each controller's initialization and format-error events, passed on through this set's.
    std::unordered_map<const DataContainerController*, std::array<ScopedSubscription, 3>> subscriptions_;
};

}  // namespace Halvoran::Data
