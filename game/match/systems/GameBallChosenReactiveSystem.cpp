/*
 * Applies a pass's last ball choice to the match. Execute hands the index to OnChosen, which
 * either returns to positioning at once or starts the camera move and leaves the state change to
 * its callback.
 */
#include "game/match/systems/GameBallChosenReactiveSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

void GameBallChosenReactiveSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    camera_ = FromMatch<GameMainCameraController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    window_ = FromMatch<GameplayWindow>();
}

void GameBallChosenReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    OnChosen(events.back()->chosenBallIndex);
}

void GameBallChosenReactiveSystem::OnChosen(int ballIndex) {
    // All five are required up front, which lets the delayed callback use its members without
    // checking them again.
    if (!stateData_ || !balls_ || !camera_ || !trajectory_ || !window_) return;
    if (stateData_->gameplayStates < GameplayStates::BALL_CHOOSING) return;
    // Compared before ChooseBall, which would make the two indexes equal.
    if (ballIndex == balls_->ChosenBallIndex()) {
        stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
        return;
    }
    balls_->ChooseBall(ballIndex, true, false);
    camera_->SetTarget(*balls_->GetChosenBall());
    // The state stays unchanged until the camera arrives. The callback uses this, hence the guard.
    camera_->StartBallHandling(guard_.Guard([this] {
                                   stateData_->gameplayStates = GameplayStates::BALL_POSITIONING;
                                   trajectory_->SetActive(true);
                                   window_->SetBallRotatorActive(true, false);
                                   if (eventBus) eventBus->Fire(std::make_shared<GameUpdateTrajectoryEvent>());
                               }),
                               false);
}

}  // namespace Game
