/*
 * Drives the match's clocks and the idle hint from the frame loop. CheckBallState picks the clock
 * by the current state and fires the turn-ended event when the turn is done, without changing the
 * state itself. UpdateCallToAction then compares the idle time gathered there with the configured
 * limits and shows at most one hint until CanCallToAction is set again.
 */
#include "game/match/systems/GameUpdateStateSystem.h"

#include <glm/vec2.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/ai/IInternetConnectionSource.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

GameUpdateStateSystem::GameUpdateStateSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer,
                                             Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext), eventBus_(eventBus) {}

void GameUpdateStateSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    balls_ = FromMatch<BowlingBallsController>();
    pins_ = FromMatch<PinsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    connection_ = FromMatch<IInternetConnectionSource>();
}

bool GameUpdateStateSystem::Connected() const { return !connection_ || connection_->IsConnectedToInternet(); }

void GameUpdateStateSystem::Execute() {
    // While offline, neither the clocks nor the hint advance; they carry on from the same values
    // once the connection is back.
    if (!stateData_ || !Connected()) return;
    CheckBallState();
    UpdateCallToAction();
}

void GameUpdateStateSystem::CheckBallState() {
    auto& state = *stateData_;
    const float deltaTime = ::Engine::Time::DeltaTime();
    switch (state.gameplayStates) {
        case GameplayStates::TURN_STARTED:
        case GameplayStates::BALL_CHOOSING:
        case GameplayStates::BALL_POSITIONING:
        case GameplayStates::BALL_THROWING:
            // The test is strict and comes before the subtraction, so the turn ends a frame after
            // the clock crosses zero: 0.01 left minus a 0.02 frame gives -0.01, and the next pass
            // fires the event. It also comes before the hold check below, so a clock that is
            // already negative ends the turn even while held.
            if (state.PossessionTimer < 0.0F) {
                if (eventBus_) eventBus_->Fire<GameTurnEndedEvent>();
                return;
            }
            // A hold stops the idle timer together with the possession clock, so waiting during it
            // brings the hint no closer.
            if ((tutorialData_ && tutorialData_->IsTutorial) || state.forceStopTimer || state.StopTime) return;
            state.PossessionTimer -= deltaTime;
            state.CallToActionTimer += deltaTime;
            return;
        case GameplayStates::BALL_ANIMATION: {
            // A missing ball or pins controller counts as at rest, so the roll can't hang waiting
            // for something that isn't there.
            const auto ball = balls_ ? balls_->GetChosenBall() : ::Engine::Ref<BowlingBallBase>{};
            const bool ballStopped = !ball || ball->HasStopped();
            const bool pinsStopped = !pins_ || pins_->HavePinsStopped();
            // The timer caps the roll in case a ball or pin never comes to rest; otherwise both
            // must have stopped.
            if (state.AnimationTimer < 0.0F || (ballStopped && pinsStopped)) {
                if (eventBus_) eventBus_->Fire<GameTurnEndedEvent>();
                return;
            }
            state.AnimationTimer -= deltaTime;
            return;
        }
        default: return;
    }
}

void GameUpdateStateSystem::UpdateCallToAction() {
    auto& state = *stateData_;
    // Practice clears the flag for good measure in the state itself, while the tutorial and the
    // opponent's turn below only skip the hint and leave the flag as it was.
    if (state.gameMode == GameModeNames::Practice) {
        state.CanCallToAction = false;
        return;
    }
    if (state.gameMode == GameModeNames::Tutorial || !state.CanCallToAction || state.WhoThrowsNow != PlayerType::Player)
        return;
    const auto parameters = configs_ ? configs_->GameplayParameters() : nullptr;
    // Supplies the time limits when no parameters are available. It is a local of the whole method
    // because config may refer to it further down.
    const GameplayParametersConfig defaults;
    const GameplayParametersConfig& config = parameters ? *parameters : defaults;
    const auto hand = window_ ? window_->view.HandView() : ::Engine::Ref<GameAnimatedHandView>{};
    if (state.gameplayStates == GameplayStates::BALL_CHOOSING &&
        state.CallToActionTimer > config.ChooseBallCallToActionTime) {
        const auto suggested = balls_ ? balls_->GetBestBallForSituation(state.lastThrowResult) : ::Engine::Ref<BowlingBallBase>{};
        if (hand && suggested) {
            hand->Show();
            hand->CreateInstantAnimation(::Engine::Ref<::Engine::GameObject>::From(&suggested->GetGameObject()),
                                         ChooseHintOffset, false);
        }
        // Cleared even when no hand or suggested ball was found, so the hint gets one try. Using
        // it up while choosing also means none follows while positioning, unless the flag is set
        // again.
        state.CanCallToAction = false;
    } else if (state.gameplayStates == GameplayStates::BALL_POSITIONING &&
               state.CallToActionTimer > config.MoveBallCallToActionTime) {
        if (hand) ShowAimHint();
        state.CanCallToAction = false;
    }
}

void GameUpdateStateSystem::ShowAimHint() {
    const auto ball = balls_ ? balls_->GetChosenBall() : ::Engine::Ref<BowlingBallBase>{};
    if (!ball || !trajectory_ || !pins_) return;
    // window_ is used unchecked: the caller comes here only with a hand, and the hand was obtained
    // from that window.
    const auto hand = window_->view.HandView();
    const auto ballObject = ::Engine::Ref<::Engine::GameObject>::From(&ball->GetGameObject());
    hand->Show();
    // If the current aim already reaches a pin, the hint is to pull the ball; otherwise it points
    // to the side to aim at.
    if (trajectory_->CanHitAnyPin(ball->GetRadius())) {
        hand->CreateInstantAnimation(ballObject, PullHintOffset, true);
        return;
    }
    // One answer decides the side: true means right, and false means left without a separate check
    // for pins there.
    const bool right = pins_->AnyPinsOnRightFromPos(trajectory_->GetTrajectoryDir(), ball->GetTransform().Position());
    if (ball->type != BowlingBallType::HEAVY) {
        hand->CreateInstantAnimationFromSprite(right ? window_->view.GetRightArrow() : window_->view.GetLeftArrow());
        return;
    }
    // A heavy ball gets the hand beside it instead of an arrow: offset (180, 0) for right, (-180,
    // 0) for left.
    hand->CreateInstantAnimation(ballObject, glm::vec2(right ? HeavyAimHintOffset : -HeavyAimHintOffset, 0.0F), true);
}

}  // namespace Game
