#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class CharacterControllerBase;
class GameBallTrajectoryController;
class GameplayStateData;
class GameplayWindow;

// The turn's first phase, once the arena's intro has landed: the balls go to the side that throws
// now and back to their stands, the thrower's bowler steps out of sight, and the thrower chooses a
// ball, with the aiming path, the aim control and the gauge away.
class GameStartTurnSystem final : public MatchReactiveSystem<GameArenaIntroCompletedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<CharacterControllerBase> characters_;
};

}  // namespace Game
