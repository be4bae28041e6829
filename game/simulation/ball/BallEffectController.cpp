/*
 * Drives the particles, trail and shadow from values that the caller pushes in; nothing here runs
 * on its own each frame. Init has to come first, as it stores the trail effect and collects the
 * particle systems that CheckParticle tunes. Each template reference may be unset, and the calls
 * that need it then skip that part.
 */
#include "game/simulation/ball/BallEffectController.h"

#include <algorithm>
#include <utility>

#include "game/simulation/ball/ThrowableEffectController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"

namespace Game {

int BallEffectController::FresnelColor() {
    static const int id = ::Engine::Shader::PropertyToID(FresnelColorProperty);
    return id;
}

void BallEffectController::Init(::Engine::Ref<ThrowableEffectController> effect, float scale) {
    throwableEffect = std::move(effect);
    effectScale = scale;
    // Acts on the effect stored just above, so the order matters.
    SetAllEffectsActive(false);
    // Cleared even when there are no power particles, so that no systems from an earlier Init stay
    // in the list.
    powerMains.clear();
    if (powerParticles) powerMains = powerParticles->GetGameObject().GetComponentsInChildren<::Engine::ParticleSystem>(true);
}

void BallEffectController::SetAllEffectsActive(bool active) {
    if (!throwableEffect) return;
    throwableEffect->SetTrailActive(active);
    throwableEffect->SetParticlesActive(active);
    throwableEffect->SetConstantParticleEffectsActive(active);
}

void BallEffectController::SetTrailEffectActive(bool active) {
    if (throwableEffect) throwableEffect->SetTrailActive(active);
}

void BallEffectController::SetParticleEffectsActive(bool active) {
    if (throwableEffect) throwableEffect->SetParticlesActive(active);
}

void BallEffectController::SetConstantParticleEffectsActive(bool active) {
    if (throwableEffect) throwableEffect->SetConstantParticleEffectsActive(active);
}

void BallEffectController::SetEffectScale(float t) {
    if (throwableEffect) throwableEffect->SetEffectScale(t);
}

void BallEffectController::ActivateEffectsFollow(bool follow) {
    // Once the trail has followed the model it keeps doing so; only the scale depends on
    // `follow`.
    effectsFollowTarget_ = true;
    if (follow && throwableEffect) throwableEffect->SetEffectScale(effectScale);
}

void BallEffectController::UpdatePos(const glm::vec3& modelPosition, const glm::vec3& trPos) {
    // The trail sits at trPos until the first ActivateEffectsFollow; the two particle systems are
    // placed at the model from the start.
    if (throwableEffect) throwableEffect->UpdatePos(effectsFollowTarget_ ? modelPosition : trPos);
    if (powerParticles) powerParticles->GetTransform().SetPosition(modelPosition);
    if (perfectParticles) perfectParticles->GetTransform().SetPosition(modelPosition);
}

void BallEffectController::CheckParticle(float powerFactor) {
    // The latch plays the burst once per crossing: with a threshold of 0.969, powers of 0.98 and
    // then 0.99 play it once, and a drop to 0.9 arms it again. A power equal to the threshold
    // changes nothing.
    if (!perfectAchieved && powerFactor > perfectThreshold) {
        if (perfectParticles) perfectParticles->Play();
        perfectAchieved = true;
    }
    if (perfectAchieved && powerFactor < perfectThreshold) perfectAchieved = false;

    if (!powerParticles) return;
    // Starts above the minimum and stops below it; at exactly the minimum the particles stay as
    // they are.
    if (powerFactor > minimumPowerThreshold && !powerParticles->IsPlaying()) powerParticles->Play();
    if (!powerParticles->IsPlaying()) return;
    if (powerFactor < minimumPowerThreshold) {
        powerParticles->Stop();
        return;
    }

    const ::Engine::Color color = powerParticlesColors.Evaluate(powerFactor);
    // Only size and speed use the clamped power; the gradient above gets the raw value. For a size
    // range of 0.2 to 0.6, a power of 0.5 gives 0.4.
    const float p = std::clamp(powerFactor, 0.0F, 1.0F);
    const float size = powerParticleSizeMinMax.x + p * (powerParticleSizeMinMax.y - powerParticleSizeMinMax.x);
    const float speed = powerParticleSpeedMinMax.x + p * (powerParticleSpeedMinMax.y - powerParticleSpeedMinMax.x);
    for (const auto& main : powerMains) {
        if (!main) continue;
        // The system keeps its own alpha, so the gradient changes only the hue and brightness.
        main->SetStartColor({color.r, color.g, color.b, main->StartColor().a});
        // Systems with separate start sizes per axis keep them, as a single size would not fit
        // them.
        if (!main->StartSize3D()) main->SetStartSize(size);
        main->SetSimulationSpeed(speed);
    }
}

void BallEffectController::RecalculateShadowScale(float t) {
    if (!shadowModel) return;
    // A scale range of 1 to 2 gives 1.25 at t = 0.25; t outside 0 to 1 stops at the nearer end.
    const float s = shadowScaleMinMax.x + std::clamp(t, 0.0F, 1.0F) * (shadowScaleMinMax.y - shadowScaleMinMax.x);
    shadowModel->GetTransform().SetLocalScale(glm::vec3(s));
}

void BallEffectController::RecalculateShadowColor(float t) {
    if (!shadowModel) return;
    if (const auto material = shadowModel->GetMaterial()) material->SetColor(FresnelColor(), shadowGradient.Evaluate(t));
}

}  // namespace Game
