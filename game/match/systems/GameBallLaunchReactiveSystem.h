#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class CharacterControllerBase;
class GameMainCameraController;
class GameplayStateData;
class GameBallTrajectoryController;
class GameplayConfigsProviderService;
struct GameplayReleaseData;

// Sends the released ball down the aiming path, after the aiming path has taken the release's
// precision (this system runs after the path's own). With bowlers in the match the thrower's
// bowler shows, steps to the ball's line and swings, and the ball leaves at the swing's release
// moment; without them it leaves at once, in the pass of its release.
class GameBallLaunchReactiveSystem final : public MatchReactiveSystem<GameThrowEndedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // The release speed of a power factor (clamped to 0..1) between the configuration's least
    // and greatest speed multipliers.
    static float ReleaseSpeed(float powerFactor, const glm::vec2& speedRange);

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayReleaseData> release_;
    std::shared_ptr<BowlingBallsController> balls_;
    std::shared_ptr<GameBallTrajectoryController> trajectory_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<CharacterControllerBase> characters_;
    std::shared_ptr<GameMainCameraController> camera_;
};

}  // namespace Game
