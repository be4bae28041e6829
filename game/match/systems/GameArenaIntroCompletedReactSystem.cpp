/*
 * Decides what follows the arena intro. Execute takes one of three ways: a tutorial goes on
 * through its overlay, a Tutorial-mode match without a scenario is ended, and any other match
 * requests the first possession, unless ShowSkillshotInfo has put its window in between. The
 * benchmark is closed whichever way was taken. The accuracy scenario then plays its demonstration,
 * whose end fires the events that carry the tutorial on.
 */
#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"

#include "backend/skillshot/ISkillshotService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/end/SkillshotInfoWindow.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/ui/UIExtensions.h"
#include "platform/engine/Time.h"

namespace Game {

void GameArenaIntroCompletedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    quality_ = FromMatch<::Services::PerformanceQualityService>();
    tutorialProgression_ = FromMatch<::Services::TutorialProgressionService>();
    skillshot_ = FromMatch<Halvoran::GameBackend::ISkillshotService>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    balls_ = FromMatch<BowlingBallsController>();
    pins_ = FromMatch<PinsController>();
}

// Without configs or parameters the answer is no, and the player picks the ball by hand.
bool GameArenaIntroCompletedReactSystem::AutoPickup() const {
    return configs_ && configs_->GameplayParameters() && configs_->GameplayParameters()->AutoPickup;
}

void GameArenaIntroCompletedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const bool tutorial = tutorialData_ && tutorialData_->IsTutorial;
    if (tutorial) {
        // The overlay starts the step's own action, or waits for its continue button.
        if (const auto overlay = ui_ ? ui_->GetWindow<GameTutorialWindow>() : nullptr) overlay->OnIntroEnd();
    } else if (stateData_ && stateData_->gameMode == GameModeNames::Tutorial) {
        LeaveTutorialWithoutScenario();
    } else if (stateData_ && eventBus && !ShowSkillshotInfo()) {
        // Reached only if ShowSkillshotInfo returned false. When it returns true, the window has
        // been given the first thrower and the event bus, and requesting here as well would start
        // the turn behind it.
        PushMatchCommand<GameRequestNextPossessionCommand>(eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
    }
    // Closes the measurement that GameArenaIntroStartedReactSystem opened, using the same scaled
    // clock and frame counter, so that the two readings can be compared.
    if (quality_ && quality_->IsBenchmarkNeeded())
        quality_->EndBenchmark(::Engine::Time::ScaledTime(), static_cast<int>(::Engine::Time::FrameCount()));
    // tutorial is true only when tutorialData_ is set, so the pointer needs no second check. The
    // overlay has already been told of the intro's end by now.
    if (tutorial && tutorialData_->IsCurrentScenario(::Services::TutorialProgressionService::AccuracyScenarioId))
        PlayAccuracyDemonstration();
}

// Tells two causes apart in the log: scenario progress that names a scenario which cannot run, and
// no progress at all. The match ends the same way in both.
void GameArenaIntroCompletedReactSystem::LeaveTutorialWithoutScenario() {
    const auto& progress = tutorialData_ ? tutorialData_->scenarioProgress : nullptr;
    Halvoran::Log::Error(progress ? "GameArenaIntroCompletedReactSystem: the tutorial scenario \"" + progress->ScenarioId +
                                        "\" is disabled or not configured; the tutorial match ends."
                                  : std::string("GameArenaIntroCompletedReactSystem: no tutorial scenario is left to "
                                                "play; the tutorial match ends."));
    // The in-progress mark is cleared before the end is requested, so whatever reacts to the
    // request already finds the tutorial over.
    if (tutorialProgression_) tutorialProgression_->SetIsGameTutorialInProgress(false);
    if (eventBus) eventBus->Fire<EndGameRequestEvent>();
}

// Windows that are not there are passed as null, and the demonstration leaves out their part. The
// callback may use this because demonstration_ is a member and is destroyed with the system.
void GameArenaIntroCompletedReactSystem::PlayAccuracyDemonstration() {
    AccuracyDemonstrationThrow::Collaborators parts{.configs = configs_,
                                                    .balls = balls_,
                                                    .pins = pins_,
                                                    .hud = ui_ ? ui_->GetWindow<GameplayWindow>() : nullptr,
                                                    .ballsPane =
                                                        ui_ ? ui_->GetWindow<GameAllBallsInfoPaneWindow>() : nullptr};
    demonstration_.Play(std::move(parts), [this] {
        if (!eventBus) return;
        // The step is finished before a ball is chosen, because GameBallAutoChooseReactSystem
        // picks the ball by the step that is current when it runs.
        eventBus->Fire<GameTutorialStepFinishedEvent>();
        if (AutoPickup()) eventBus->Fire<GameBallAutoChooseEvent>();
    });
}

// Expects stateData_ to be set, which Execute checks before calling. False tells the caller to
// start the run itself: in another mode, without the service, once the information has been seen,
// or when the window cannot be had.
bool GameArenaIntroCompletedReactSystem::ShowSkillshotInfo() {
    if (stateData_->gameMode != GameModeNames::Skillshot || !skillshot_ || skillshot_->SkillshotInfoSeen()) return false;
    const auto window = ui_ ? UIExtensions::GetOrLoadWindow<SkillshotInfoWindow>(*ui_) : nullptr;
    if (!window) {
        // The run must not wait for a window that is not there.
        Halvoran::Log::Error("GameArenaIntroCompletedReactSystem: the skillshot information can't be shown; the run starts.");
        return false;
    }
    window->Show(skillshot_, eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
    return true;
}

}  // namespace Game
