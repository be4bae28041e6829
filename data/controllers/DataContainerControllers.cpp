#include "data/controllers/DataContainerControllers.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "framework/collections/InTurn.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

namespace {

using ControllerPtr = std::shared_ptr<DataContainerController>;
using ControllerPtrs = std::vector<ControllerPtr>;

void Answer(const std::function<void(bool)>& callback, bool success) {
    if (callback) callback(success);
}

void Answer(const DataContainerControllers::ProfileStateCallback& callback, bool success, const std::string& profileKey,
            bool isEmpty) {
    if (callback) callback(success, std::make_shared<ProfileState>(profileKey, isEmpty));
}

// The profile's state over the controllers, one after another: the first one holding data ends
// the walk with its success flag; an empty answer goes on whatever its success.
void ProfileStateOver(ControllerPtrs controllers, const std::string& profileKey, const std::string& profileIdentifier,
                      DataContainerControllers::ProfileStateCallback callback) {
    InTurn<ControllerPtr>(
        std::move(controllers),
        [profileKey, profileIdentifier, callback](const ControllerPtr& controller, InTurnNext next) {
            controller->IsProfileEmpty(profileIdentifier, [profileKey, callback, next](bool success, bool isEmpty) {
                if (isEmpty) {
                    next(true);
                    return;
                }
                if (next(false)) Answer(callback, success, profileKey, false);
            });
        },
        [profileKey, callback] { Answer(callback, true, profileKey, true); });
}

}  // namespace

DataContainerControllers::DataContainerControllers(std::shared_ptr<Properties> properties,
                                                   std::shared_ptr<IDataConflictResolution> dataConflictController)
    : dataConflictController_(std::move(dataConflictController)), properties_(std::move(properties)) {}

DataContainerControllers::~DataContainerControllers() {
    // Whoever still holds a controller must not reach this set through its events.
    for (const auto& [key, controller] : dataContainerControllers_) {
        if (controller) Detach(*controller);
    }
}

std::vector<std::shared_ptr<DataContainerController>> DataContainerControllers::ControllerList() const {
    std::vector<std::shared_ptr<DataContainerController>> controllers;
    for (const auto& [key, controller] : dataContainerControllers_) {
        if (controller) controllers.push_back(controller);
    }
    return controllers;
}

std::shared_ptr<DataContainerController> DataContainerControllers::GetController(const std::string& containerKey) const {
    const auto* controller = dataContainerControllers_.Find(containerKey);
    return controller ? *controller : nullptr;
}

// ---- creation and teardown ----

void DataContainerControllers::InitializeDataContainerControllers(
    Configuration::DataContainerConfigurationList& configurations, const std::string& internalContainerKey,
    const std::string& currentProfileIdentifier) {
    if (!internalContainerKey.empty()) {
        const auto internal = std::find_if(configurations.begin(), configurations.end(), [&](const auto& configuration) {
            return configuration && configuration->key == internalContainerKey;
        });
        if (internal != configurations.end()) {
            const auto configuration = *internal;
            configurations.erase(internal);
            CreateController(configuration, std::string());
        }
    }
    // A copy: loading starts inside the walk, and its handlers may reach the caller's list.
    const auto remaining = configurations;
    for (const auto& configuration : remaining) {
        if (configuration) CreateController(configuration, currentProfileIdentifier);
    }
}

void DataContainerControllers::InitializeInternalDataContainerController(
    Configuration::DataContainerConfigurationList& configurations, const std::string& internalContainerKey,
    Callback loaded) {
    const auto internal = std::find_if(configurations.begin(), configurations.end(), [&](const auto& configuration) {
        return configuration && !internalContainerKey.empty() && configuration->key == internalContainerKey;
    });
    if (internal == configurations.end()) {
        Answer(loaded, false);
        return;
    }
    const auto configuration = *internal;
    configurations.erase(internal);
    if (!configuration->initializeAutomatically) {
        CreateController(configuration, std::string(), nullptr);
        Answer(loaded, IsContainerInitialized(configuration->key));
        return;
    }
    CreateController(configuration, std::string(), std::move(loaded));
}

void DataContainerControllers::CreateController(
    const std::shared_ptr<Configuration::DataContainerConfiguration>& configuration, const std::string& profileIdentifier) {
    CreateController(configuration, profileIdentifier, nullptr);
}

void DataContainerControllers::CreateController(
    const std::shared_ptr<Configuration::DataContainerConfiguration>& configuration, const std::string& profileIdentifier,
    Callback loaded) {
    auto controller = std::make_shared<DataContainerController>(configuration, profileIdentifier, properties_);
    const std::string key = configuration->key;
    if (const auto replaced = GetController(key)) Detach(*replaced);
    dataContainerControllers_.Set(key, controller);

    subscriptions_[controller.get()] = {
        controller->InitializationSucceeded().Subscribe(
            [this](DataContainerController& initialized) { containerInitializationSucceeded_.Invoke(initialized.Key()); }),
        controller->InitializationFailed().Subscribe(
            [this](DataContainerController& failed) { containerInitializationFailed_.Invoke(failed.Key()); }),
        controller->DataFormatError().Subscribe(
            [this](const std::string& containerKey) { dataFormatError_.Invoke(containerKey); }),
    };
    if (dataConflictController_) dataConflictController_->InitializeConflictResolution(*controller);

    if (configuration->initializeAutomatically) {
        willInitializeContainer_.Invoke(key);
        controller->Initialize(std::move(loaded));
    }
}

void DataContainerControllers::Detach(DataContainerController& controller) {
    subscriptions_.erase(&controller);
    if (dataConflictController_) dataConflictController_->DeinitializeConflictResolution(controller);
}

void DataContainerControllers::DeinitializeDataContainerControllers() {
    for (const auto& controller : ControllerList()) {
        Detach(*controller);
        controller->Deinitialize();
    }
}

// ---- questions by key ----

std::shared_ptr<IDataProvider> DataContainerControllers::GetDataProvider(const std::string& dataContainerKey) const {
    const auto controller = GetController(dataContainerKey);
    return controller ? controller->DataProvider() : nullptr;
}

bool DataContainerControllers::IsContainerInitialized(const std::string& containerKey) const {
    const auto controller = GetController(containerKey);
    return controller && controller->IsInitialized();
}

bool DataContainerControllers::IsContainerInitializing(const std::string& containerKey) const {
    const auto controller = GetController(containerKey);
    return controller && controller->IsInitializing();
}

bool DataContainerControllers::IsContainerAvailable(const std::string& containerKey) const {
    const auto controller = GetController(containerKey);
    return controller && !controller->IsFallbackProvider();
}

bool DataContainerControllers::IsDataFormatCorrect(const std::string& containerKey) const {
    const auto controller = GetController(containerKey);
    return !controller || !controller->IsDataCorrupted();
}

void DataContainerControllers::CanSave(const std::string& containerKey, ContainerCallback callback) const {
    const auto controller = GetController(containerKey);
    if (!controller) {
        if (callback) callback(containerKey, false);
        return;
    }
    controller->CanSave([containerKey, callback](bool success) {
        if (callback) callback(containerKey, success);
    });
}

std::shared_ptr<DataContainerController> DataContainerControllers::IdleController(const std::string& containerKey,
                                                                                 std::string_view operation,
                                                                                 const Callback& callback) const {
    const auto controller = GetController(containerKey);
    if (!controller) {
        Log::WarningFormat("Cannot {0} data container '{1}'. Container with this key not found.", operation, containerKey);
    } else if (controller->IsInitializing()) {
        Log::WarningFormat("Cannot {0} data container '{1}' while it's being initialized.", operation, containerKey);
    } else {
        return controller;
    }
    Answer(callback, false);
    return nullptr;
}

void DataContainerControllers::InitializeDataContainer(const std::string& containerKey, Callback callback) {
    const auto controller = IdleController(containerKey, "initialize", callback);
    if (!controller) return;
    willInitializeContainer_.Invoke(containerKey);
    controller->Initialize(std::move(callback));
}

void DataContainerControllers::DeinitializeDataContainer(const std::string& containerKey, Callback callback) {
    const auto controller = IdleController(containerKey, "deinitialize", callback);
    if (!controller) return;
    controller->Deinitialize();
    Answer(callback, true);
}

// ---- profiles ----

void DataContainerControllers::GetProfileState(const IProfile& profile, ProfileStateCallback callback) const {
    ProfileStateOver(ControllerList(), profile.Key(), profile.UniqueIdentifier(), std::move(callback));
}

void DataContainerControllers::GetProfileState(const IProfile& profile, const std::string& containerKey,
                                               ProfileStateCallback callback) const {
    const auto controller = GetController(containerKey);
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", containerKey);
        Answer(callback, false, profile.Key(), true);
        return;
    }
    controller->IsProfileEmpty(profile.UniqueIdentifier(),
                               [profileKey = profile.Key(), callback](bool success, bool isEmpty) {
                                   Answer(callback, success, profileKey, isEmpty);
                               });
}

void DataContainerControllers::CheckProfilesStatesSequential(std::vector<std::shared_ptr<const IProfile>> profiles,
                                                             ProfileStateList profileStates,
                                                             ProfileStatesCallback callback) const {
    if (!callback) throw ArgumentNullException("callback");
    std::erase(profiles, nullptr);
    auto states = std::make_shared<ProfileStateList>(std::move(profileStates));
    InTurn<std::shared_ptr<const IProfile>>(
        std::move(profiles),
        [controllers = ControllerList(), states, callback](const std::shared_ptr<const IProfile>& profile,
                                                          InTurnNext next) {
            ProfileStateOver(controllers, profile->Key(), profile->UniqueIdentifier(),
                             [states, callback, next](bool success, const std::shared_ptr<IProfileState>& state) {
                                 if (!success) {
                                     if (next(false)) callback(false, ProfileStateList{});
                                     return;
                                 }
                                 states->push_back(state);
                                 next(true);
                             });
        },
        [states, callback] { callback(true, *states); });
}

void DataContainerControllers::ClearProfileData(const IProfile& profile, Callback callback) const {
    InTurnUntilFailure<ControllerPtr>(
        ControllerList(),
        [profileIdentifier = profile.UniqueIdentifier()](const ControllerPtr& controller, std::function<void(bool)> done) {
            controller->ClearProfileData(profileIdentifier, std::move(done));
        },
        std::move(callback));
}

void DataContainerControllers::ClearProfileData(const IProfile& profile, const std::string& containerKey,
                                                Callback callback) const {
    const auto controller = GetController(containerKey);
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", containerKey);
        Answer(callback, false);
        return;
    }
    controller->ClearProfileData(profile.UniqueIdentifier(), std::move(callback));
}

// ---- clearing and deleting ----

void DataContainerControllers::ClearAll(Callback callback) const {
    const auto controllers = ControllerList();
    if (controllers.empty()) {
        Answer(callback, false);
        return;
    }
    struct Answers {
        std::size_t count = 0;
        bool success = true;
    };
    auto answers = std::make_shared<Answers>();
    for (const auto& controller : controllers) {
        controller->DeleteAllProperties([answers, total = controllers.size(), key = controller->Key(), callback](bool success) {
            if (!success) Log::ErrorFormat("Failed to delete properties in '{0}'", key);
            answers->success = answers->success && success;
            if (++answers->count == total) Answer(callback, answers->success);
        });
    }
}

void DataContainerControllers::Clear(const std::string& containerKey, Callback callback) const {
    const auto controller = GetController(containerKey);
    if (!controller) {
        Log::WarningFormat("'{0}' clear failed. Data Container '{1}' not found.", "DataService", containerKey);
        Answer(callback, false);
        return;
    }
    controller->DeleteAllProperties(std::move(callback));
}

void DataContainerControllers::DeleteProperty(const std::shared_ptr<PropertyData>& record, bool isImmediate,
                                              Callback callback) const {
    const auto controller = record ? GetController(record->CurrentDataContainerKey()) : nullptr;
    if (!controller) {
        Answer(callback, false);
        return;
    }
    controller->DeleteProperty(record->Key(), isImmediate, std::move(callback));
}

void DataContainerControllers::DeleteProperties(const std::vector<std::shared_ptr<PropertyData>>& records,
                                                bool isImmediate, Callback callback) const {
    OrderedMap<std::string, std::vector<std::string>> groups;
    for (const auto& record : records) {
        if (record) groups[record->CurrentDataContainerKey()].push_back(record->Key());
    }
    using Group = std::pair<ControllerPtr, std::vector<std::string>>;
    std::vector<Group> steps;
    for (const auto& [containerKey, keys] : groups) {
        auto controller = GetController(containerKey);
        if (!controller) {
            Log::Warning("Unable to remove all properties. Trying to remove properties from non existing containers.");
            Answer(callback, false);
            return;
        }
        steps.emplace_back(std::move(controller), keys);
    }
    InTurnUntilFailure<Group>(
        std::move(steps),
        [isImmediate](const Group& group, std::function<void(bool)> done) {
            group.first->DeleteProperties(group.second, isImmediate, std::move(done));
        },
        std::move(callback));
}

}  // namespace Halvoran::Data
