#pragma once

#include <memory>

#include "game/match/systems/MatchReactiveSystem.h"
#include "game/simulation/events/SimulationEvents.h"

namespace Game {

class CameraShakeConfigProviderService;
class GameMainCameraController;
class GameplayEffectsController;
class HapticsControllerService;

// The ball's first pin contact of a throw: the hit's particle by its speed, a camera shake by the
// ball's type and speed, and a soft knock on the device. One contact counts per pass.
class GameBallHitPinReactiveSystem final : public MatchReactiveSystem<GameBallHitPinEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<CameraShakeConfigProviderService> shakes_;
    std::shared_ptr<GameplayEffectsController> effects_;
    std::shared_ptr<HapticsControllerService> haptics_;
};

}  // namespace Game
