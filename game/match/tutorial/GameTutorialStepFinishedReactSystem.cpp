/*
 * Advances the tutorial by one step for each finish event and decides what follows: another step,
 * the next scenario, or the end of the match. The position is the step index in the scenario's
 * progress, reached through the shared tutorial record, and it is moved before the update event,
 * the save request and the analytics go out. Leaving the match comes last, after the final step
 * has been announced and reported.
 */
#include "game/match/tutorial/GameTutorialStepFinishedReactSystem.h"

#include "framework/facade/ui/IUIService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/tutorial/MatchTutorial.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

void GameTutorialStepFinishedReactSystem::Initialize() {
    tutorialData_ = FromMatch<GameplayTutorialData>();
    stateData_ = FromMatch<GameplayStateData>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
    tutorialProgression_ = FromMatch<Services::TutorialProgressionService>();
    analytics_ = FromMatch<AnalyticsEventsWrapper>();
    devToDev_ = FromMatch<DevToDevAnalyticsService>();
}

void GameTutorialStepFinishedReactSystem::Execute(Events& events) {
    for (const auto& finished : events) {
        // Marked before the checks, so an event that finishes nothing is used up as well.
        finished->IsDestroyed = true;
        // A finish with no step current (the scenario already past its end) has nothing to end.
        if (MatchTutorial::IsTutorialMatch(stateData_.get()) && tutorialData_ && tutorialData_->IsTutorial &&
            tutorialData_->currentStep())
            FinishCurrentStep();
    }
}

void GameTutorialStepFinishedReactSystem::FinishCurrentStep() {
    auto& tutorial = *tutorialData_;
    // Finished early, "PitcherCompleted" must not be finished again by its own timer, which would
    // end the step after it.
    if (tutorial.IsCurrentStep(TutorialStepIds::PitcherCompleted) && tutorialProgression_)
        tutorialProgression_->StopDelayedStepFinish();

    // A copy, because ContinueWithNextScenario may put another scenario in the record, while the
    // report below must still name the one whose step ended.
    const std::string scenarioId = tutorial.scenarioData->scenarioId;
    // Refers into the progress object the record holds now. ContinueWithNextScenario replaces that
    // pointer, so this reference must not be used after the call.
    auto& progress = *tutorial.scenarioProgress;
    const int finishedIndex = progress.LastScenarioStepId;
    progress.LastScenarioStepId = finishedIndex + 1;

    bool scenarioCompleted = false;
    bool tutorialFinished = false;
    // The index counts from 0, so with five steps finishing step 4 moves it to 5, which equals the
    // size and completes the scenario.
    if (progress.LastScenarioStepId >= static_cast<int>(tutorial.scenarioData->Steps.size())) {
        progress.IsCompleted = true;
        scenarioCompleted = true;
        const std::string next = tutorial.scenarioData->NextTutorialId;
        tutorialFinished = next.empty() || !ContinueWithNextScenario(next);
    }

    if (eventBus) {
        eventBus->Fire<GameTutorialStepUpdatedEvent>();
        // Read again here, since the step may now belong to the next scenario, or be null when the
        // index is past the end. A completed scenario is saved in either case.
        const auto* current = tutorial.currentStep();
        if (scenarioCompleted || (current && current->IsCheckpoint)) eventBus->Fire<DataSaveAllRequestEvent>();
    }
    if (analytics_) analytics_->TutorialStep(scenarioId, MatchTutorial::CompletedSuffix, finishedIndex);
    if (devToDev_ && tutorialProgression_)
        devToDev_->UpdateTutorial(tutorialProgression_->GetLastTutorialStepIncremental(false));

    if (tutorialFinished) FinishTutorial();
}

// Relies on the caller having checked the tutorial record. Both lookups succeed before the record
// is touched, so a false return leaves the completed scenario in place.
bool GameTutorialStepFinishedReactSystem::ContinueWithNextScenario(const std::string& nextTutorialId) {
    if (!tutorialProgression_) return false;
    // A next scenario that is not configured, disabled or already completed ends the tutorial
    // as an empty id does.
    auto scenario = tutorialProgression_->GetGameTutorialData(nextTutorialId);
    if (!scenario) return false;
    auto progress = tutorialProgression_->GetTutorialProgress(scenario->scenarioId);
    if (!progress) return false;
    // Data and progress are replaced together, as a step index has meaning only within its own
    // scenario.
    tutorialData_->scenarioData = std::move(scenario);
    tutorialData_->scenarioProgress = std::move(progress);
    tutorialData_->ResumeAtCheckpoint();
    return true;
}

void GameTutorialStepFinishedReactSystem::FinishTutorial() {
    if (const auto window = ui_ ? ui_->GetWindow<GameTutorialWindow>() : nullptr) window->Hide();
    if (tutorialProgression_) tutorialProgression_->SetIsGameTutorialInProgress(false);
    if (stateData_) {
        // Reported before the clearing below, which would otherwise leave no attempts to report.
        if (analytics_) analytics_->RoundCompletedWithThrows(stateData_->throwAttempts, true);
        stateData_->ClearThrowAttempts();
    }
    if (eventBus) eventBus->Fire<EndGameRequestEvent>();
}

}  // namespace Game
