/*
 * Takes requests to save all containers, one container or some properties, and either hands them
 * to the save request batcher or starts the save at once. Container saves and grouped property
 * saves are marked in counters while they run, and CheckBatchSaveCondition reads these to send
 * later requests to the batcher. When an answer arrives, the marks are released, the events
 * raised, the caller told, and then the batcher is asked to run what it queued for that container.
 * Properties that moved between containers take a separate path that saves the containers involved
 * one after another. Pending answers hold a shared pointer to the controller, so a shared_ptr must
 * own it.
 */
#include "data/saving/DataSaveController.h"

#include <algorithm>
#include <utility>

#include "data/saving/SaveRequestBatcher.h"
#include "data/saving/SavingTypes.h"
#include "framework/collections/InTurn.h"
#include "framework/collections/ListExtensions.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Data {

namespace {

// Joins several completions into one answer. The starter holds one share while it hands out
// work, so answers that arrive at once (a synchronous provider) cannot report early, and the
// callback runs exactly once, after the last share, with the AND of every result.
class CompletionGroup {
public:
    // The initial pending count of 1 is the starter's share. With two synchronous saves the count
    // runs 1, 2, 1, 2, 1 and reaches 0 when the starter completes its own share; starting from 0
    // it would reach 0 after the first save.
    explicit CompletionGroup(std::function<void(bool)> callback) : callback_(std::move(callback)) {}

    void Add() { ++pending_; }
    // Each Add needs exactly one Complete, and the starter one more for its own share. One false
    // result makes the combined answer false for good.
    void Complete(bool result) {
        combined_ = combined_ && result;
        if (--pending_ == 0 && callback_) {
            // The callback is moved out before it runs, so the group no longer holds it, or what
            // it captured, while it executes.
            auto callback = std::move(callback_);
            callback_ = nullptr;
            callback(combined_);
        }
    }

private:
    std::function<void(bool)> callback_;
    bool combined_ = true;
    int pending_ = 1;
};

}  // namespace

// Saves of the same target can overlap, so the status is raised and released like a counter and
// not set as a flag. The immediate flag is the one from the latest call, releases included.
void DataSaveController::SaveRequestInfo::SetSaveStatus(bool isImmediate, bool status) {
    isImmediate_ = isImmediate;
    if (status) {
        saveStatus_.Raise();
    } else {
        saveStatus_.Release();
    }
}

DataSaveController::DataSaveController(std::shared_ptr<Properties> properties,
                                       std::shared_ptr<DataContainerControllers> controllers,
                                       std::shared_ptr<Engine::IFrameHostService> frameHost)
    : properties_(std::move(properties)), dataContainerControllers_(std::move(controllers)), frameHost_(std::move(frameHost)) {}

DataSaveController::~DataSaveController() = default;

// Sets up the batcher, which does not exist before this call; until then, requests that need it
// are refused by HasBatcher. The container with the internal key is left out of SaveAll.
void DataSaveController::Initialize(const std::string& internalContainerKey, const std::string& batcherTypeName) {
    internalContainerKey_ = internalContainerKey;
    // A batcher being replaced still holds requests that callers wait for.
    if (saveRequestBatcher_) saveRequestBatcher_->Deinitialize();
    saveRequestBatcher_ = CreateSaveRequestBatcher(batcherTypeName);
    if (saveRequestBatcher_) saveRequestBatcher_->Initialize();
}

void DataSaveController::Deinitialize() {
    if (saveRequestBatcher_) saveRequestBatcher_->Deinitialize();
}

// Resolves the type by its current or a former name and creates the batcher through the factory
// mark on that type. An unknown name, a type outside the batcher base, a missing mark or an empty
// factory are reported through Exceptions::Throw. The batcher receives this controller as a shared
// pointer, so the call must not come from the constructor.
std::shared_ptr<SaveRequestBatcher> DataSaveController::CreateSaveRequestBatcher(const std::string& batcherTypeName) {
    const auto* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(batcherTypeName);
    if (!type) {
        Exceptions::Throw(Exception("Could not find type '" + batcherTypeName + "'."));
        return nullptr;
    }
    std::shared_ptr<SaveRequestBatcher> batcher;
    // Only a type that derives from the batcher base may be created: the name comes from data.
    if (Reflection::TypeOf<SaveRequestBatcher>().IsAssignableFrom(*type)) {
        if (const auto* factory = type->template GetMark<SaveRequestBatcherFactoryAttribute>()) {
            if (factory->create) batcher = factory->create(dataContainerControllers_, shared_from_this(), frameHost_);
        }
    }
    if (!batcher) {
        Exceptions::Throw(
            Exception("Could not create instance of save request batcher of type '" + type->FullName() + "'."));
    }
    return batcher;
}

// Uses find and not the index operator, so that asking about a container does not add an entry for
// it.
bool DataSaveController::IsSavingContainer(const std::string& containerKey) const {
    const auto found = containerSaveInfo_.find(containerKey);
    return found != containerSaveInfo_.end() && found->second.IsSaving();
}

bool DataSaveController::IsSavingProperty(const PropertyData& propertyData) const {
    const auto found = propertiesSaveInfo_.find(&propertyData);
    return found != propertiesSaveInfo_.end() && found->second.IsSaving();
}

// Tells whether a grouped save still has properties of this container under way, whichever records
// they are.
bool DataSaveController::IsSavingPropertyInContainer(const std::string& containerKey) const {
    const auto found = propertiesInContainerSave_.find(containerKey);
    return found != propertiesInContainerSave_.end() && found->second.IsLocked();
}

// True when the request has to go through the batcher: the container is configured for batching,
// or a save of it or of some of its properties is marked as running. The last two keep a new save
// from starting on top of the marked one.
bool DataSaveController::CheckBatchSaveCondition(const DataContainerController& dataContainerController) const {
    const auto& key = dataContainerController.Key();
    const auto& configuration = dataContainerController.Configuration();
    return (configuration && configuration->enableSaveBatching) || IsSavingContainer(key) ||
           IsSavingPropertyInContainer(key);
}

bool DataSaveController::CheckBatchSaveCondition(const PropertyData& propertyData,
                                                 const DataContainerController& dataContainerController) const {
    return CheckBatchSaveCondition(dataContainerController) || IsSavingProperty(propertyData);
}

// Without a property registry nothing counts as moved, so the callers take the ordinary path.
bool DataSaveController::HasMovedProperties(const std::string& containerKey) const {
    return properties_ && properties_->WasPropertyMovedToOrFromContainer(containerKey);
}

// Called when a save has finished, so that requests queued for the container meanwhile get their
// turn. Without a batcher there is no queue and nothing happens.
void DataSaveController::RunBatched(const std::string& containerKey, bool isImmediate) {
    if (saveRequestBatcher_) saveRequestBatcher_->SaveBatchedRequestsForContainer(containerKey, isImmediate);
}

// The operation is worded to fit the log text, as in "save data container". On false the caller
// must still answer its own callback.
bool DataSaveController::HasBatcher(const std::string& operation, const std::string& key) const {
    if (saveRequestBatcher_) return true;
    Log::WarningFormat("Cannot {0} '{1}': there is no save request batcher to queue the request.", operation, key);
    return false;
}

// Splits the containers three ways: those that must be batched go to the batcher, those with moved
// properties are saved as one group, and the rest follow when that group has succeeded. For
// example, with A batched, B holding a moved property and C plain, A is handed over first, then
// B's group runs, and C is saved only if that group succeeds. The callback gets true only if every
// part succeeded; with no containers at all it gets true at once.
void DataSaveController::SaveAll(bool isImmediate, Callback callback) {
    std::vector<std::shared_ptr<DataContainerController>> controllers;
    if (dataContainerControllers_) {
        for (const auto& [key, controller] : dataContainerControllers_->Controllers()) {
            if (controller && key != internalContainerKey_) controllers.push_back(controller);
        }
    }
    auto self = shared_from_this();
    auto group = std::make_shared<CompletionGroup>(std::move(callback));
    // Shared by the batcher and the direct saves, so both kinds of answer count towards the same
    // group.
    KeyCallback perContainer = [self, group, isImmediate](const std::string& key, bool result) {
        group->Complete(result);
        self->RunBatched(key, isImmediate);
    };

    // Runs from the back, because erasing an entry shifts only the entries behind it, which have
    // been visited already.
    for (auto index = controllers.size(); index-- > 0;) {
        const auto controller = controllers[index];
        if (!CheckBatchSaveCondition(*controller)) continue;
        controllers.erase(controllers.begin() + static_cast<std::ptrdiff_t>(index));
        group->Add();
        if (!HasBatcher("save data container", controller->Key())) {
            // Answers through the same callback as a real save, so the share taken above is given
            // back and the overall result becomes false.
            perContainer(controller->Key(), false);
        } else if (isImmediate) {
            saveRequestBatcher_->SaveContainerImmediate(controller, perContainer);
        } else {
            saveRequestBatcher_->BatchContainerSave(controller, perContainer);
        }
    }

    // Containers with moved properties are kept out of the rest, as PerformMovedPropertiesSave
    // saves them itself and they would otherwise be saved twice.
    std::vector<std::shared_ptr<DataContainerController>> rest;
    bool hasMovedGroup = false;
    for (const auto& controller : controllers) {
        if (HasMovedProperties(controller->Key())) {
            hasMovedGroup = true;
        } else {
            rest.push_back(controller);
        }
    }

    // Ends with the starter's share, so the group cannot report before the last container has been
    // started. It runs either at once or after the moved group; if that group fails, the failure
    // branch gives the share back instead.
    auto saveRest = [self, group, perContainer, isImmediate](const std::vector<std::shared_ptr<DataContainerController>>& remaining) {
        Log::Info("Save all properties");
        for (const auto& controller : remaining) {
            group->Add();
            self->SaveAllContainerProperties(controller, isImmediate, perContainer);
        }
        group->Complete(true);
    };
    if (!hasMovedGroup) {
        saveRest(rest);
        return;
    }
    // A failure ends the walk; containers already handed to the batcher still report first, so
    // the caller hears once, after everything started has finished.
    PerformMovedPropertiesSave(isImmediate, [group, saveRest, rest](bool success) {
        if (success) {
            saveRest(rest);
        } else {
            group->Complete(false);
        }
    });
}

// An unknown container and a missing batcher are answered with false through the callback, not
// with an exception.
void DataSaveController::SaveContainer(const std::string& containerKey, bool isImmediate, KeyCallback callback) {
    Log::InfoFormat("Save Data Container '{0}'", containerKey);
    const auto controller = dataContainerControllers_ ? dataContainerControllers_->GetController(containerKey) : nullptr;
    if (!controller) {
        Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
        if (callback) callback(containerKey, false);
        return;
    }
    if (!CheckBatchSaveCondition(*controller)) {
        SaveContainerExplicit(controller, isImmediate, std::move(callback));
    } else if (!HasBatcher("save data container", containerKey)) {
        if (callback) callback(containerKey, false);
    } else if (isImmediate) {
        saveRequestBatcher_->SaveContainerImmediate(controller, std::move(callback));
    } else {
        saveRequestBatcher_->BatchContainerSave(controller, std::move(callback));
    }
}

// The callback receives the property key, not the container key. A property that is unknown,
// belongs to no container or names a container without a controller is answered with false.
void DataSaveController::SaveProperty(const std::string& propertyKey, bool isImmediate, KeyCallback callback) {
    Log::InfoFormat("Save Data Property '{0}'", propertyKey);
    const auto propertyData = properties_ ? properties_->GetPropertyData(propertyKey) : nullptr;
    if (!propertyData) {
        Log::WarningFormat("Property '{0}' not found.", propertyKey);
        if (callback) callback(propertyKey, false);
        return;
    }
    const std::string containerKey = propertyData->CurrentDataContainerKey();
    if (containerKey.empty()) {
        Log::WarningFormat("Property '{0}' is a temporary property and as such cannot be saved.", propertyKey);
        if (callback) callback(propertyKey, false);
        return;
    }
    const auto controller = dataContainerControllers_ ? dataContainerControllers_->GetController(containerKey) : nullptr;
    if (!controller) {
        Log::ErrorFormat("Cannot save property '{0}' because data container '{1}' does not exist.", propertyKey,
                         containerKey);
        if (callback) callback(propertyKey, false);
        return;
    }
    // Besides the checks on the container, a save already marked for this very record also sends
    // the request to the batcher.
    if (!CheckBatchSaveCondition(*propertyData, *controller)) {
        SavePropertyExplicit(propertyData, controller, isImmediate, std::move(callback));
    } else if (!HasBatcher("save data property", propertyKey)) {
        if (callback) callback(propertyKey, false);
    } else if (isImmediate) {
        saveRequestBatcher_->SavePropertyImmediate(propertyData, std::move(callback));
    } else {
        saveRequestBatcher_->BatchPropertySave(propertyData, std::move(callback));
    }
}

// Starts the save without asking whether it should be batched; SaveContainer makes that decision
// before it calls this.
void DataSaveController::SaveContainerExplicit(const std::shared_ptr<DataContainerController>& dataContainerController,
                                               bool isImmediate, KeyCallback callback) {
    if (!dataContainerController) throw ArgumentNullException("dataContainerController");
    const std::string key = dataContainerController->Key();
    Log::InfoFormat("Save Data Container Explicit '{0}'", key);
    // A container with moved properties is not saved alone: the other containers its properties
    // left or entered have to be saved with it and in the right order.
    if (!HasMovedProperties(key)) {
        SaveAllContainerProperties(dataContainerController, isImmediate, std::move(callback));
        return;
    }
    auto self = shared_from_this();
    PerformMovedPropertiesSave(isImmediate, [self, key, callback = std::move(callback), isImmediate](bool success) {
        if (success) {
            self->savingContainerSucceeded_(key);
        } else {
            self->savingContainerFailed_(key);
        }
        if (callback) callback(key, success);
        self->RunBatched(key, isImmediate);
    });
}

// The container is marked before the provider is asked, because the answer may arrive before
// SaveAllProperties returns.
void DataSaveController::SaveAllContainerProperties(const std::shared_ptr<DataContainerController>& dataContainerController,
                                                    bool isImmediate, KeyCallback callback) {
    const std::string key = dataContainerController->Key();
    willSaveContainer_(key);
    SetContainerSaveStatus(key, isImmediate, true);
    auto self = shared_from_this();
    dataContainerController->SaveAllProperties(
        isImmediate, [self, key, callback = std::move(callback), isImmediate](bool result, const std::string& error) {
            // The mark is released before the events and the callback, so a save requested from
            // there does not find the container busy because of this one. The queued requests run
            // last, after the caller has been told.
            self->SetContainerSaveStatus(key, isImmediate, false);
            if (result) {
                self->savingContainerSucceeded_(key);
            } else {
                self->savingContainerFailed_(key);
                self->dataSaveError_("DataService failed to save data container '" + key + "' with error:\n" + error + ".");
            }
            if (callback) callback(key, result);
            self->RunBatched(key, isImmediate);
        });
}

// Saves one record without the batching decision. If its container is touched by a move, the whole
// moved group is saved in its place and its result becomes the result of this property.
void DataSaveController::SavePropertyExplicit(const std::shared_ptr<PropertyData>& propertyData,
                                              const std::shared_ptr<DataContainerController>& dataContainerController,
                                              bool isImmediate, KeyCallback callback) {
    if (!propertyData) throw ArgumentNullException("propertyData");
    if (!dataContainerController) throw ArgumentNullException("dataContainerController");
    const std::string key = propertyData->Key();
    Log::InfoFormat("Save Property Explicit '{0}'", key);
    willSaveProperty_(key);
    auto self = shared_from_this();
    if (HasMovedProperties(propertyData->CurrentDataContainerKey())) {
        // Running the queued requests is left to PerformMovedPropertiesSave, which does it for the
        // containers it saved.
        PerformMovedPropertiesSave(isImmediate, [self, key, callback = std::move(callback)](bool success) {
            if (success) {
                self->savingPropertySucceeded_(key);
            } else {
                self->savingPropertyFailed_(key);
            }
            if (callback) callback(key, success);
        });
        return;
    }
    dataContainerController->SaveProperty(
        propertyData, isImmediate,
        [self, key, callback = std::move(callback), isImmediate](const std::shared_ptr<PropertyData>& saved, bool result,
                                                                 const std::string& error) {
            if (result) {
                self->savingPropertySucceeded_(key);
            } else {
                self->savingPropertyFailed_(key);
            }
            if (callback) callback(key, result);
            if (!error.empty()) {
                self->dataSaveError_("DataService failed to save property '" + key + "' with error:\n" + error + ".");
            }
            // The container is taken from the record as it is now, so the queue that runs is that
            // of its current container. An answer without a record names no container, and none is
            // run.
            if (saved) self->RunBatched(saved->CurrentDataContainerKey(), isImmediate);
        });
}

// Null records are dropped. Records whose container is touched by a move are covered by saving the
// moved group first, and the others are saved per container afterwards. An empty list is answered
// with true at once.
void DataSaveController::SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& propertiesData,
                                                bool isImmediate, Callback callback) {
    std::vector<std::shared_ptr<PropertyData>> moved;
    std::vector<std::shared_ptr<PropertyData>> rest;
    for (const auto& propertyData : propertiesData) {
        if (!propertyData) continue;
        (HasMovedProperties(propertyData->CurrentDataContainerKey()) ? moved : rest).push_back(propertyData);
    }
    if (moved.empty()) {
        SaveGrouped(rest, isImmediate, std::move(callback));
        return;
    }
    for (const auto& propertyData : propertiesData) {
        if (propertyData) willSaveProperty_(propertyData->Key());
    }
    auto self = shared_from_this();
    // The lists are captured by value, since the answer may come after this call has returned and
    // the caller's vector is gone.
    PerformMovedPropertiesSave(isImmediate, [self, moved, rest, all = propertiesData, callback = std::move(callback),
                                             isImmediate](bool success) {
        if (!success) {
            // The records outside the move have not been tried at this point, but they are
            // reported as failed too, so each announced record gets an outcome.
            for (const auto& propertyData : all) {
                if (propertyData) self->savingPropertyFailed_(propertyData->Key());
            }
            if (callback) callback(false);
            return;
        }
        for (const auto& propertyData : moved) self->savingPropertySucceeded_(propertyData->Key());
        if (rest.empty()) {
            if (callback) callback(true);
        } else {
            self->SaveGrouped(rest, isImmediate, callback);
        }
    });
}

// Saves records with one provider call per container and joins the answers into one callback. The
// records must not be null, as they are used without a check.
void DataSaveController::SaveGrouped(const std::vector<std::shared_ptr<PropertyData>>& propertiesData, bool isImmediate,
                                     Callback callback) {
    OrderedMap<std::string, std::vector<std::shared_ptr<PropertyData>>> groups;
    for (const auto& propertyData : propertiesData) groups[propertyData->CurrentDataContainerKey()].push_back(propertyData);
    // Marks the records of all groups before the first save starts. If the first container answers
    // at once and a request for the second one follows from that, it already finds the second one
    // busy. With p1 and p2 in A and p3 in B, the property count of A is 2 and that of B is 1.
    for (const auto& [key, records] : groups) {
        for (const auto& propertyData : records) SetPropertySaveStatus(*propertyData, key, isImmediate, true);
    }

    auto self = shared_from_this();
    auto group = std::make_shared<CompletionGroup>(std::move(callback));
    for (const auto& [key, records] : groups) {
        const auto controller = dataContainerControllers_ ? dataContainerControllers_->GetController(key) : nullptr;
        if (!controller) {
            Log::Error("Data container with key '" + key + "' does not exist.");
            // Nothing will report for these records: they must not stay marked as saving, or
            // every later request of their container would wait for ever.
            for (const auto& propertyData : records) {
                SetPropertySaveStatus(*propertyData, key, isImmediate, false);
                savingPropertyFailed_(propertyData->Key());
            }
            // The extra share keeps the starter's share untouched. Complete(false) alone would use
            // that one up and could run the callback before the remaining groups are started.
            group->Add();
            group->Complete(false);
            continue;
        }
        for (const auto& propertyData : records) willSaveProperty_(propertyData->Key());
        const auto count = records.size();
        Log::InfoFormat("Saving '{0}' {1} in container '{2}'", static_cast<std::int64_t>(count),
                        count == 1 ? "property" : "properties", key);
        group->Add();
        controller->SaveProperties(records, isImmediate,
                                   [self, group, key, records, isImmediate](bool result, const std::string&) {
                                       for (const auto& propertyData : records) {
                                           // Releases under the key the record was marked with.
                                           // The record may have changed its container during the
                                           // save, and its current key would then lower the wrong
                                           // counter.
                                           self->SetPropertySaveStatus(*propertyData, key, isImmediate, false);
                                           if (result) {
                                               self->savingPropertySucceeded_(propertyData->Key());
                                           } else {
                                               self->savingPropertyFailed_(propertyData->Key());
                                           }
                                       }
                                       group->Complete(result);
                                       self->RunBatched(key, isImmediate);
                                   });
    }
    // Gives back the starter's share; without this the callback would never run.
    group->Complete(true);
}

// Saves the containers that a moved property left or entered, as one unit with one answer. It uses
// the property registry without a check; the callers here arrive after HasMovedProperties returned
// true, which requires one.
void DataSaveController::PerformMovedPropertiesSave(bool isImmediate, Callback callback) {
    const auto& movedProperties = properties_->MovedProperties();
    auto keys = std::make_shared<std::vector<std::string>>();
    for (const auto& [key, controller] : dataContainerControllers_->Controllers()) {
        const bool involved = std::any_of(movedProperties.begin(), movedProperties.end(), [&key](const auto& moved) {
            return moved && (moved->LoadingDataContainerKey() == key || moved->RequestDataContainerKey() == key);
        });
        if (involved) keys->push_back(key);
    }
    // The containers are marked for the whole walk, including the time before their turn. Each
    // also raises its own mark while it is being saved, so its count goes 1, 2, 1 and returns to 0
    // at the end.
    for (const auto& key : *keys) SetContainerSaveStatus(key, isImmediate, true);

    // A container is saved after the containers its properties moved to: the destination holds
    // the values before the source forgets them.
    auto sorted = ExtensionMethods::TopologicalSort(
        *keys, [&movedProperties, &keys](const std::string& key) {
            // Lists the containers that must be saved before the given one. If p was loaded from A
            // and now belongs to B, the list for A holds B, so B is saved first and then A.
            std::vector<std::string> destinations;
            for (const auto& moved : movedProperties) {
                if (!moved || moved->LoadingDataContainerKey() != key) continue;
                const auto& destination = moved->RequestDataContainerKey();
                // A container must not wait for itself, and a property without a destination
                // container gives nothing to wait for. Destinations without a controller are
                // skipped next, as they are not among the keys being sorted.
                if (destination.empty() || destination == key) continue;
                if (std::find(keys->begin(), keys->end(), destination) == keys->end()) continue;
                if (std::find(destinations.begin(), destinations.end(), destination) == destinations.end()) {
                    destinations.push_back(destination);
                }
            }
            return destinations;
        });

    auto self = shared_from_this();
    SaveMovedContainersSequential(std::move(sorted), isImmediate,
                                  [self, keys, isImmediate, callback = std::move(callback)](bool success) {
                                      // The moves are forgotten only after the whole walk has
                                      // succeeded. After a failure they stay listed, so the next
                                      // save takes this path again.
                                      if (success) self->properties_->MovedProperties().clear();
                                      // The marks are released after a failure too, including
                                      // those of containers the walk did not reach; otherwise they
                                      // would stay busy.
                                      for (const auto& key : *keys) self->SetContainerSaveStatus(key, isImmediate, false);
                                      if (callback) callback(success);
                                      // Requests that came in while these containers were saving.
                                      for (const auto& key : *keys) self->RunBatched(key, isImmediate);
                                  });
}

// Each container starts when the one before it has answered with true. A refusal or a failed save
// ends the walk, so a source is not saved after its destination failed and keeps the stored value.
void DataSaveController::SaveMovedContainersSequential(std::vector<std::string> keys, bool isImmediate,
                                                       Callback finish) {
    auto self = shared_from_this();
    InTurnUntilFailure<std::string>(
        std::move(keys),
        [self, isImmediate](const std::string& key, std::function<void(bool)> done) {
            const auto controller = key.empty() ? nullptr : self->dataContainerControllers_->GetController(key);
            if (!controller) {
                // A key without a controller has nothing to save and must not stop the containers
                // after it, so it counts as done.
                done(true);
                return;
            }
            // The container is asked right before its own turn and not ahead of the walk, so the
            // answer reflects the saves made before it.
            controller->CanSave([self, controller, isImmediate, done](bool canSave) {
                if (!canSave) {
                    done(false);
                    return;
                }
                self->SaveAllContainerProperties(controller, isImmediate,
                                                 [done](const std::string&, bool result) { done(result); });
            });
        },
        std::move(finish));
}

void DataSaveController::SetSaveStatus(SaveRequestInfo& info, const std::string& key, bool isImmediate, bool status) {
    // Works out the count for the log line before the change is made. A release at 0 is logged as
    // 0, not as -1.
    const auto count = status ? info.Count() + 1 : std::max(0, info.Count() - 1);
    Log::InfoFormat("Set save status of '{0}' to '{1}'. Total '{2}'.", key, status, static_cast<std::int64_t>(count));
    info.SetSaveStatus(isImmediate, status);
}

void DataSaveController::SetContainerSaveStatus(const std::string& containerKey, bool isImmediate, bool status) {
    // The index operator creates the entry the first time a container is saved; it stays
    // afterwards with its count back at 0.
    SetSaveStatus(containerSaveInfo_[containerKey], containerKey, isImmediate, status);
}

// Keeps two counters in step: one for the record and one for its container, which sums the marks
// of its records. Every raise needs a release with the same container key, or
// IsSavingPropertyInContainer stays true and later requests keep going to the batcher.
void DataSaveController::SetPropertySaveStatus(const PropertyData& propertyData, const std::string& containerKey,
                                               bool isImmediate, bool status) {
    SetSaveStatus(propertiesSaveInfo_[&propertyData], propertyData.Key(), isImmediate, status);
    auto& containerStatus = propertiesInContainerSave_[containerKey];
    if (status) {
        containerStatus.Raise();
    } else {
        containerStatus.Release();
    }
}

}  // namespace Halvoran::Data
