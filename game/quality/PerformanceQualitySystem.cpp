/*
 * Turns stored or newly reported quality values into an engine quality level and a target frame
 * rate. Initialize fetches the services, publishes a fresh PerformanceRelatedData and makes one
 * decision from the stored values; Execute makes the same kind of decision from the newest event
 * of a pass. DecideAndApply first stores what the change brings, then picks a level and its entry,
 * falls back when that entry cannot be used, and only then touches the engine. While lastApplied_
 * is empty, a last search for the nearest usable level is allowed.
 */
#include "game/quality/PerformanceQualitySystem.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "game/quality/PerformanceQualityConfigProviderService.h"
#include "game/quality/PerformanceQualityService.h"

namespace Game {

namespace {

// An entry whose level is one of the engine's quality levels; any other cannot be applied.
bool IsApplicable(const std::optional<PerformanceQualityData>& entry) {
    if (!entry) return false;
    // The level's value doubles as the engine's index, so NONE (-1) is refused, and so is HIGH (2)
    // when the engine has just two levels.
    const int index = static_cast<int>(entry->qualityLevelTypes);
    return index >= 0 && index < static_cast<int>(::Engine::QualitySettings::Names().size());
}

// The usable entry of the level nearest the decided one, the lower of two as near: the cheaper
// settings are the safer guess on a device nothing is known of.
std::optional<PerformanceQualityData> NearestApplicable(const PerformanceQualityConfig* node,
                                                        QualityLevelTypes decided) {
    std::optional<PerformanceQualityData> nearest;
    if (!node) return nearest;
    const int wanted = static_cast<int>(decided);
    for (const auto& candidate : node->performanceQualityData) {
        if (!IsApplicable(candidate)) continue;
        const int level = static_cast<int>(candidate.qualityLevelTypes);
        if (!nearest) {
            nearest = candidate;
            continue;
        }
        const int best = static_cast<int>(nearest->qualityLevelTypes);
        const int distance = std::abs(level - wanted);
        const int bestDistance = std::abs(best - wanted);
        // With Medium (1) decided and usable entries for LOW (0) and HIGH (2), both are at
        // distance 1 and LOW wins, whichever is listed first. Among entries of the same level the
        // first stays, as neither comparison holds for an equal one.
        if (distance < bestDistance || (distance == bestDistance && level < best)) nearest = candidate;
    }
    return nearest;
}

}  // namespace

const char* PerformanceQualityChoiceText(PerformanceQualityChoice choice) {
    switch (choice) {
        case PerformanceQualityChoice::Forced: return "forced";
        case PerformanceQualityChoice::DeviceList: return "device list";
        case PerformanceQualityChoice::Limits: return "limits";
        case PerformanceQualityChoice::Default: return "default";
    }
    // Reached only by a value that is none of the enumerators.
    return "default";
}

PerformanceQualitySystem::PerformanceQualitySystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer(container) {}

void PerformanceQualitySystem::Initialize() {
    if (diContainer) {
        performanceQualityService = diContainer->GetReference<Services::PerformanceQualityService>();
        configProviderService = diContainer->GetReference<PerformanceQualityConfigProviderService>();
    }
    // The stored values must be bound before atStart reads them below; unbound ones would count as
    // no choice and no measurement.
    if (performanceQualityService) performanceQualityService->PreInit();

    // Published before the check for the services, so the container holds the object, with its
    // default values, even when no level can be chosen.
    performanceRelatedData = std::make_shared<PerformanceRelatedData>();
    if (diContainer) {
        // An earlier registration under this type is removed first, so that readers get the object
        // this system updates.
        diContainer->Unregister<PerformanceRelatedData>();
        diContainer->Register(performanceRelatedData);
    }

    if (!performanceQualityService || !configProviderService) {
        Halvoran::Log::Warning(
            "PerformanceQualitySystem: the quality services are not installed, so no quality level is chosen.");
        return;
    }
    const auto& stored = *performanceQualityService;
    // The stored values take the same path as an event. A stored choice or measurement is
    // therefore written back unchanged and a save is requested; NONE and -1 write nothing.
    PerformanceChangeEvent atStart(stored.chosenQuality ? stored.chosenQuality->Value() : QualityLevelTypes::NONE,
                                   stored.measuredFPS ? stored.measuredFPS->Value() : -1);
    DecideAndApply(atStart);
}

void PerformanceQualitySystem::Execute(Events& events) {
    // Marked before the early return, so the events are used up even when the services are absent.
    Dalvo::MarkDestroyed(events);
    if (!performanceQualityService || !configProviderService || events.empty()) return;
    // A later change supersedes the earlier ones of the same pass.
    DecideAndApply(*events.back());
}

void PerformanceQualitySystem::DecideAndApply(const PerformanceChangeEvent& change) {
    auto& service = *performanceQualityService;
    const auto& config = *configProviderService;
    // Zero counts as a measurement. Both -1 and the smallest int, which stands for a failed
    // average, leave the stored value as it was.
    if (change.measuredFPS >= 0 && service.measuredFPS) {
        service.measuredFPS->SetValue(change.measuredFPS);
        if (eventBus) eventBus->Fire(std::make_shared<DataSaveAllRequestEvent>());
    }
    // Read back from the property, so a change that brings no measurement still works with the
    // earlier one.
    const int measured = service.measuredFPS ? service.measuredFPS->Value() : -1;
    const std::string deviceModel = ::Engine::SystemInfo::DeviceModel();

    std::optional<PerformanceQualityData> entry;
    QualityLevelTypes decided = QualityLevelTypes::NONE;
    PerformanceQualityChoice choice = PerformanceQualityChoice::Default;
    if (change.forceQuality == QualityLevelTypes::NONE) {
        if (const auto specific = config.GetDeviceSpecificForDeviceId(deviceModel)) {
            // The device's own record is used whole, without a look at the per-level entries, but
            // its level must still pass the check below.
            entry = specific->data;
            decided = specific->data.qualityLevelTypes;
            choice = PerformanceQualityChoice::DeviceList;
        } else {
            const auto decision = config.DecideLevelBasedOnDeviceParams(measured);
            decided = decision.level;
            // A level placed by its limits has an entry, since the limits came from it. The
            // default level may have none, which the checks below deal with.
            entry = config.GetPerformanceQualityDataForQuality(decided);
            choice = decision.byLimits ? PerformanceQualityChoice::Limits : PerformanceQualityChoice::Default;
        }
    } else {
        if (service.chosenQuality) service.chosenQuality->SetValue(change.forceQuality);
        if (eventBus) eventBus->Fire(std::make_shared<DataSaveAllRequestEvent>());
        decided = change.forceQuality;
        entry = config.GetPerformanceQualityDataForQuality(decided);
        choice = PerformanceQualityChoice::Forced;
    }
    if (!IsApplicable(entry)) {
        // A level the node has no usable entry for falls back to the default level's entry.
        entry = config.GetPerformanceQualityDataForQuality(config.GetDefaultQuality());
        // Only the entry and the choice change here. decided keeps the level first wanted, which
        // the nearest-level search and the log messages use.
        choice = PerformanceQualityChoice::Default;
    }

    // Filled in before the last checks, so device and measurement are up to date even if no entry
    // is applied; QualityData then still shows the entry in force.
    performanceRelatedData->DeviceId = deviceModel;
    performanceRelatedData->DevicePlatform = DevicePlatform::Android;
    performanceRelatedData->MeasuredFPS = measured;
    // With HIGH as the only usable entry, LOW decided and Medium the default, the first decision
    // applies HIGH. Once something has been applied, the same situation leaves the current
    // settings in place.
    if (!IsApplicable(entry) && !lastApplied_) {
        // The first decision has no settings of its own to keep: the engine's would stand for the
        // whole run.
        entry = NearestApplicable(config.Config().get(), decided);
        if (entry) {
            Halvoran::Log::ErrorFormat(
                "PerformanceQualitySystem: the node \"PerformanceQualityConfig\" has no usable entry for the level {0} "
                "nor for its default level {1}, so the entry of the nearest level {2} is applied.",
                QualityLevelName(decided), QualityLevelName(config.GetDefaultQuality()),
                QualityLevelName(entry->qualityLevelTypes));
        }
    }
    if (!IsApplicable(entry)) {
        Halvoran::Log::ErrorFormat(
            "PerformanceQualitySystem: the node \"PerformanceQualityConfig\" has no usable entry for the level {0} nor "
            "for its default level {1}, so the current quality settings stay.",
            QualityLevelName(decided), QualityLevelName(config.GetDefaultQuality()));
        return;
    }

    ::Engine::Time::SetTargetFrameRate(entry->targetFPS);
    ::Engine::QualitySettings::SetQualityLevel(static_cast<int>(entry->qualityLevelTypes), true);
    performanceRelatedData->QualityData = entry;
    // From here on the nearest-level search is off for this system.
    lastApplied_ = AppliedQuality{*entry, choice};
}

}  // namespace Game
