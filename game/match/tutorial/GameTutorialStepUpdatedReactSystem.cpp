/*
 * Carries out what a tutorial step needs when it comes into force, then reports its start and
 * refreshes the overlay. The step's id selects the action, which works through events, the match
 * windows or the progression service; an id without a branch has no action. The delayed finish of
 * the completed step outlasts the call that starts it, which is why tear-down has to stop it.
 */
#include "game/match/tutorial/GameTutorialStepUpdatedReactSystem.h"

#include <string>

#include "framework/facade/ui/IUIService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/tutorial/MatchTutorial.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

void GameTutorialStepUpdatedReactSystem::Initialize() {
    tutorialData_ = FromMatch<GameplayTutorialData>();
    stateData_ = FromMatch<GameplayStateData>();
    gameplayWindow_ = FromMatch<GameplayWindow>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
    tutorialProgression_ = FromMatch<Services::TutorialProgressionService>();
    analytics_ = FromMatch<AnalyticsEventsWrapper>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
}

void GameTutorialStepUpdatedReactSystem::TearDown() {
    if (tutorialProgression_) tutorialProgression_->StopDelayedStepFinish();
}

void GameTutorialStepUpdatedReactSystem::Execute(Events& events) {
    for (const auto& updated : events) {
        updated->IsDestroyed = true;
        if (MatchTutorial::IsTutorialMatch(stateData_.get())) OnStepUpdated();
    }
}

void GameTutorialStepUpdatedReactSystem::OnStepUpdated() {
    if (tutorialData_ && tutorialData_->IsTutorial) {
        if (const auto* step = tutorialData_->currentStep()) {
            // A copy: the action may start what replaces the record's steps.
            const std::string stepId = step->ID;
            PerformStepAction(stepId);
            // Checked after the action rather than before, because the action may have changed
            // what the record holds. The step index is also the one standing at this point.
            if (analytics_ && tutorialData_->scenarioData && tutorialData_->scenarioProgress)
                analytics_->TutorialStep(tutorialData_->scenarioData->scenarioId, MatchTutorial::StartedSuffix,
                                         tutorialData_->scenarioProgress->LastScenarioStepId);
        }
    }
    // Outside the step check, so the overlay is told even when no step is current, as after the
    // last step of the tutorial.
    if (const auto window = TutorialWindow()) window->OnTutorialStepUpdated();
}

// The tutorial record must exist, as the last branch writes to it unchecked; OnStepUpdated, the
// sole caller, makes sure of it.
void GameTutorialStepUpdatedReactSystem::PerformStepAction(const std::string& stepId) {
    if (stepId == TutorialStepIds::PitcherChooseHeavy) {
        StartPlayerPossession();
        // Requested after the possession, so that the ball choice follows the start of the turn it
        // belongs to.
        AutoChooseIfOn();
    } else if (stepId == TutorialStepIds::PitcherChooseFast) {
        StartPlayerPossessionInFreshMatch();
        AutoChooseIfOn();
    } else if (stepId == TutorialStepIds::PitcherWaitForPoints) {
        StartPlayerPossessionInFreshMatch();
        if (const auto window = TutorialWindow()) window->ActivateScoreUI();
        AutoChooseIfOn();
    } else if (stepId == TutorialStepIds::PitcherSplit) {
        StartPlayerPossession();
    } else if (stepId == TutorialStepIds::PitcherCompleted) {
        if (const auto window = TutorialWindow()) window->DeactivateScoreUI();
        // The timer belongs to the progression service, which lets both TearDown here and
        // GameTutorialStepFinishedReactSystem stop it.
        if (tutorialProgression_) tutorialProgression_->StartDelayedStepFinish(CompletedStepSeconds);
    } else if (stepId == TutorialStepIds::PitcherRotation) {
        if (gameplayWindow_) gameplayWindow_->SetBallRotatorActive(true, false);
    } else if (stepId == TutorialStepIds::PitcherRotationAccuracy) {
        if (gameplayWindow_) gameplayWindow_->SetBallRotatorActive(true, true);
    } else if (stepId == TutorialStepIds::PitcherArc || stepId == TutorialStepIds::PitcherPullAccuracy) {
        // Cleared on entering the step, so that a result left by an earlier step or attempt does
        // not count for this one.
        tutorialData_->EnoughForce = false;
        tutorialData_->EnoughPrecision = false;
        tutorialData_->EnoughPrecisionStop = false;
        if (gameplayWindow_) gameplayWindow_->SetBallRotatorActive(false, false);
    }
}

void GameTutorialStepUpdatedReactSystem::StartPlayerPossession() {
    if (eventBus) eventBus->Fire(std::make_shared<GamePossessionStartedEvent>(PlayerType::Player));
}

void GameTutorialStepUpdatedReactSystem::StartPlayerPossessionInFreshMatch() {
    // A round index of 0 or below counts as fresh; from 1 on no possession is requested. Without
    // the match state none is requested either.
    if (stateData_ && stateData_->CurrentPlayerRoundIndex <= 0) StartPlayerPossession();
}

void GameTutorialStepUpdatedReactSystem::AutoChooseIfOn() {
    // A missing configuration service or missing parameters count as automatic pickup being off.
    const bool autoPickup = configs_ && configs_->GameplayParameters() && configs_->GameplayParameters()->AutoPickup;
    if (autoPickup && eventBus) eventBus->Fire<GameBallAutoChooseEvent>();
}

// Looked up at each use instead of being kept like the gameplay window, and null when there is no
// UI service, so callers must test the result.
std::shared_ptr<GameTutorialWindow> GameTutorialStepUpdatedReactSystem::TutorialWindow() const {
    return ui_ ? ui_->GetWindow<GameTutorialWindow>() : nullptr;
}

}  // namespace Game
