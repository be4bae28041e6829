#include "game/match/systems/GameBallHitPinReactiveSystem.h"

#include <glm/geometric.hpp>

#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/effects/GameplayEffectsController.h"

namespace Game {

void GameBallHitPinReactiveSystem::Initialize() {
    camera_ = FromMatch<GameMainCameraController>();
    shakes_ = FromMatch<CameraShakeConfigProviderService>();
    effects_ = FromMatch<GameplayEffectsController>();
    haptics_ = FromMatch<HapticsControllerService>();
}

void GameBallHitPinReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const auto& hit = *events.back();
    const float speed = glm::length(hit.velocity);
    if (effects_) effects_->PlayStrParticle(speed, hit.hitPos);
    if (camera_ && shakes_ && shakes_->Config() && hit.ball)
        if (const auto shake = shakes_->Config()->GetBallHitShakeData(hit.ball->type, speed))
            camera_->ShakeParent(shake->duration, shake->strength);
    if (haptics_) haptics_->PlayHapticPreset(HapticsControllerService::HapticPreset::SoftImpact);
}

}  // namespace Game
