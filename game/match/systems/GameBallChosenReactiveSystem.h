#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class GameBallTrajectoryController;
class GameMainCameraController;
class GameplayStateData;
class GameplayWindow;

// The ball choice of a turn: a newly chosen ball rolls to the throw spot and the camera follows
// it to the thrower, after which the ball is positioned with the aiming path and the aim control
// on; picking the chosen ball again only returns to positioning. Before the turn's choosing a
// choice is ignored. The last choice of a pass counts.
class GameBallChosenReactiveSystem final : public MatchReactiveSystem<GameBallChosenEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // The match data, the balls, the camera, the aiming path and the HUD from the match context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void OnChosen(int ballIndex);

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayWindow> window_;
    // The camera's hand-over may end after the match has let the system go.
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
