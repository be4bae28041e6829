/*
 * Moves the match to BALL_THROWING and shows the throwing views. The two halves are independent:
 * without a window the state still changes, and without a state record the HUD still does.
 */
#include "game/match/systems/GameThrowStartedReactiveSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

void GameThrowStartedReactiveSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    window_ = FromMatch<GameplayWindow>();
}

void GameThrowStartedReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (stateData_) stateData_->gameplayStates = GameplayStates::BALL_THROWING;
    if (!window_) return;
    window_->SetBallRotatorActive(false, false);
    window_->SetPitcherViewActive(true);
    window_->SetPowerMeterViewActive(true);
}

}  // namespace Game
