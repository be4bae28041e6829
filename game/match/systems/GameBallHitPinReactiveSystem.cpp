#include "game/match/systems/GameBallHitPinReactiveSystem.h"

#include <glm/geometric.hpp>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/systems/ThrowPhaseHud.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/effects/GameplayEffectsController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

namespace {

constexpr const char* PinHitsSound = "pin_hits";
// The clip's first hundredths are silence.
constexpr float PinHitsSoundStart = 0.03F;
// The focus kick: sideways speed along the ball's line, the lift, and the spin.
constexpr float FocusKickSpeed = 3.9F;
constexpr float FocusKickLift = 1.638F;
constexpr float FocusKickSpin = 45.0F;
// In a tutorial the kicked pin always takes the same way out of the rack.
constexpr glm::vec3 TutorialFocusKickVelocity{FocusKickSpeed * -0.94421005F, 1.0310773F, FocusKickSpeed * 0.1963957F};
// The push that scatters the rack on the tutorial's heavy pull, so that it strikes. The arc is left
// to its path: its step shows the split the path leaves, which the push would clear away.
constexpr int TutorialScatterForce = 60;

}  // namespace

void GameBallHitPinReactiveSystem::Initialize() {
    camera_ = FromMatch<GameMainCameraController>();
    shakes_ = FromMatch<CameraShakeConfigProviderService>();
    effects_ = FromMatch<GameplayEffectsController>();
    haptics_ = FromMatch<HapticsControllerService>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    audio_ = FromMatch<Halvoran::Audio::IAudioService>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    pins_ = FromMatch<PinsController>();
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
    const bool tutorial = tutorialData_ && tutorialData_->IsTutorial;
    hit.hitPin->AddVelocity(tutorial ? TutorialFocusKickVelocity
                                     : glm::vec3(FocusKickSpeed * line.x, FocusKickLift, FocusKickSpeed * line.z));
    hit.hitPin->AddTorque({FocusKickSpin * line.x, 0.0F, FocusKickSpin * line.z});
}

void GameBallHitPinReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const auto& hit = *events.back();
    const float speed = glm::length(hit.velocity);
    if (pins_ && tutorialData_ && tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPull))
        pins_->AddDirectionForceToAllPins(hit.hitPos, TutorialScatterForce);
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
