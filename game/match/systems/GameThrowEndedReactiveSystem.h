#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class GameBallTrajectoryController;
class GameplayScoreAnnouncerService;
class GameplayStateData;
class GameplayWindow;
struct GameplayReleaseData;

// The release: the turn's ball is animating, the release is recorded with the gauge's precision
// and its rating, and the aiming path, the aim control, the gauge and the balls' input go. The
// last release of a pass counts; GameBallLaunchReactiveSystem then sends the ball off.
class GameThrowEndedReactiveSystem final : public MatchReactiveSystem<GameThrowEndedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayReleaseData> release_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayWindow> window_;
    // Without it a release is rated a miss.
    std::shared_ptr<GameplayScoreAnnouncerService> announcer_;
};

}  // namespace Game
