/*
 * Ties the data collaborators into one service: the constructor builds and connects them, and the
 * public methods check their preconditions and pass the work on. Start-up runs in two halves,
 * OnInitialize up to the load of the internal container and FinishInitialization after it, because
 * the stored profile identifier decides how the other containers are opened. Shutdown is split the
 * same way around an optional last save. The configuration node is the main shared state: it is
 * null until OnInitialize, and the getters and profile methods that read it have a fallback for
 * that time. Refused operations report failure through their callback instead of throwing.
 */
#include "data/service/DataService.h"

#include <algorithm>
#include <utility>

#include "data/controllers/ProfileState.h"
#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data {

namespace {

constexpr const char* ServiceName = "DataService";

// Callbacks are optional throughout the service, and calling an empty std::function throws, so
// refusals report through these helpers.
void Report(const IDataService::Callback& callback, bool success) {
    if (callback) callback(success);
}

void Report(const IDataService::KeyCallback& callback, const std::string& key, bool success) {
    if (callback) callback(key, success);
}

// Builds a state for a profile that could not be looked up, so the callback gets an object with
// the requested key rather than a null pointer.
void ReportState(const IDataService::ProfileStateCallback& callback, bool success, const std::string& profileKey,
                 bool isEmpty) {
    if (callback) callback(success, std::make_shared<ProfileState>(profileKey, isEmpty));
}

}  // namespace

// The collaborators are built here and not in OnInitialize, so their events can be subscribed to
// before initialization. The order matters: each one takes pointers to those made before it, from
// the conflict controller through the container and save controllers to the automatic saver.
DataService::DataService(Environment environment)
    : properties_(std::make_shared<Properties>()), profiles_(std::make_shared<Profiles>()) {
    DataConflictProfiles conflictProfiles;
    // Holds the profiles themselves rather than the service, and answers nullopt for a key that no
    // profile has.
    conflictProfiles.UniqueIdentifierOf = [profiles = profiles_](const std::string& profileKey) -> std::optional<std::string> {
        const auto profile = profiles->GetProfile(profileKey);
        if (!profile) return std::nullopt;
        return profile->UniqueIdentifier();
    };
    // The conflict controller is owned by this service and never outlives it.
    conflictProfiles.CurrentProfileKey = [this] { return CurrentProfileKey(); };
    dataConflictController_ = std::make_shared<DataConflictController>(std::move(conflictProfiles));
    dataContainerControllers_ = std::make_shared<DataContainerControllers>(properties_, dataConflictController_);
    dataSaveController_ = std::make_shared<DataSaveController>(properties_, dataContainerControllers_, environment.frameHost);
    automaticSaveController_ = std::make_shared<AutomaticSaveController>(properties_, dataContainerControllers_,
                                                                         dataSaveController_, environment.frameHost);
}

// ---- events of the collaborators ----

Event<const std::string&>& DataService::WillInitializeContainer() {
    // These accessors hand out the collaborator's own event, so a subscriber is attached directly
    // to the source and this service does no forwarding. Only the property created, removed and
    // deleted events are raised by the service itself.
    return dataContainerControllers_->WillInitializeContainer();
}
Event<const std::string&>& DataService::ContainerInitializationSucceeded() {
    return dataContainerControllers_->ContainerInitializationSucceeded();
}
Event<const std::string&>& DataService::ContainerInitializationFailed() {
    return dataContainerControllers_->ContainerInitializationFailed();
}
Event<const std::string&>& DataService::DataFormatError() { return dataContainerControllers_->DataFormatError(); }
Event<const std::string&>& DataService::WillSaveContainer() { return dataSaveController_->WillSaveContainer(); }
Event<const std::string&>& DataService::SavingContainerSucceeded() {
    return dataSaveController_->SavingContainerSucceeded();
}
Event<const std::string&>& DataService::SavingContainerFailed() { return dataSaveController_->SavingContainerFailed(); }
Event<const std::string&>& DataService::WillSaveProperty() { return dataSaveController_->WillSaveProperty(); }
Event<const std::string&>& DataService::SavingPropertySucceeded() {
    return dataSaveController_->SavingPropertySucceeded();
}
Event<const std::string&>& DataService::SavingPropertyFailed() { return dataSaveController_->SavingPropertyFailed(); }
Event<const std::string&>& DataService::DataSaveError() { return dataSaveController_->DataSaveError(); }
Event<const std::shared_ptr<IDataConflict>&>& DataService::DataConflict() {
    return dataConflictController_->DataConflict();
}
Event<const std::shared_ptr<IDataConflictResolutionStatus>&>& DataService::DataConflictResolutionFinished() {
    return dataConflictController_->DataConflictResolutionFinished();
}
IDataService::DataConflictLegacyEvent& DataService::DataConflictLegacy() {
    return dataConflictController_->DataConflictLegacy();
}

// ---- read-only properties ----

std::optional<std::string> DataService::CurrentProfileKey() const {
    // Goes from the stored unique identifier to the profile and then to its key. The result is
    // nullopt when no profile carries the stored identifier, for example after that profile was
    // taken out of the configuration.
    const auto profile = profiles_->GetProfileByIdentifier(CurrentProfileIdentifier());
    if (!profile) return std::nullopt;
    return profile->Key();
}

std::string DataService::DefaultContainerKey() const {
    // Empty until OnInitialize has fetched the node; the local and cloud variants below behave
    // alike.
    return dataConfigNode_ ? dataConfigNode_->defaultDataContainerKey : std::string();
}

std::string DataService::DefaultLocalContainerKey() const {
    return dataConfigNode_ ? dataConfigNode_->defaultLocalDataContainerKey : std::string();
}

std::string DataService::DefaultCloudContainerKey() const {
    return dataConfigNode_ ? dataConfigNode_->defaultCloudDataContainerKey : std::string();
}

std::string DataService::InternalContainerKey() const {
    // Also empty when the configuration names no internal container, so callers cannot tell that
    // case from a service that has not started.
    if (!dataConfigNode_ || !dataConfigNode_->internalDataContainer) return {};
    return dataConfigNode_->internalDataContainer->key;
}

bool DataService::IsResolvingConflict() const { return dataConflictController_->IsResolvingConflict(); }

// ---- the current profile ----

const std::shared_ptr<SmartProperty<std::string>>& DataService::CurrentProfileIdentifierProperty() const {
    // Through the service's own registry: the facade may not publish this service yet.
    if (!currentProfileIdentifierProperty_) {
        // The internal container's key is read once, when the property is made, and the property
        // is then kept. Both callers therefore check for the configuration node first; without it
        // the property would be tied to an empty container key. A null result is not kept as
        // final: the next call asks the registry again.
        currentProfileIdentifierProperty_ = properties_->GetProperty<std::string>(
            CurrentProfileIdentifierPropertyKey, std::string(Profiles::FirstProfileUniqueId), InternalContainerKey());
    }
    return currentProfileIdentifierProperty_;
}

std::string DataService::CurrentProfileIdentifier() const {
    // Before the first initialization there is no internal container to keep the property in.
    if (!dataConfigNode_) return Profiles::FirstProfileUniqueId;
    const auto& property = CurrentProfileIdentifierProperty();
    // The first profile also stands in when the registry gives no property, so the caller gets an
    // identifier in every case.
    return property ? property->Value() : std::string(Profiles::FirstProfileUniqueId);
}

void DataService::SetCurrentProfileIdentifier(const std::string& identifier) {
    // Without a node there is no container to store the identifier in, so the call does nothing
    // and logs nothing.
    if (!dataConfigNode_) return;
    const auto& property = CurrentProfileIdentifierProperty();
    if (!property) return;
    property->SetValue(identifier);
    // Passes through the initialization guard: before the service is initialized the value changes
    // in memory, but the save is refused with a warning.
    SaveProperty(CurrentProfileIdentifierPropertyKey);
}

// ---- initialization ----

void DataService::OnInitialize(InitializeCallback callback) {
    // Everything below reads this node, as do InternalContainerKey and CurrentProfileIdentifier,
    // so it has to be fetched first.
    dataConfigNode_ = Configuration::DataConfigNodeExtensions::GetLiveNode();
    // Done before any container starts to load, so the former names are already known by then.
    RegisterFormerTypeNames();

    // Subscribed before the registry is initialized, so properties created from that point on are
    // announced through this service. Assigning the array replaces any earlier pair of
    // subscriptions, so a key is not announced twice.
    propertyForwarding_ = {
        properties_->PropertyCreated().Subscribe(
            [this](const std::shared_ptr<PropertyData>& record) { propertyCreated_.Invoke(record->Key()); }),
        properties_->PropertyRemoved().Subscribe([this](const std::shared_ptr<PropertyData>& record) {
            // Copied, so the key does not depend on the record while handlers run. One removal
            // raises two events with the same key: removed first, then deleted.
            const std::string key = record->Key();
            propertyRemoved_.Invoke(key);
            propertyDeleted_.Invoke(key);
        }),
    };
    properties_->Initialize(dataConfigNode_);
    profiles_->Initialize(dataConfigNode_->profiles);
    // Captures the automatic saver and not the service, so a configuration change never reaches
    // through this object. The subscription ends in FinishDeinitialization.
    configUpdated_ = dataConfigNode_->UpdatedExternallyEvent().Subscribe(
        [automaticSaver = automaticSaveController_] { automaticSaver->UpdateConfigSettings(); });

    // Shared because the list is needed again after this method has returned: the continuation
    // below keeps it alive until the internal container has answered.
    auto configurations = std::make_shared<Configuration::DataContainerConfigurationList>(
        Configuration::DataConfigNodeExtensions::GetAllDataContainers(dataConfigNode_));
    // Set up before the first container load is started.
    dataConflictController_->Initialize(configurations);

    // The current profile lives in the internal container: it can be read only once that
    // container has loaded, or a profile switched before a restart would be read as the old one.
    dataContainerControllers_->InitializeInternalDataContainerController(
        *configurations, InternalContainerKey(),
        lifetime_.Guard([this, configurations, callback](bool) { FinishInitialization(configurations, callback); }));
}

void DataService::FinishInitialization(const std::shared_ptr<Configuration::DataContainerConfigurationList>& configurations,
                                       const InitializeCallback& callback) {
    // Runs whether or not the internal container loaded, since the continuation ignores the
    // result. If nothing was stored, the property still has its default, the first profile's
    // identifier.
    std::string profileIdentifier = CurrentProfileIdentifier();
    // An identifier that matches no configured profile is passed on as an empty string, not
    // replaced by the first profile. With profiles A and B configured and C stored, the containers
    // are opened with an empty identifier.
    if (!profiles_->ProfileExistsByIdentifier(profileIdentifier)) profileIdentifier.clear();

    dataContainerControllers_->InitializeDataContainerControllers(*configurations, InternalContainerKey(),
                                                                  profileIdentifier);
    // Saving is set up only after the container controllers have been told to start, and the
    // automatic saver is attached last, when the save controller it uses is ready.
    dataSaveController_->Initialize(InternalContainerKey(), dataConfigNode_->saveRequestBatcherTypeName);
    automaticSaveController_->AttachSaveEvents();
    if (callback) callback(true);
}

void DataService::RegisterFormerTypeNames() const {
    for (const auto& definition : dataConfigNode_->formerTypeNameDefinitions) {
        // The lookup accepts former names too, so entries can build on earlier ones and their
        // order counts. If one entry gives type New the former name Old, a later entry whose type
        // name is Old still finds New.
        const auto* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(definition.typeName);
        if (!type) {
            // A definition that cannot be resolved is skipped with a warning, so one bad entry
            // does not stop the rest or the initialization.
            Log::WarningFormat("Data Service unable to load type '{0}' from former type name definition. Check '{1}'.",
                               definition.typeName, "DataConfigNode");
            continue;
        }
        Utility::ReflectionUtility::AddFormerTypeName(*type, definition.formerTypeName);
    }
}

void DataService::OnDeinitialize(DeinitializeCallback callback) {
    // Dropped before the last save, so properties that are created or removed during shutdown are
    // no longer announced.
    propertyForwarding_ = {};
    if (dataConfigNode_ && dataConfigNode_->saveAllDataOnDeinitialization) {
        // Shutdown waits for this save but not for its success: the result is ignored and the
        // teardown follows either way. If the service is destroyed first, the guard drops the
        // continuation and the callback is not called.
        dataSaveController_->SaveAll(false,
                                     lifetime_.Guard([this, callback](bool) { FinishDeinitialization(callback); }));
        return;
    }
    FinishDeinitialization(callback);
}

// Takes things down from the top: the automatic saver is detached first so that it requests
// nothing from a save controller that is shutting down, and the containers go last because the
// save controller works on them.
void DataService::FinishDeinitialization(const DeinitializeCallback& callback) {
    automaticSaveController_->DetachSaveEvents();
    dataSaveController_->Deinitialize();
    configUpdated_.Reset();
    dataContainerControllers_->DeinitializeDataContainerControllers();
    if (callback) callback();
}

// ---- containers ----

bool DataService::IsContainerInitialized(const std::string& containerKey) const {
    return dataContainerControllers_->IsContainerInitialized(containerKey);
}

bool DataService::IsContainerInitializing(const std::string& containerKey) const {
    return dataContainerControllers_->IsContainerInitializing(containerKey);
}

void DataService::InitializeDataContainer(const std::string& containerKey, Callback callback) {
    // A refusal calls the callback at once, inside this call, so callers must be ready for an
    // answer before the method returns. The other guarded operations do the same.
    if (RefuseUninitialized("Cannot initialize data container '{0}'. Data module is not yet initialized.", containerKey)) {
        Report(callback, false);
        return;
    }
    dataContainerControllers_->InitializeDataContainer(containerKey, std::move(callback));
}

void DataService::DeinitializeDataContainer(const std::string& containerKey, Callback callback) {
    if (RefuseUninitialized("Cannot deinitialize data container '{0}'. Data module is not initialized.", containerKey)) {
        Report(callback, false);
        return;
    }
    dataContainerControllers_->DeinitializeDataContainer(containerKey, std::move(callback));
}

bool DataService::IsPersistanceSupported(const std::string& containerKey) const {
    // Gives the same answer as IsContainerAvailable.
    return dataContainerControllers_->IsContainerAvailable(containerKey);
}

bool DataService::IsContainerAvailable(const std::string& containerKey) const {
    return dataContainerControllers_->IsContainerAvailable(containerKey);
}

bool DataService::HasContainer(const std::string& containerKey) const {
    // Asks the configuration and not the controllers, so a container that is configured but has
    // not loaded, or failed to load, still counts.
    return Configuration::DataConfigNodeExtensions::FindDataContainer(dataConfigNode_.get(), containerKey) != nullptr;
}

void DataService::CanSave(const std::string& containerKey, KeyCallback callback) {
    if (RefuseUninitialized("Cannot save data of data container '{0}' until all data containers are initialized",
                            containerKey)) {
        // The key goes back with the result, so one callback can serve several containers.
        Report(callback, containerKey, false);
        return;
    }
    dataContainerControllers_->CanSave(containerKey, std::move(callback));
}

bool DataService::IsDataFormatCorrect(const std::string& containerKey) const {
    return dataContainerControllers_->IsDataFormatCorrect(containerKey);
}

std::shared_ptr<IDataProvider> DataService::GetDataProvider(const std::string& containerKey) {
    // Hands out the provider that the container controllers use, so work done directly on it
    // bypasses this service's guards.
    return dataContainerControllers_->GetDataProvider(containerKey);
}

// ---- properties ----

std::shared_ptr<ISmartProperty> DataService::GetPropertyObject(const std::string& key,
                                                               const std::optional<std::string>& dataContainerKey,
                                                               const SmartPropertyFactory& create) {
    return properties_->GetPropertyObject(key, dataContainerKey, create);
}

std::shared_ptr<ISmartProperty> DataService::GetTemporaryPropertyObject(const std::string& key,
                                                                        const SmartPropertyFactory& create) {
    return properties_->GetTemporaryPropertyObject(key, create);
}

void DataService::LogPropertyTypeMismatch(const std::string& key) const { properties_->LogPropertyTypeMismatch(key); }

std::shared_ptr<ISmartProperty> DataService::GetProperty(const std::string& key, const Reflection::TypeInfo& valueType,
                                                         const std::any& defaultValue,
                                                         const std::string& dataContainerKey) {
    // Property lookups are not guarded, unlike deleting and saving: the registry exists from the
    // constructor on.
    return properties_->GetProperty(key, valueType, defaultValue, dataContainerKey);
}

IDataService::PropertyMap DataService::GetProperties(const std::string& dataContainerKey) const {
    return properties_->GetProperties(dataContainerKey);
}

// Asks only the registry. DeleteProperty is the one that goes through the container controllers,
// needs an initialized service and reports its result later through a callback.
bool DataService::RemoveProperty(const std::string& key) { return properties_->RemoveProperty(key); }

bool DataService::ContainsPropertyKey(const std::string& key) const { return properties_->ContainsPropertyKey(key); }

const Reflection::TypeInfo* DataService::GetPropertyType(const std::string& key) const {
    return properties_->GetPropertyType(key);
}

const Reflection::TypeInfo* DataService::GetPropertyValueType(const std::string& key) const {
    return properties_->GetPropertyValueType(key);
}

void DataService::DeleteProperty(const std::string& key, Callback callback) {
    if (RefuseUninitialized("Cannot delete property '{0}' until '{1}' is initialized.", key, ServiceName)) {
        Report(callback, false);
        return;
    }
    // Looked up here because the container controllers take the record and not the key.
    const auto record = properties_->GetPropertyData(key);
    if (!record) {
        Log::WarningFormat("Unable to remove property '{0}'.Properties does not exist.", key);
        Report(callback, false);
        return;
    }
    dataContainerControllers_->DeleteProperty(record, false, std::move(callback));
}

void DataService::DeleteProperties(const std::vector<std::string>& keys, Callback callback) {
    if (RefuseUninitialized("Cannot delete properties until '{0}' is initialized.", ServiceName)) {
        Report(callback, false);
        return;
    }
    // Collected from the registry, so a key named twice is counted once and the list is refused.
    std::vector<std::shared_ptr<PropertyData>> records;
    for (const auto& [key, record] : properties_->AllPropertyData()) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) records.push_back(record);
    }
    // All or nothing: with a and b registered, a request for a, b and x collects two records for
    // three keys, so nothing is deleted and the callback gets false. An empty list passes this
    // check and goes on to the controllers with no records.
    if (records.size() != keys.size()) {
        Log::Warning("Unable to remove all properties. Trying to remove properties that do not exist.");
        Report(callback, false);
        return;
    }
    dataContainerControllers_->DeleteProperties(records, false, std::move(callback));
}

void DataService::MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                 Callback callback) {
    // The registry is changed first, so the save that follows already finds the moved properties
    // under the target container.
    properties_->MoveProperties(sourceContainerKey, targetContainerKey);
    // The callback reports the result of saving the target container; its key is dropped because
    // the caller's callback takes only the success flag.
    dataSaveController_->SaveContainer(targetContainerKey, false,
                                       [callback](const std::string&, bool success) { Report(callback, success); });
}

// ---- saving ----

void DataService::GuardedSaveAll(bool isImmediate, Callback callback) {
    // The single guard for both the batched and the immediate variant; the public methods below
    // differ only in the flag they pass.
    if (RefuseUninitialized("Cannot save all data until '{0}' is initialized.", ServiceName)) {
        Report(callback, false);
        return;
    }
    dataSaveController_->SaveAll(isImmediate, std::move(callback));
}

void DataService::GuardedSaveContainer(const std::string& containerKey, bool isImmediate, KeyCallback callback) {
    if (RefuseUninitialized("Cannot save data container '{0}' until '{1}' is initialized.", containerKey, ServiceName)) {
        // Reports the key together with the failure, as a finished save would.
        Report(callback, containerKey, false);
        return;
    }
    dataSaveController_->SaveContainer(containerKey, isImmediate, std::move(callback));
}

void DataService::GuardedSaveProperty(const std::string& propertyKey, bool isImmediate, KeyCallback callback) {
    if (RefuseUninitialized("Cannot save property '{0}' until '{1}' is initialized.", propertyKey, ServiceName)) {
        Report(callback, propertyKey, false);
        return;
    }
    dataSaveController_->SaveProperty(propertyKey, isImmediate, std::move(callback));
}

void DataService::SaveAll(Callback callback) { GuardedSaveAll(false, std::move(callback)); }

void DataService::SaveAllImmediately(Callback callback) { GuardedSaveAll(true, std::move(callback)); }

void DataService::Save(const std::string& containerKey, KeyCallback callback) {
    GuardedSaveContainer(containerKey, false, std::move(callback));
}

void DataService::SaveImmediately(const std::string& containerKey, KeyCallback callback) {
    GuardedSaveContainer(containerKey, true, std::move(callback));
}

void DataService::SaveProperty(const std::string& propertyKey, KeyCallback callback) {
    GuardedSaveProperty(propertyKey, false, std::move(callback));
}

void DataService::SavePropertyImmediately(const std::string& propertyKey, KeyCallback callback) {
    GuardedSaveProperty(propertyKey, true, std::move(callback));
}

// ---- profiles ----

std::shared_ptr<const IProfile> DataService::ExistingProfile(const std::string& profileKey) const {
    // The lookup for operations that cannot go on without a profile. GetProfile asks the profiles
    // directly, so a missing key gives null there without a warning.
    auto profile = profiles_->GetProfile(profileKey);
    if (!profile) Log::WarningFormat("Profile does not exist '{0}'", profileKey);
    return profile;
}

void DataService::SwitchProfile(const std::string& profileKey) {
    // CurrentProfileKey is optional, and nullopt equals no key, so a switch is still possible when
    // the stored identifier matches no profile.
    if (CurrentProfileKey() == profileKey) {
        Log::WarningFormat("Profile already set to '{0}'", profileKey);
        return;
    }
    // Checked before anything is stored, so an unknown key leaves the current profile as it was.
    const auto profile = ExistingProfile(profileKey);
    if (!profile) {
        return;
    }
    SetCurrentProfileIdentifier(profile->UniqueIdentifier());
    // Without the restart option only the stored identifier changes. The containers were given
    // their profile in FinishInitialization, and this method does not reopen them, so the new
    // profile takes effect at the next initialization.
    if (!dataConfigNode_ || !dataConfigNode_->reinitializeCoreOnProfileSwitch) return;
    // The restart replaces this service; nothing below may touch it.
    ::Core::Deinitialize([] { ::Core::Initialize(); });
}

void DataService::GetProfileState(const std::string& profileKey, ProfileStateCallback callback) {
    const auto profile = ExistingProfile(profileKey);
    if (!profile) {
        // Success is false for an unknown profile, so the isEmpty value beside it says nothing
        // about stored data.
        ReportState(callback, false, profileKey, false);
        return;
    }
    dataContainerControllers_->GetProfileState(*profile, std::move(callback));
}

void DataService::GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                  ProfileStateCallback callback) {
    const auto profile = ExistingProfile(profileKey);
    if (!profile) {
        ReportState(callback, false, profileKey, true);
        return;
    }
    dataContainerControllers_->GetProfileState(*profile, containerKey, std::move(callback));
}

void DataService::GetProfilesStates(ProfileStatesCallback callback) {
    // The results have nowhere to go without a callback, so an empty one throws here, while the
    // other methods accept it.
    if (!callback) throw ArgumentNullException("callback");
    dataContainerControllers_->CheckProfilesStatesSequential(profiles_->GetProfiles(), {}, std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, Callback callback) {
    const auto profile = ExistingProfile(profileKey);
    if (!profile) {
        Report(callback, false);
        return;
    }
    // The profile is passed by reference; the local pointer keeps it alive for the length of this
    // call.
    dataContainerControllers_->ClearProfileData(*profile, std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, const std::string& containerKey, Callback callback) {
    const auto profile = ExistingProfile(profileKey);
    if (!profile) {
        Report(callback, false);
        return;
    }
    dataContainerControllers_->ClearProfileData(*profile, containerKey, std::move(callback));
}

std::vector<std::string> DataService::GetProfilesKeys() const { return profiles_->GetProfilesKeys(); }

std::shared_ptr<const IProfile> DataService::GetProfile(const std::string& profileKey) const {
    return profiles_->GetProfile(profileKey);
}

std::vector<std::shared_ptr<const IProfile>> DataService::GetProfiles() const { return profiles_->GetProfiles(); }

// ---- clearing ----

bool DataService::IsClearAllowed() const {
    // Checked by ClearAll and Clear, and through them by the variants that restart. Clearing the
    // data of a single profile does not ask it.
    if (!dataConfigNode_ || dataConfigNode_->allowClear) return true;
    Log::WarningFormat("'{0}' clearing properties is disabled in '{1}'. Check remote config to change this.", ServiceName,
                       "DataConfigNode");
    return false;
}

void DataService::ClearAll(Callback callback) {
    if (!IsClearAllowed()) {
        // The refusal is an ordinary failed result, which ClearThenReinitialize relies on to
        // continue.
        Report(callback, false);
        return;
    }
    dataContainerControllers_->ClearAll(std::move(callback));
}

void DataService::Clear(const std::string& containerKey, Callback callback) {
    if (!IsClearAllowed()) {
        Report(callback, false);
        return;
    }
    dataContainerControllers_->Clear(containerKey, std::move(callback));
}

// Runs three steps, each started by the callback of the one before: clear, deinitialize,
// initialize. With clearing disabled, the clear answers false at once, the restart still happens,
// and the callback gets false after it. The outcome of the new initialization is not reported.
void DataService::ClearThenReinitialize(const std::function<void(Callback)>& clear, Callback callback) {
    // The restart replaces this service: the continuation holds only what it reports.
    clear([callback](bool cleared) {
        ::Core::Deinitialize([callback, cleared] {
            ::Core::Initialize([callback, cleared](bool) { Report(callback, cleared); });
        });
    });
}

void DataService::ClearAllAndReinitialize(Callback callback) {
    // Capturing this is fine here because the function is called before ClearThenReinitialize
    // returns; the continuation that runs across the restart does not hold the service.
    ClearThenReinitialize([this](Callback done) { ClearAll(std::move(done)); }, std::move(callback));
}

void DataService::ClearAndReinitialize(const std::string& containerKey, Callback callback) {
    // The container key is copied into the function, which passes it to Clear together with the
    // continuation.
    ClearThenReinitialize([this, containerKey](Callback done) { Clear(containerKey, std::move(done)); },
                          std::move(callback));
}

void DataService::ClearAllAndQuit() { ClearAllAndReinitialize(); }

void DataService::ClearAndQuit(const std::string& containerKey) { ClearAndReinitialize(containerKey); }

}  // namespace Halvoran::Data
