/*
 * Sorts the containers by saving mode into two lists and turns application and property events
 * into immediate saves through the DataSaveController. Attaching fills the lists first and then
 * subscribes to what they call for: pause and quit for the minimal list, property events for the
 * aggressive one. A change of a property runs from its record through OnPropertyUpdated to
 * SaveProperty. The handlers capture this, so their subscriptions are kept as members, and
 * detaching drops them. When the configured modes drift from the lists, UpdateConfigSettings
 * detaches and attaches again.
 */
#include "data/saving/AutomaticSaveController.h"

#include <utility>

#include "data/config/SavingMode.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"

namespace Halvoran::Data {

namespace {

// A controller without a configuration counts as ManualOnly, so it joins neither list and is not
// saved without a request.
SavingMode ModeOf(const DataContainerController& controller) {
    const auto& configuration = controller.Configuration();
    return configuration ? configuration->savingMode : SavingMode::ManualOnly;
}

}  // namespace

AutomaticSaveController::AutomaticSaveController(std::shared_ptr<Properties> properties,
                                                 std::shared_ptr<DataContainerControllers> controllers,
                                                 std::shared_ptr<DataSaveController> dataSaveController,
                                                 std::shared_ptr<Engine::IFrameHostService> frameHost)
    : dataContainerControllers_(std::move(controllers)),
      properties_(std::move(properties)),
      dataSaveController_(std::move(dataSaveController)),
      frameHost_(std::move(frameHost)) {}

void AutomaticSaveController::Initialize() { AttachSaveEvents(); }

void AutomaticSaveController::Deinitialize() { DetachSaveEvents(); }

// Rebuilds both lists from the current modes, then subscribes only where no subscription is held
// yet. The lists are cleared first, so a repeated call does not enter a container twice.
void AutomaticSaveController::AttachSaveEvents() {
    Log::Info("Attaching automatic save events..");
    minimalDataContainerControllers_.clear();
    aggressiveDataContainerControllers_.Clear();
    if (dataContainerControllers_) {
        for (const auto& [key, controller] : dataContainerControllers_->Controllers()) {
            if (!controller) continue;
            switch (ModeOf(*controller)) {
                case SavingMode::Minimal:
                    minimalDataContainerControllers_.push_back(controller);
                    break;
                // An Aggresive container is in both lists, because pause and quit walk the minimal
                // list alone. With two Minimal containers, one Aggresive and one ManualOnly, the
                // minimal list holds three entries and the aggressive list one.
                case SavingMode::Aggresive:
                    minimalDataContainerControllers_.push_back(controller);
                    aggressiveDataContainerControllers_.Set(key, controller);
                    break;
                case SavingMode::ManualOnly:
                    break;
            }
        }
    }
    if (minimalDataContainerControllers_.empty() && aggressiveDataContainerControllers_.Empty()) return;

    Log::InfoFormat("Attaching automatic save events for '{0}' minimal containers.",
                    static_cast<std::int64_t>(minimalDataContainerControllers_.size()));
    // A second attach without a detach must not save twice per pause.
    if (!applicationPause_) {
        // Pause and quit are subscribed as a pair, so a held pause subscription stands for both.
        // Without a frame host this step is skipped and the property events below are still
        // attached.
        if (const auto& host = frameHost_) {
            applicationPause_ = host->ApplicationPause().Subscribe([this](bool paused) { OnApplicationPause(paused); });
            applicationQuit_ = host->ApplicationQuit().Subscribe([this] { OnApplicationQuit(); });
        }
    }

    // Minimal containers are served by pause and quit, so without an aggressive container there is
    // nothing to listen for on the properties.
    if (!properties_ || aggressiveDataContainerControllers_.Empty()) return;
    Log::InfoFormat("Attaching automatic save events for '{0}' aggressive containers.",
                    static_cast<std::int64_t>(aggressiveDataContainerControllers_.Count()));
    if (!propertyCreated_) {
        propertyCreated_ = properties_->PropertyCreated().Subscribe(
            [this](const std::shared_ptr<PropertyData>& propertyData) { OnPropertyCreated(propertyData); });
        propertyRemoved_ = properties_->PropertyRemoved().Subscribe(
            [this](const std::shared_ptr<PropertyData>& propertyData) { OnPropertyRemoved(propertyData); });
    }
    // Loading registers its records without PropertyCreated; a container that loads after this
    // point is listened to once it has.
    if (!containerLoaded_ && dataContainerControllers_) {
        containerLoaded_ = dataContainerControllers_->ContainerInitializationSucceeded().Subscribe(
            [this](const std::string& containerKey) { SubscribeToContainerProperties(containerKey); });
    }
    // Covers the records that are registered already; containers that load later come through the
    // subscription above.
    for (const auto& [key, controller] : aggressiveDataContainerControllers_) SubscribeToContainerProperties(key);
}

// Also called for each container that loads, whatever its mode, so a key that is not in the
// aggressive list is ignored here.
void AutomaticSaveController::SubscribeToContainerProperties(const std::string& containerKey) {
    const auto* controller = aggressiveDataContainerControllers_.Find(containerKey);
    if (!controller || !*controller) return;
    for (const auto& [propertyKey, propertyData] : (*controller)->GetContainerProperties()) SubscribeToProperty(propertyData);
}

// Ends the listening but leaves both container lists as they are, so the counts and the comparison
// in UpdateConfigSettings still reflect the last attach.
void AutomaticSaveController::DetachSaveEvents() {
    applicationPause_.Reset();
    applicationQuit_.Reset();
    propertyCreated_.Reset();
    propertyRemoved_.Reset();
    containerLoaded_.Reset();
    // Every record we listen to, also one whose container changed since it was subscribed.
    propertyUpdated_.clear();
}

// Compares each controller's configured mode with its membership in the two lists and re-attaches
// once at the end if at least one differs. Detaching first matters: AttachSaveEvents does not drop
// the subscriptions of records whose container is no longer aggressive.
void AutomaticSaveController::UpdateConfigSettings() {
    if (!dataContainerControllers_) return;
    bool changed = false;
    for (const auto& [key, controller] : dataContainerControllers_->Controllers()) {
        if (!controller) continue;
        bool isMinimal = false;
        for (const auto& minimal : minimalDataContainerControllers_) isMinimal = isMinimal || minimal == controller;
        const bool isAggressive = aggressiveDataContainerControllers_.ContainsKey(key);
        switch (ModeOf(*controller)) {
            case SavingMode::ManualOnly:
                changed = changed || isMinimal || isAggressive;
                break;
            case SavingMode::Minimal:
                // A container that was Aggresive is no longer to be saved on change.
                changed = changed || !isMinimal || isAggressive;
                break;
            case SavingMode::Aggresive:
                // Membership in the aggressive list is enough to test, since attaching puts such a
                // container in the minimal list as well.
                changed = changed || !isAggressive;
                break;
        }
    }
    if (!changed) return;
    DetachSaveEvents();
    AttachSaveEvents();
}

// Saves on the way into the pause; the resume event, with paused false, does nothing.
void AutomaticSaveController::OnApplicationPause(bool paused) {
    if (paused) SaveMinimalContainers();
}

void AutomaticSaveController::OnApplicationQuit() { SaveMinimalContainers(); }

void AutomaticSaveController::SaveMinimalContainers() {
    if (!dataSaveController_) return;
    // A save may re-attach (it does not today); walk a copy.
    const auto controllers = minimalDataContainerControllers_;
    // Saves immediately and without a callback, so a failure does not reach this class.
    for (const auto& controller : controllers) dataSaveController_->SaveContainer(controller->Key(), true, nullptr);
}

// Looks at the container the record belongs to now, not the one it had when it was subscribed.
bool AutomaticSaveController::IsAggressive(const PropertyData& propertyData) const {
    return aggressiveDataContainerControllers_.ContainsKey(propertyData.CurrentDataContainerKey());
}

// The reason is a format string: {0} receives the property key and {1} the key of its container.
void AutomaticSaveController::SaveAggressiveProperty(const PropertyData& propertyData, const char* reason) {
    Log::InfoFormat(reason, propertyData.Key(), propertyData.CurrentDataContainerKey());
    if (dataSaveController_) dataSaveController_->SaveProperty(propertyData.Key(), true, nullptr);
}

// A record created in a container of another mode is neither saved nor listened to here.
void AutomaticSaveController::OnPropertyCreated(const std::shared_ptr<PropertyData>& propertyData) {
    if (!propertyData || !IsAggressive(*propertyData)) return;
    SaveAggressiveProperty(*propertyData, "Saving property '{0}' in container '{1}' because it was just created.");
    SubscribeToProperty(propertyData);
}

// The map is keyed by the record's address, so the entry has to go when the record does; otherwise
// an address would stay behind that no longer belongs to it. Removing a record that was not
// subscribed has no effect.
void AutomaticSaveController::OnPropertyRemoved(const std::shared_ptr<PropertyData>& propertyData) {
    if (propertyData) UnsubscribeFromProperty(*propertyData);
}

void AutomaticSaveController::OnPropertyUpdated(PropertyData& propertyData) {
    // The record may have moved to a container that is not saved on change.
    if (!IsAggressive(propertyData)) return;
    SaveAggressiveProperty(propertyData, "Saving property '{0}' in container '{1}' because its value changed.");
}

// Replaces an earlier subscription of the same record. Attaching and a later container load can
// both walk the same records, and a second live subscription would save twice per change.
void AutomaticSaveController::SubscribeToProperty(const std::shared_ptr<PropertyData>& propertyData) {
    if (!propertyData) return;
    UnsubscribeFromProperty(*propertyData);
    propertyUpdated_[propertyData.get()] =
        propertyData->SubscribePropertyUpdated([this](PropertyData& record) { OnPropertyUpdated(record); });
}

void AutomaticSaveController::UnsubscribeFromProperty(const PropertyData& propertyData) {
    propertyUpdated_.erase(&propertyData);
}

}  // namespace Halvoran::Data
