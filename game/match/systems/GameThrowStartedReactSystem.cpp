/*
 * Turns a batch of throw-started events into one state change, moving the match to BALL_THROWING
 * and swapping the aiming controls for the throwing ones. The state record is required, while a
 * missing window only skips the HUD part.
 */
#include "game/match/systems/GameThrowStartedReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/ThrowPhaseHud.h"

namespace Game {

void GameThrowStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    window_ = FromMatch<GameplayWindow>();
}

void GameThrowStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    // However many events one pass brings, the code below runs once, so a pull adds a single
    // attempt. An empty batch must not change the state.
    if (events.empty() || !stateData_) return;
    stateData_->gameplayStates = GameplayStates::BALL_THROWING;
    const bool players = stateData_->WhoThrowsNow == PlayerType::Player;
    if (window_) {
        HideHintHand(*window_);
        window_->SetBallRotatorActive(false, false);
        window_->SetBallChangeActive(false);
        window_->SetPitcherViewActive(true);
        window_->SetPowerMeterViewActive(true);
        window_->SetIfEnemyIsThrowing(true);
        if (players) window_->SetBallInfoViewActive(false, PlayerType::Player);
    }
    if (players) stateData_->AddThrowAttempt(1, ThrowAttemptKey(*stateData_, tutorialData_.get()));
}

}  // namespace Game
