#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/DataConfigNode.h"
#include "data/config/DataConfigNodeExtensions.h"
#include "data/conflicts/DataConflictController.h"
#include "data/controllers/DataContainerControllers.h"
#include "data/profiles/Profiles.h"
#include "data/properties/Properties.h"
#include "data/saving/AutomaticSaveController.h"
#include "data/saving/DataSaveController.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/properties/SmartProperty.h"
#include "framework/facade/data/IDataService.h"
#include "framework/logging/Log.h"
#include "framework/services/CoreService.h"
#include "framework/framehost/IFrameHostService.h"
// Last: the interface's name is also its namespace's.
#include "data/service/Data.h"

namespace Halvoran::Data {

// The framework service that owns all player data (Core::Data). It reads node "data", builds
// and wires its collaborators, guards every operation until it is initialized and forwards to
// the collaborator that does the work: the property registry, the profiles, the conflict
// machinery, the container controllers, the save controller and the automatic saver.
//
// Initialization loads the internal container first and reads the current profile from it once
// that load has answered, so a profile switched before a restart opens the other containers
// for the new profile; the other containers start loading and the service reports success
// without waiting for them. A restart builds a new service with a new registry. Main thread
// only.
class DataService : public AsyncCoreService, public virtual IDataService, public Halvoran::Data::Data {
public:
    static constexpr const char* CurrentProfileIdentifierPropertyKey = "dataServiceCurrentProfileId";

    // What the service's collaborators are given; the registration fills it from Core.
    struct Environment {
        // Runs the save batches' waits and reports pause and quit; none in tools that save by hand.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
    };

    explicit DataService(Environment environment);
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    Event<const std::string&>& WillInitializeContainer() override;
    Event<const std::string&>& ContainerInitializationSucceeded() override;
    Event<const std::string&>& ContainerInitializationFailed() override;
    Event<const std::string&>& DataFormatError() override;
    Event<const std::string&>& WillSaveContainer() override;
    Event<const std::string&>& SavingContainerSucceeded() override;
    Event<const std::string&>& SavingContainerFailed() override;
    Event<const std::string&>& PropertyCreated() override { return propertyCreated_; }
    Event<const std::string&>& PropertyRemoved() override { return propertyRemoved_; }
    Event<const std::string&>& PropertyDeleted() override { return propertyDeleted_; }
    Event<const std::string&>& WillSaveProperty() override;
    Event<const std::string&>& SavingPropertySucceeded() override;
    Event<const std::string&>& SavingPropertyFailed() override;
    Event<const std::string&>& DataSaveError() override;
    Event<const std::shared_ptr<IDataConflict>&>& DataConflict() override;
    Event<const std::shared_ptr<IDataConflictResolutionStatus>&>& DataConflictResolutionFinished() override;
    DataConflictLegacyEvent& DataConflictLegacy() override;

    std::optional<std::string> CurrentProfileKey() const override;
    std::string DefaultContainerKey() const override;
    std::string DefaultLocalContainerKey() const override;
    std::string DefaultCloudContainerKey() const override;
    std::string InternalContainerKey() const override;
    bool IsResolvingConflict() const override;

    bool IsContainerInitialized(const std::string& containerKey) const override;
    bool IsContainerInitializing(const std::string& containerKey) const override;
    void InitializeDataContainer(const std::string& containerKey, Callback callback = {}) override;
    void DeinitializeDataContainer(const std::string& containerKey, Callback callback = {}) override;

    using IDataService::GetProperty;
    std::shared_ptr<ISmartProperty> GetProperty(const std::string& key, const Reflection::TypeInfo& valueType,
                                                const std::any& defaultValue,
                                                const std::string& dataContainerKey) override;
    PropertyMap GetProperties(const std::string& dataContainerKey) const override;
    bool RemoveProperty(const std::string& key) override;
    void DeleteProperty(const std::string& key, Callback callback = {}) override;
    void DeleteProperties(const std::vector<std::string>& keys, Callback callback = {}) override;
    bool ContainsPropertyKey(const std::string& key) const override;
    const Reflection::TypeInfo* GetPropertyType(const std::string& key) const override;
    const Reflection::TypeInfo* GetPropertyValueType(const std::string& key) const override;

    bool IsPersistanceSupported(const std::string& containerKey) const override;
    bool IsContainerAvailable(const std::string& containerKey) const override;
    bool HasContainer(const std::string& containerKey) const override;
    void CanSave(const std::string& containerKey, KeyCallback callback) override;

    void SaveAll(Callback callback = {}) override;
    void SaveAllImmediately(Callback callback = {}) override;
    void Save(const std::string& containerKey, KeyCallback callback = {}) override;
    void SaveImmediately(const std::string& containerKey, KeyCallback callback = {}) override;
    void SaveProperty(const std::string& propertyKey, KeyCallback callback = {}) override;
    void SavePropertyImmediately(const std::string& propertyKey, KeyCallback callback = {}) override;
    void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                        Callback callback = {}) override;

    void SwitchProfile(const std::string& profileKey) override;
    void GetProfileState(const std::string& profileKey, ProfileStateCallback callback) override;
    void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                         ProfileStateCallback callback) override;
    void GetProfilesStates(ProfileStatesCallback callback) override;
    void ClearProfileData(const std::string& profileKey, Callback callback = {}) override;
    void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                          Callback callback = {}) override;
    std::vector<std::string> GetProfilesKeys() const override;
    std::shared_ptr<const IProfile> GetProfile(const std::string& profileKey) const override;
    std::vector<std::shared_ptr<const IProfile>> GetProfiles() const override;

    void ClearAllAndQuit() override;
    void ClearAndQuit(const std::string& containerKey) override;
    void ClearAllAndReinitialize(Callback callback = {}) override;
    void ClearAndReinitialize(const std::string& containerKey, Callback callback = {}) override;
    void ClearAll(Callback callback = {}) override;
    void Clear(const std::string& containerKey, Callback callback = {}) override;
    bool IsDataFormatCorrect(const std::string& containerKey) const override;

    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& containerKey) override;

    // The current profile's unique identifier, stored in the internal container; setting it
    // saves that one property (not immediately).
    std::string CurrentProfileIdentifier() const;
    void SetCurrentProfileIdentifier(const std::string& identifier);

    // The collaborators, for the framework's own use and diagnostics.
    const std::shared_ptr<Properties>& PropertyRegistry() const { return properties_; }
    const std::shared_ptr<DataContainerControllers>& ContainerControllers() const { return dataContainerControllers_; }
    const std::shared_ptr<DataSaveController>& SaveController() const { return dataSaveController_; }
    const std::shared_ptr<Configuration::DataConfigNode>& ConfigNode() const { return dataConfigNode_; }

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

    std::shared_ptr<ISmartProperty> GetPropertyObject(const std::string& key,
                                                      const std::optional<std::string>& dataContainerKey,
                                                      const SmartPropertyFactory& create) override;
    std::shared_ptr<ISmartProperty> GetTemporaryPropertyObject(const std::string& key,
                                                               const SmartPropertyFactory& create) override;
    void LogPropertyTypeMismatch(const std::string& key) const override;

private:
    void RegisterFormerTypeNames() const;
    // Steps after the internal container's load has answered: the profile, the other
    // containers, saving.
    void FinishInitialization(const std::shared_ptr<Configuration::DataContainerConfigurationList>& configurations,
                              const InitializeCallback& callback);
    void FinishDeinitialization(const DeinitializeCallback& callback);
    const std::shared_ptr<SmartProperty<std::string>>& CurrentProfileIdentifierProperty() const;
    // Clearing runs when there is no node or its allowClear is set; otherwise it is refused
    // with a warning.
    bool IsClearAllowed() const;
    // The profile with the key; null, with the warning, when none has it.
    std::shared_ptr<const IProfile> ExistingProfile(const std::string& profileKey) const;
    // Clears, then restarts the framework whatever the result, then reports the clear's result.
    void ClearThenReinitialize(const std::function<void(Callback)>& clear, Callback callback);
    // Refuses an operation that needs the service initialized: logs the warning, composed only
    // then, and reports.
    template <typename... Args>
    bool RefuseUninitialized(LogFormatText warningFormat, const Args&... args) const {
        if (IsInitialized()) return false;
        Log::WarningFormat(warningFormat, args...);
        return true;
    }
    // The saving operations, guarded, with or without save batching.
    void GuardedSaveAll(bool isImmediate, Callback callback);
    void GuardedSaveContainer(const std::string& containerKey, bool isImmediate, KeyCallback callback);
    void GuardedSaveProperty(const std::string& propertyKey, bool isImmediate, KeyCallback callback);

    std::shared_ptr<Properties> properties_;
    std::shared_ptr<DataContainerControllers> dataContainerControllers_;
    std::shared_ptr<DataConflictController> dataConflictController_;
    std::shared_ptr<DataSaveController> dataSaveController_;
    std::shared_ptr<AutomaticSaveController> automaticSaveController_;
    std::shared_ptr<Profiles> profiles_;
    // Created on first use, once the internal container is known.
    mutable std::shared_ptr<SmartProperty<std::string>> currentProfileIdentifierProperty_;
    std::shared_ptr<Configuration::DataConfigNode> dataConfigNode_;
    Event<const std::string&> propertyCreated_;
    Event<const std::string&> propertyRemoved_;
    Event<const std::string&> propertyDeleted_;

    // The properties' created and removed events, passed on through this service's.
    std::array<ScopedSubscription, 2> propertyForwarding_;
    ScopedSubscription configUpdated_;
    // Continuations of work in flight (loading, saving, restarts) hold this weakly and end
    // quietly when the service is gone.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Data
