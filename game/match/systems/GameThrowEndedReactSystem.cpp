/*
 * Carries one release from the throw controls to the flying ball. Execute takes the last event of
 * a pass, sets the phase and timer, lets Record rate the throw, hides the controls and hands the
 * chosen ball to Swing. Swing starts the move into the hand and the bowler's animation, whose
 * release moment launches the ball. That later work runs in callbacks that hold shared pointers
 * instead of this object and pass through ThisTurnOnly, so it does nothing once the turn has moved
 * on.
 */
#include "game/match/systems/GameThrowEndedReactSystem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "framework/facade/ui/IUIService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/match/systems/ThisTurnOnly.h"
#include "game/match/systems/ThrowPhaseHud.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/effects/AccuracyObjectHideController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

namespace {

// GameMode's own default, for a mode the configuration lacks.
constexpr float DefaultBallAnimationWaitTime = 15.0F;

}  // namespace

// Linear between x at power 0 and y at power 1. With a range of 2 to 6, a factor of 0.25 gives 2 +
// 0.25 * 4 = 3, while 1.4 is clamped to 1 and gives 6. Pulling past full adds no speed here;
// overPower reaches the throw separately.
float GameThrowEndedReactSystem::ReleaseSpeed(float powerFactor, const glm::vec2& speedRange) {
    return speedRange.x + std::clamp(powerFactor, 0.0F, 1.0F) * (speedRange.y - speedRange.x);
}

void GameThrowEndedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    release_ = FromMatch<GameplayReleaseData>();
    balls_ = FromMatch<BowlingBallsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    characters_ = FromMatch<CharacterControllerBase>();
    camera_ = FromMatch<GameMainCameraController>();
    accuracyObjects_ = FromMatch<AccuracyObjectHideController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    modes_ = FromMatch<GameModesConfigProviderService>();
    announcer_ = FromMatch<GameplayScoreAnnouncerService>();
    window_ = FromMatch<GameplayWindow>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
}

void GameThrowEndedReactSystem::HideTutorialMessage() const {
    if (!tutorialData_ || !ui_) return;
    // Only the three throwing steps lose their message; a message of another step stays up.
    if (!tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPull) &&
        !tutorialData_->IsCurrentStep(TutorialStepIds::PitcherArc) &&
        !tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPullAccuracy))
        return;
    if (const auto overlay = ui_->GetWindow<GameTutorialWindow>()) overlay->HideMessage();
}

void GameThrowEndedReactSystem::Execute(Events& events) {
    // Marking comes before the early return, so the events are marked even when the state data is
    // missing. They stay readable for the rest of this call.
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    const GameThrowEndedEvent& last = *events.back();
    HideTutorialMessage();
    stateData_->gameplayStates = GameplayStates::BALL_ANIMATION;
    const GameMode* mode = modes_ ? modes_->GetGameMode(stateData_->gameMode) : nullptr;
    stateData_->AnimationTimer = mode ? mode->BallAnimationWaitTime : DefaultBallAnimationWaitTime;
    // Record runs first, being the argument, so the precision is read while the gauge is still up.
    // The rating it returns then drives the fade.
    HideThrowHud(Record(last));
    if (!balls_) return;
    const auto ball = balls_->GetChosenBall();
    if (ball) Swing(ball, last);
    // Runs even when no ball was chosen and nothing swings.
    balls_->DisableAllBalls();
}

// Rates the release and stores it for the systems that read GameplayReleaseData. Without the
// window the precision is 0. The perfect count rises even when there is no release record, and not
// for the opponent's throws.
ThrowLevel GameThrowEndedReactSystem::Record(const GameThrowEndedEvent& last) {
    const float precision = window_ ? window_->GetPrecisionFactor() : 0.0F;
    const ThrowLevel level = announcer_ ? announcer_->GetThrowLevel(precision) : ThrowLevel::Bad;
    if (level == ThrowLevel::Perfect && stateData_->WhoThrowsNow == PlayerType::Player) ++stateData_->totalPerfects;
    if (!release_) return level;
    release_->released = true;
    // The record is reused between throws, so the flag of the last launch must be cleared.
    // Released without launched marks the time of the swing.
    release_->launched = false;
    release_->powerFactor = last.powerFactor;
    release_->angle = last.angle;
    release_->overPower = last.overPower;
    release_->precision = precision;
    release_->level = level;
    return level;
}

void GameThrowEndedReactSystem::HideThrowHud(ThrowLevel level) {
    if (window_) {
        HideHintHand(*window_);
        window_->SetBallRotatorActive(false, false);
        window_->SetBallChangeActive(false);
        window_->SetPowerMeterViewActive(false);
        window_->HideUiAfterThrow(level);
        window_->SetBallInfoViewActive(false, stateData_->WhoThrowsNow);
        window_->OnPossessionEnded();
    }
    // The launch still reads splineReal from this same controller later on.
    if (trajectory_) trajectory_->SetActive(false);
}

void GameThrowEndedReactSystem::Swing(const ::Engine::Ref<BowlingBallBase>& ball, const GameThrowEndedEvent& last) {
    const auto parameters = configs_ ? configs_->GameplayParameters() : nullptr;
    // The ball leaves from where its model was pulled to: the body takes the model's place.
    const glm::vec3 at = ball->model ? ball->model->Position() : ball->GetTransform().Position();
    // The position is read before anything moves. Zeroing the model's local offset then keeps the
    // pull from counting twice: a pull of 0.5 would otherwise show as 1.0, half from the body and
    // half from the model.
    ball->GetTransform().SetPosition(at);
    if (ball->model) ball->model->SetLocalPosition(glm::vec3(0.0F));
    ball->TryStopShaking(false);
    if (ball->effectController) ball->effectController->ActivateEffectsFollow(true);

    const float catchTime = parameters ? parameters->ballHideToCatchTime : 0.39F;
    auto intoHand = ThisTurnOnly(stateData_, [characters = characters_, accuracy = accuracyObjects_, ball] {
        if (!ball) return;
        if (characters) characters->AttachBall(*ball);
        if (ball->type == BowlingBallType::ACCURACY && accuracy) accuracy->ShowAllInstantly();
    });
    // The target lies 2.1 lower on z than the release point, so z 5.0 becomes 2.9. The ball joins
    // the hand only when this move ends.
    ball->TweenMoveWithRotation(at - glm::vec3(0.0F, 0.0F, HandBehindModel), catchTime, guard_.Guard(std::move(intoHand)),
                                true);

    // Without parameters both ends are 0, so every power factor gives speed 0.
    const glm::vec2 speedRange = parameters ? parameters->PowerToSpeedMultMinMax : glm::vec2(0.0F);
    const float speed = ReleaseSpeed(last.powerFactor, speedRange);
    // The path as it is at the release moment: the swing takes longer than a pass.
    auto launch = ThisTurnOnly(stateData_, [balls = balls_, release = release_, trajectory = trajectory_, speed,
                                            overPower = last.overPower] {
        if (!trajectory) return;
        // The path is read now, while speed and overPower were fixed at the release. Execute
        // returns early without balls_, so the captured pointer needs no test.
        balls->Throw(trajectory->splineReal, speed, overPower);
        if (release) release->launched = true;
    });
    // With no bowler there is no release moment to wait for, so the ball leaves within this call.
    if (!characters_) {
        launch();
        return;
    }
    characters_->SwitchRenderersActive(true, stateData_->WhoThrowsNow);
    characters_->SetPositionX(at.x);
    characters_->BeginThrowAnimation();
    // The camera steps back to the throw pose over the bowler's shoulder, then follows again.
    if (camera_)
        camera_->StartBallThrowing(ThisTurnOnly(stateData_, [camera = camera_] { camera->ReturnAnims(); }));
    characters_->WaitForThrowUnpinTime(std::move(launch));
}

}  // namespace Game
