#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Game {

class CameraShakeConfigProviderService;
class GameMainCameraController;
class HapticsControllerService;

// The ball landing on the lane: the main camera shakes by the ball's type, and the device gives a
// knock as heavy as the ball. One landing counts per pass.
class GameBallGroundHitReactiveSystem final : public MatchReactiveSystem<GameBallGroundHitEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<CameraShakeConfigProviderService> shakes_;
    std::shared_ptr<HapticsControllerService> haptics_;
};

}  // namespace Game
