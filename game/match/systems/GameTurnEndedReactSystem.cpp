/*
 * Closes a turn in two stages. Execute quiets the ball, haptics and HUD at once and starts a
 * delay; when that runs out, Score marks the turn ended and fires the points event, then the
 * possession check. The state record is required, the other collaborators are optional.
 */
#include "game/match/systems/GameTurnEndedReactSystem.h"

#include <memory>

#include "framework/framehost/IFrameHostService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/services/HapticsControllerService.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Random.h"

namespace Game {

void GameTurnEndedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    camera_ = FromMatch<GameMainCameraController>();
    window_ = FromMatch<GameplayWindow>();
    haptics_ = FromMatch<HapticsControllerService>();
    emotes_ = FromMatch<EmotesConfigProviderService>();
    delay_.Cancel();
    delay_.SetHost(FromMatch<Halvoran::Engine::IFrameHostService>());
}

void GameTurnEndedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    auto& state = *stateData_;
    // GameUpdateStateSystem fires the turn's end from the throwing and rolling states and ignores
    // this one, so the change keeps the same turn from being ended again while the delay runs.
    state.gameplayStates = GameplayStates::WAITING_FOR_TURN_END;
    if (haptics_) haptics_->StopHaptics();
    if (balls_) {
        balls_->DisableAllBalls();
        if (const auto ball = balls_->GetChosenBall()) {
            if (ball->effectController) ball->effectController->SetAllEffectsActive(false);
            auto camera = camera_ ? camera_.get() : GameMainCameraController::Instance().Get();
            // A turn can end by the clock with the ball still unthrown; only then is the camera's
            // target released here.
            if (!ball->thrown && camera) camera->ReleaseTarget();
        }
    }
    // The callback holds a bare this, which is why TearDown cancels the delay.
    delay_.Start(ScoringWait, [this] { Score(); });
    if (window_) {
        window_->SetIfEnemyIsThrowing(false);
        window_->SetBallInfoViewActive(false, PlayerType::Opponent);
        window_->SetBallInfoViewActive(false, PlayerType::Player);
    }
    // The draw must not exceed the configured chance: with 0.3, a draw of 0.2 sends the emote and
    // 0.5 does not.
    if (state.opponentData && state.opponentData->isAI && emotes_ && emotes_->emotesConfig() &&
        ::Engine::Random::Value() <= emotes_->emotesConfig()->chanceOfSendingAfterTurn && eventBus) {
        auto emote = std::make_shared<GameTimeForEmoteEvent>();
        emote->IsOnResult = false;
        emote->IsResponse = false;
        emote->OpponentContextType = EmoteOrMessageContextType::Funny;
        eventBus->Fire(emote);
    }
}

void GameTurnEndedReactSystem::Score() {
    // No null check is needed, as Execute starts the delay only when the state record exists.
    stateData_->gameplayStates = GameplayStates::TURN_ENDED;
    if (!eventBus) return;
    eventBus->Fire(std::make_shared<GameAddPointsEvent>(0, 0));
    eventBus->Fire<GameCheckPossessionEvent>();
}

}  // namespace Game
