/*
 * Puts the match into ball choosing for the side held in WhoThrowsNow. Initialize fetches the
 * match's shared objects and readies that side's bowler; Execute then resets the balls, the phase
 * and the throw controls when an event arrived in the pass. Both read WhoThrowsNow, for the balls'
 * owner as well as the bowler, so it must be set before either runs.
 */
#include "game/match/systems/GameStartTurnSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

namespace {

// The bowler takes the first ball up a moment after the match opens.
constexpr float PickupDelay = 0.06F;

}  // namespace

void GameStartTurnSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    window_ = FromMatch<GameplayWindow>();
    characters_ = FromMatch<CharacterControllerBase>();
    if (characters_ && stateData_) {
        characters_->InitializeCurrentCharacter(stateData_->WhoThrowsNow);
        characters_->TriggerPickupAnimation(PickupDelay);
    }
}

void GameStartTurnSystem::Execute(Events& events) {
    // One missing object stops the whole step, so the phase cannot change while the balls or
    // controls stay behind. Only the bowler is optional.
    if (events.empty() || !stateData_ || !balls_ || !trajectory_ || !window_) return;
    balls_->ResetBallOwner(static_cast<int>(stateData_->WhoThrowsNow));
    balls_->ResetBalls();
    stateData_->gameplayStates = GameplayStates::BALL_CHOOSING;
    balls_->StartBallChoosing(true);
    trajectory_->SetActive(false);
    window_->SetBallRotatorActive(false, true);
    window_->SetPitcherViewActive(false);
    window_->SetPowerMeterViewActive(false);
    // Unseen while the ball is chosen; the bowler shows again at the release.
    if (characters_) {
        characters_->ResetState();
        characters_->SwitchRenderersActive(false, stateData_->WhoThrowsNow);
    }
}

}  // namespace Game
