/*
 * Keeps the tutorial's progress in cloud properties and answers which scenario is open, what its
 * configured data is and how far the player has come. The configuration is read first, then the
 * data step creates the properties; until then they are null and the queries fall back to empty or
 * default answers. Queries that go through GetOrCreateRecord may add records to the progress,
 * while the const ones only read. A delayed step finish is tracked by a single key and ends as an
 * event on the project bus.
 */
#include "game/data/services/TutorialProgressionService.h"

#include "framework/logging/Log.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/events/ProjectEvents.h"

namespace Services {

using Game::TutorialProgressData;
using Game::TutorialScenarioProgressData;

// The pending callback captures this, so it has to be cancelled before the object goes away.
TutorialProgressionService::~TutorialProgressionService() { StopDelayedStepFinish(); }

void TutorialProgressionService::OnInitialize() {
    // Read before the base, which runs the data step at once when the cloud data is there.
    config_ = Game::ReadConfigNode<Game::TutorialConfig>(environment_.config);
    DataRequiredService::OnInitialize();
}

void TutorialProgressionService::OnDeinitialize() {
    // A step finish must not reach a tutorial that the framework is letting go.
    StopDelayedStepFinish();
    DataRequiredService::OnDeinitialize();
}

void TutorialProgressionService::InitializeWithData() {
    const auto& data = DataService();
    const auto cloud = data->DefaultCloudContainerKey();
    // Both chest flags default to true: without a stored value the chests count as already
    // claimed.
    TutorialChestClaimed = data->GetProperty<bool>("Game-TutorialChestClaimed", true, cloud);
    SecondTutorialChestClaimed = data->GetProperty<bool>("Game-SecondTutorialChestClaimed", true, cloud);
    TutorialProgress = data->GetProperty<std::shared_ptr<TutorialProgressData>>(
        "Game-TutorialProgress", std::make_shared<TutorialProgressData>(), cloud);
    TutorialSkipped = data->GetProperty<bool>("Game-TutorialSkipped", false, cloud);
    TutorialMenuPassed = data->GetProperty<bool>("Game-TutorialMenuPassed", false, cloud);
    InitialCharacterSelected = data->GetProperty<bool>("Game-InitialCharacterSelected", false, cloud);
    // Players who passed the menu tutorial before the character choice existed have one.
    if (Halvoran::ValueOrDefault(TutorialMenuPassed) && InitialCharacterSelected && !InitialCharacterSelected->Value())
        InitialCharacterSelected->SetValue(true);
}

// Reads only and never creates a record, which lets the const step numbering use it.
TutorialProgressionService::ProgressRecord TutorialProgressionService::FindRecord(const std::string& scenarioId) const {
    if (!TutorialProgress || !TutorialProgress->Value()) return nullptr;
    return TutorialProgress->Value()->GetScenarioData(scenarioId);
}

TutorialProgressionService::ProgressRecord TutorialProgressionService::GetOrCreateRecord(const std::string& scenarioId) {
    if (!TutorialProgress) {
        Halvoran::Log::Warning("TutorialProgressionService cannot read the progress of '" + scenarioId +
                               "' before the player data is loaded.");
        return nullptr;
    }
    // A stored null is replaced first, because the append below needs a progress object to write
    // into.
    if (!TutorialProgress->Value()) TutorialProgress->Update(std::make_shared<TutorialProgressData>());
    if (auto record = FindRecord(scenarioId)) return record;
    auto record = std::make_shared<TutorialScenarioProgressData>();
    record->ScenarioId = scenarioId;
    // The list and the caller share this record, so a change such as setting IsCompleted goes
    // straight into the progress object.
    TutorialProgress->Value()->scenariosProgress.push_back(record);
    return record;
}

TutorialProgressionService::ProgressRecord TutorialProgressionService::GetTutorialProgress(const std::string& scenarioId) {
    auto record = GetOrCreateRecord(scenarioId);
    // A completed scenario gives the same null as unloaded data, so callers can't tell the two
    // apart from the result.
    return record && !record->IsCompleted ? record : nullptr;
}

// Walks the scenarios in the configuration's order and creates records as it goes, up to the first
// open one. With the first game scenario completed and the second never started, it adds a record
// for the second and returns it.
TutorialProgressionService::ProgressRecord TutorialProgressionService::GetNextGameTutorialProgress() {
    for (const auto& [scenarioId, scenario] : config_->tutorialScenarios) {
        if (!scenario || !scenario->IsGameScenario()) continue;
        auto record = GetOrCreateRecord(scenarioId);
        if (record && !record->IsCompleted) return record;
    }
    return nullptr;
}

// True only for the scenario that is next in line, so the accuracy tutorial isn't reported as
// required while an earlier game scenario is still open.
bool TutorialProgressionService::IsNextGameTutorial(const char* scenarioId) {
    const auto next = GetNextGameTutorialProgress();
    return next && next->ScenarioId == scenarioId && !next->IsCompleted;
}

bool TutorialProgressionService::IsInitialGameTutorialRequired() { return IsNextGameTutorial(PitcherScenarioId); }

bool TutorialProgressionService::IsAccuracyTutorialRequired() { return IsNextGameTutorial(AccuracyScenarioId); }

std::shared_ptr<Game::ITutorialScenarioData> TutorialProgressionService::FindScenario(const std::string& scenarioId,
                                                                                     bool isGameScenario) const {
    const auto* scenario = config_->tutorialScenarios.Find(scenarioId);
    // Two null cases are told apart here: no entry under that id, and an entry that holds no
    // scenario. A scenario of the other kind is treated as missing.
    if (!scenario || !*scenario || (*scenario)->IsGameScenario() != isGameScenario) return nullptr;
    return *scenario;
}

// Disabled scenarios count as existing here, although GetGameTutorialData and GetMenuTutorialData
// return null for them.
bool TutorialProgressionService::IsTutorialScenarioExists(const std::string& scenarioId, bool isGameScenario) const {
    return FindScenario(scenarioId, isGameScenario) != nullptr;
}

std::shared_ptr<Game::GameTutorialScenarioData> TutorialProgressionService::GetGameTutorialData(
    const std::string& scenarioId) const {
    // The cast passes a null through, so an unknown id, a wrong kind and a wrong type all end in
    // the one check below.
    const auto scenario = std::dynamic_pointer_cast<Game::GameTutorialScenarioData>(FindScenario(scenarioId, true));
    if (!scenario || !scenario->IsEnabled()) return nullptr;
    return std::make_shared<Game::GameTutorialScenarioData>(*scenario, true);
}

std::shared_ptr<Game::MenuTutorialScenarioData> TutorialProgressionService::GetMenuTutorialData(
    const std::string& scenarioId) const {
    const auto scenario = std::dynamic_pointer_cast<Game::MenuTutorialScenarioData>(FindScenario(scenarioId, false));
    if (!scenario || !scenario->IsEnabled()) return nullptr;
    return std::make_shared<Game::MenuTutorialScenarioData>(*scenario, true);
}

std::int32_t TutorialProgressionService::GetLastTutorialStepIncremental(bool firstMatchFinished) const {
    // Tested before the menu flag because SkipTutorial sets both; in the other order a skipped
    // tutorial would report -2 instead of 0.
    if (Halvoran::ValueOrDefault(TutorialSkipped)) return 0;
    if (!TutorialProgress || !TutorialProgress->Value() || TutorialProgress->Value()->scenariosProgress.empty()) return -1;
    if (Halvoran::ValueOrDefault(TutorialMenuPassed)) return -2;

    // Later scenarios continue the numbering after the pitcher scenario's steps.
    const auto pitcherSteps =
        config_->pitcherScenario ? static_cast<std::int32_t>(config_->pitcherScenario->Steps.size()) : 0;
    // Holds the offset added to a later scenario's own step number. With five pitcher steps
    // completed, firstMatchFinished false and the accuracy scenario at step 2, the result is 2 + 5
    // = 7. A pitcher scenario still at step 3 returns 3 at once, whatever firstMatchFinished says.
    std::int32_t base = 0;
    if (const auto pitcher = FindRecord(PitcherScenarioId)) {
        if (pitcher->IsCompleted)
            base = pitcherSteps;
        else if (pitcher->LastScenarioStepId > 0)
            return pitcher->LastScenarioStepId;
    }
    if (firstMatchFinished) base += 6;
    if (const auto accuracy = FindRecord(AccuracyScenarioId)) {
        if (accuracy->IsCompleted)
            base += pitcherSteps;
        else if (accuracy->LastScenarioStepId > 0)
            return accuracy->LastScenarioStepId + base;
    }
    if (const auto menu = FindRecord(MenuScenarioId)) {
        if (menu->IsCompleted) return -2;
        if (menu->LastScenarioStepId > 0) return menu->LastScenarioStepId + base;
    }
    // Records may exist with no step reached yet; an offset of 0 then reads as no progress.
    return base == 0 ? -1 : base;
}

void TutorialProgressionService::SkipTutorial() {
    if (!TutorialProgress) {
        Halvoran::Log::Warning("TutorialProgressionService cannot skip the tutorial before the player data is loaded.");
        return;
    }
    if (TutorialSkipped) TutorialSkipped->SetValue(true);
    // Missing records are created as well, so each of the three scenarios ends up with a completed
    // one and GetTutorialProgress returns null for it.
    for (const char* scenarioId : {PitcherScenarioId, AccuracyScenarioId, MenuScenarioId})
        if (const auto record = GetOrCreateRecord(scenarioId)) record->IsCompleted = true;
    if (TutorialMenuPassed) TutorialMenuPassed->SetValue(true);
    isGameTutorialInProgress_ = false;
    isMenuTutorialInProgress_ = false;
    // Fired last, so that the requested save covers all the changes above.
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus))
        bus->Fire<Game::DataSaveAllRequestEvent>();
}

std::shared_ptr<Halvoran::Engine::IFrameHostService> TutorialProgressionService::FrameHost() const {
    return environment_.frameHost;
}

void TutorialProgressionService::StartDelayedStepFinish(float delay) {
    // Two pending finishes would advance the tutorial twice for one step.
    StopDelayedStepFinish();
    const auto frameHost = FrameHost();
    if (!frameHost) {
        Halvoran::Log::Warning("TutorialProgressionService cannot finish a step later without the frame host.");
        return;
    }
    delayedStepFinish_ = frameHost->InvokeAfter(
        [this] {
            // The key is cleared before the event fires. A listener may start the next delayed
            // finish from within the event, and clearing afterwards would wipe that new key and
            // leave it impossible to cancel.
            delayedStepFinish_ = {};
            if (auto* bus = Dalvo::BusFrom(environment_.projectBus))
                bus->Fire<Game::GameTutorialStepFinishedEvent>();
        },
        delay);
}

void TutorialProgressionService::StopDelayedStepFinish() {
    // An empty key means nothing is pending, which makes repeated calls harmless, such as
    // deinitialization followed by the destructor.
    if (!delayedStepFinish_) return;
    const auto key = delayedStepFinish_;
    delayedStepFinish_ = {};
    if (const auto frameHost = FrameHost()) frameHost->CancelInvokeAfter(key);
}

}  // namespace Services
