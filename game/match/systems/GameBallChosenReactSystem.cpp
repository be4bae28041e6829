/*
 * Turns the last ball choice of a pass into the thrower's next state. Execute puts the choice
 * through the tutorial gate and then splits: the held ball goes straight to BALL_POSITIONING,
 * while a new one goes to TakeNewBall, which starts the camera move and leaves the state as it is.
 * OnBallHandled, run as that move's callback, later completes the change. Both paths write the
 * shared match state and set the aim control from CanRotate, given the tutorial step that
 * TutorialStep returns.
 */
#include "game/match/systems/GameBallChosenReactSystem.h"

#include <utility>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/ThisTurnOnly.h"
#include "game/match/systems/ThrowPhaseHud.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/effects/AccuracyObjectHideController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "ui/utils/RelativeFollower2D.h"

namespace Game {

void GameBallChosenReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    camera_ = FromMatch<GameMainCameraController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    ballInfo_ = FromMatch<GameBallInfoController>();
    accuracyObjects_ = FromMatch<AccuracyObjectHideController>();
    followers_ = FromMatch<Halvoran::UI::Utils::RelativeFollowers>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
}

// The ball type's parameters must allow rotation, and a type without parameters counts as one that
// does not. A null step means no tutorial restriction, so the parameters alone decide.
bool GameBallChosenReactSystem::CanRotate(const BowlingBallBase& ball, const GameTutorialStepData* step) const {
    const auto* parameters = BallParametersOf(configs_.get(), ball.type);
    if (!parameters || !parameters->canRotate) return false;
    if (!step) return true;
    // The steps that teach the drag and the pull keep the aim where it is.
    for (const char* id : {TutorialStepIds::PitcherPosition, TutorialStepIds::PitcherArc, TutorialStepIds::PitcherPull,
                           TutorialStepIds::PitcherPullAccuracy})
        if (step->ID == id) return false;
    return true;
}

// Null outside a tutorial, which CanRotate reads as no restriction.
const GameTutorialStepData* GameBallChosenReactSystem::TutorialStep(bool next) const {
    if (!tutorialData_ || !tutorialData_->IsTutorial) return nullptr;
    return next ? tutorialData_->nextStep() : tutorialData_->currentStep();
}

bool GameBallChosenReactSystem::PassesTutorialStep(const GameBallChosenEvent& chosen) {
    if (!tutorialData_ || !tutorialData_->IsTutorial) return true;
    // While a ball is still rolling to the thrower each choice is refused, so a second one cannot
    // restart the camera move.
    if (tutorialData_->IsCurrentStep(TutorialStepIds::WaitingForBallRoll)) return false;
    const std::pair<const char*, BowlingBallType> asked[] = {
        {TutorialStepIds::PitcherChooseHeavy, BowlingBallType::HEAVY},
        {TutorialStepIds::PitcherChooseFast, BowlingBallType::FAST},
        {TutorialStepIds::PitcherChooseAccuracy, BowlingBallType::ACCURACY}};
    // With PitcherChooseFast current, a HEAVY ball returns false and leaves the step open, while a
    // FAST one fires the step's end and passes. A step not in the table restricts nothing and
    // falls through to true.
    for (const auto& [step, type] : asked) {
        if (!tutorialData_->IsCurrentStep(step)) continue;
        // An index that yields no ball is refused like a ball of the wrong type.
        const auto ball = balls_->GetBallWithIndex(chosen.chosenBallIndex);
        if (!ball || ball->type != type) return false;
        if (eventBus) eventBus->Fire<GameTutorialStepFinishedEvent>();
        return true;
    }
    return true;
}

void GameBallChosenReactSystem::Execute(Events& events) {
    // Marked ahead of the early returns, so choices that are dropped below are marked as well.
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_ || !balls_) return;
    // Relies on the order of the enum: states declared before BALL_CHOOSING drop the choice, later
    // ones let it through.
    if (stateData_->gameplayStates < GameplayStates::BALL_CHOOSING) return;
    const GameBallChosenEvent& chosen = *events.back();
    if (!PassesTutorialStep(chosen)) return;
    const bool input = stateData_->CanEnableInput();
    if (window_) HideHintHand(*window_);
    // Reached only by an accepted choice; a refused one leaves the hint hand and this timer as
    // they were.
    stateData_->CallToActionTimer = 0.0F;
    stateData_->CanCallToAction = true;

    // Must be compared before TakeNewBall runs, since that changes the chosen index.
    if (chosen.chosenBallIndex != balls_->ChosenBallIndex()) {
        TakeNewBall(chosen, input);
        return;
    }
    // The held ball picked again: straight back to positioning, the camera stays.
    stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
    if (window_) {
        const auto held = balls_->GetChosenBall();
        window_->SetBallRotatorActive(held && CanRotate(*held, TutorialStep(false)), false);
        window_->SetBallChangeActive(input);
        window_->SetPitcherViewActive(false);
        window_->SetPowerMeterViewActive(false);
        window_->SetBallInfoViewActive(true, stateData_->WhoThrowsNow);
    }
    if (ballInfo_) ballInfo_->SetActive(false, true);
}

void GameBallChosenReactSystem::TakeNewBall(const GameBallChosenEvent& chosen, bool input) {
    // Comes first because GetChosenBall below has to return the new ball. If there is none, the
    // method stops with the game state unchanged.
    balls_->ChooseBall(chosen.chosenBallIndex, input, chosen.noAnim);
    const auto ball = balls_->GetChosenBall();
    if (!ball) return;
    if (ball->effectController) {
        ball->effectController->SetConstantParticleEffectsActive(true);
        ball->effectController->ActivateEffectsFollow(true);
    }
    if (camera_) {
        const auto* parameters = BallParametersOf(configs_.get(), ball->type);
        camera_->SetTarget(*ball);
        // The callback holds a bare this, so guard_ has to wrap it for the case that the system is
        // gone; ThisTurnOnly inside covers a turn that has moved on. Missing parameters pass false
        // for focusing.
        camera_->StartBallHandling(guard_.Guard(ThisTurnOnly(stateData_, [this] { OnBallHandled(); })),
                                   parameters && parameters->canFocus);
    }
    if (window_) {
        window_->SetBallChangeActive(input);
        window_->SetBallInfoViewActive(true, stateData_->WhoThrowsNow);
    }
    if (ballInfo_) ballInfo_->SetActive(false, true);
    // Followers still track their earlier target, so they are pointed at the new ball's transform.
    if (followers_)
        for (const auto& follower : followers_->followers2D)
            if (follower) follower->SubscribeTarget(::Engine::Ref<::Engine::Transform>::From(&ball->GetTransform()));
    if (ball->type == BowlingBallType::ACCURACY && accuracyObjects_) accuracyObjects_->HideAllInstantly();
}

void GameBallChosenReactSystem::OnBallHandled() {
    // The roll to the thrower ends its step here; the step after it is current from the next
    // pass on, so the aim control follows that one. Any other step is still the one in force.
    const bool rolled = tutorialData_ && tutorialData_->IsCurrentStep(TutorialStepIds::WaitingForBallRoll);
    if (rolled && eventBus) eventBus->Fire<GameTutorialStepFinishedEvent>();
    // Asked again rather than carried over from Execute, because the camera move takes time and
    // the answer may have changed.
    const bool input = stateData_->CanEnableInput();
    stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
    if (trajectory_) trajectory_->SetActive(input);
    if (window_) {
        const auto ball = balls_->GetChosenBall();
        // When the roll step has just been ended, rolled is true and the next step is looked up,
        // since the current one is still the finished roll.
        window_->SetBallRotatorActive(input && ball && CanRotate(*ball, TutorialStep(rolled)), false);
        window_->SetPowerMeterViewActive(false);
    }
    // Fired last, with the state already at positioning and the trajectory switched on or off.
    if (eventBus) eventBus->Fire(std::make_shared<GameUpdateTrajectoryEvent>());
}

}  // namespace Game
