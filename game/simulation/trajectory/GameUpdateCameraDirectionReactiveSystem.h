#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

class BowlingBallsController;
class GameMainCameraController;
class GameplayBallsConfig;

// Turns and tilts the main camera's rig with the aim angle of the last change of a pass; a ball
// that aims at a pin leaves the rig as it stands.
class GameUpdateCameraDirectionReactiveSystem final : public Dalvo::ReactiveSystem<GameUpdateCameraDirectionEvent>,
                                                      public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<GameUpdateCameraDirectionEvent>::Execute;

    GameUpdateCameraDirectionReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                            Dalvo::DIContext diContext);

    void Initialize() override;
    void UpdateCam(float delta);

    // The camera from the context or the global one, where the start-up registers it.
    std::shared_ptr<GameMainCameraController> cameraController;
    std::shared_ptr<BowlingBallsController> ballsController;
    Dalvo::IDIContainer* diContainer;
    Dalvo::DIContext diContext;
    std::shared_ptr<GameplayBallsConfig> ballConfig;

protected:
    void Execute(Events& events) override;
};

}  // namespace Game
