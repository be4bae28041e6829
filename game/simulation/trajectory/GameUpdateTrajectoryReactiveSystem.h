#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "platform/engine/Ref.h"

namespace Game {

class BallRotator;
class BowlingBallBase;
class BowlingBallsController;
class GameBallTrajectoryController;
class GameplayBallsConfig;
class GameplayStateData;
class GameplayTrajectoryConfig;
class IThrowAimSource;
struct TrajectoryData;

// Rebuilds the aiming path for the last request of a pass: the three-point path from the chosen
// ball's power, aim and hook, or a path given point for point; then the pull line.
class GameUpdateTrajectoryReactiveSystem final : public Dalvo::ReactiveSystem<GameUpdateTrajectoryEvent>,
                                                 public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<GameUpdateTrajectoryEvent>::Execute;

    GameUpdateTrajectoryReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                       Dalvo::DIContext diContext);

    // The match's records from the match context, the configuration from the provider.
    void Initialize() override;

    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameBallTrajectoryController> trajectoryController;
    std::shared_ptr<BowlingBallsController> ballsController;
    std::shared_ptr<GameplayTrajectoryConfig> gameplayTrajectory;
    std::shared_ptr<GameplayBallsConfig> ballsConfig;
    // The match HUD, through what the path reads of it.
    std::shared_ptr<IThrowAimSource> gameplayWindow;
    ::Engine::Ref<BallRotator> ballRotator;
    std::vector<glm::vec3> trajectory;

    void UpdateTrajectory(float precision, const GameUpdateTrajectoryEvent& event);
    void UpdateForcedTrajectory(const TrajectoryData& data, const std::vector<glm::vec3>& forcedPos);
    void UpdatePullTrajectory(const glm::vec3& start, const glm::vec3& end, float power);

protected:
    void Execute(Events& events) override;

private:
    void BuildThreePointTrajectory(const TrajectoryData& data, BowlingBallBase& ball, float precision);

    Dalvo::IDIContainer* diContainer_;
    Dalvo::DIContext diContext_;
};

}  // namespace Game
