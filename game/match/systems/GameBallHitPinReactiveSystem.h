#pragma once

#include <memory>

#include "game/match/systems/MatchReactiveSystem.h"
#include "game/simulation/events/SimulationEvents.h"

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class CameraShakeConfigProviderService;
class GameplayConfigsProviderService;
class GameMainCameraController;
class GameplayEffectsController;
class GameplayTutorialData;
class HapticsControllerService;
class PinsController;

// The ball's first pin contact of a throw: a focusing ball kicks the hit pin away from the ball's
// line, the hit's sound and particle by its speed, a camera shake by the ball's type and speed,
// and a soft knock on the device. One contact counts per pass. The tutorial's heavy pull scatters
// the whole rack, and a tutorial's focus kick always sends the pin the same way.
class GameBallHitPinReactiveSystem final : public MatchReactiveSystem<GameBallHitPinEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void KickFocusedPin(const GameBallHitPinEvent& hit) const;

    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<CameraShakeConfigProviderService> shakes_;
    std::shared_ptr<GameplayEffectsController> effects_;
    std::shared_ptr<HapticsControllerService> haptics_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<PinsController> pins_;
};

}  // namespace Game
