#include "game/match/systems/GameBallHitPinReactiveSystem.h"

#include <glm/geometric.hpp>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/match/systems/ThrowPhaseHud.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/pins/PinBase.h"

namespace Game {

namespace {

constexpr const char* PinHitsSound = "pin_hits";
// The clip's first hundredths are silence.
constexpr float PinHitsSoundStart = 0.03F;
// The focus kick: sideways speed along the ball's line, the lift, and the spin.
constexpr float FocusKickSpeed = 3.9F;
constexpr float FocusKickLift = 1.638F;
constexpr float FocusKickSpin = 45.0F;

}  // namespace

void GameBallHitPinReactiveSystem::Initialize() {
    camera_ = FromMatch<GameMainCameraController>();
    shakes_ = FromMatch<CameraShakeConfigProviderService>();
    effects_ = FromMatch<GameplayEffectsController>();
    haptics_ = FromMatch<HapticsControllerService>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    audio_ = FromMatch<Halvoran::Audio::IAudioService>();
}

void GameBallHitPinReactiveSystem::KickFocusedPin(const GameBallHitPinEvent& hit) const {
    if (!hit.ball || !hit.hitPin) return;
    const auto* parameters = BallParametersOf(configs_.get(), hit.ball->type);
    if (!parameters || !parameters->canFocus) return;
    hit.hitPin->ResetRb();
    glm::vec3 line = hit.hitPin->GetStandingPos() - hit.ball->PrePhysicsStepPos();
    line.y = 0.0F;
    const float length = glm::length(line);
    line = length > 0.00001F ? line / length : glm::vec3(0.0F);
    hit.hitPin->AddVelocity({FocusKickSpeed * line.x, FocusKickLift, FocusKickSpeed * line.z});
    hit.hitPin->AddTorque({FocusKickSpin * line.x, 0.0F, FocusKickSpin * line.z});
}

void GameBallHitPinReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const auto& hit = *events.back();
    const float speed = glm::length(hit.velocity);
    KickFocusedPin(hit);
    if (audio_) {
        Halvoran::Audio::SoundPlayOptions options;
        options.startTime = PinHitsSoundStart;
        audio_->Play(PinHitsSound, options);
    }
    if (effects_) effects_->PlayStrParticle(speed, hit.hitPos);
    if (camera_ && shakes_ && shakes_->Config() && hit.ball)
        if (const auto shake = shakes_->Config()->GetBallHitShakeData(hit.ball->type, speed))
            camera_->ShakeParent(shake->duration, shake->strength);
    if (haptics_) haptics_->PlayHapticPreset(HapticsControllerService::HapticPreset::SoftImpact);
}

}  // namespace Game
