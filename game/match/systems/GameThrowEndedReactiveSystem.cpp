/*
 * Closes the aiming phase on a release. Execute marks the pass's events, takes the last one, moves
 * the state to ball animation, fills the shared release record and then switches the aiming views
 * and the balls off. The ball is not launched here; the record is what the launch works from.
 */
#include "game/match/systems/GameThrowEndedReactiveSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/services/GameplayScoreAnnouncerService.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

void GameThrowEndedReactiveSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    release_ = FromMatch<GameplayReleaseData>();
    balls_ = FromMatch<BowlingBallsController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    window_ = FromMatch<GameplayWindow>();
    announcer_ = FromMatch<GameplayScoreAnnouncerService>();
}

void GameThrowEndedReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_ || !release_ || !balls_ || !trajectory_ || !window_) return;
    const auto& last = *events.back();
    stateData_->gameplayStates = GameplayStates::BALL_ANIMATION;
    release_->released = true;
    release_->powerFactor = last.powerFactor;
    release_->angle = last.angle;
    release_->overPower = last.overPower;
    // Must be read before the power meter view is switched off below, and stored before the next
    // line, which rates the release from this value.
    release_->precision = window_->GetPrecisionFactor();
    if (announcer_) release_->level = announcer_->GetThrowLevel(release_->precision);
    trajectory_->SetActive(false);
    window_->SetBallRotatorActive(false, false);
    window_->SetPitcherViewActive(false);
    window_->SetPowerMeterViewActive(false);
    balls_->DisableAllBalls();
}

}  // namespace Game
