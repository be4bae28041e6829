#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace Game {

class ThrowableEffectController;

// The ball's look while it is pulled and thrown: the power particles that grow with the pull,
// the burst at full power, the shadow's scale and colour, and where the trail effect of the
// side that throws sits. It never touches the ball's physics.
class BallEffectController : public ::Engine::Behaviour {
public:
    static constexpr const char* FresnelColorProperty = "_FresnelColor";
    // Shader property id of FresnelColorProperty, taken when the class is first used.
    static int FresnelColor();

    // Set on the template.
    ::Engine::Ref<::Engine::ParticleSystem> powerParticles;
    ::Engine::Gradient powerParticlesColors;
    glm::vec2 powerParticleSizeMinMax{0.0F, 1.0F};
    glm::vec2 powerParticleSpeedMinMax{1.0F, 1.0F};
    float minimumPowerThreshold = 0.0F;
    ::Engine::Ref<::Engine::ParticleSystem> perfectParticles;
    float perfectThreshold = 0.969F;
    ::Engine::Ref<::Engine::Renderer> shadowModel;
    ::Engine::Gradient shadowGradient;
    glm::vec2 shadowScaleMinMax{1.0F, 1.0F};

    HALVORAN_FIELDS(BallEffectController) {
        HALVORAN_FIELD(powerParticles);
        HALVORAN_FIELD(powerParticlesColors);
        HALVORAN_FIELD(powerParticleSizeMinMax);
        HALVORAN_FIELD(powerParticleSpeedMinMax);
        HALVORAN_FIELD(minimumPowerThreshold);
        HALVORAN_FIELD(perfectParticles);
        HALVORAN_FIELD(perfectThreshold);
        HALVORAN_FIELD(shadowModel);
        HALVORAN_FIELD(shadowGradient);
        HALVORAN_FIELD(shadowScaleMinMax);
    }

    // Given at Init.
    ::Engine::Ref<ThrowableEffectController> throwableEffect;
    float effectScale = 0.0F;
    // Run-time state.
    bool perfectAchieved = false;
    // Every system under powerParticles (itself included); their main settings are what the
    // power drives.
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> powerMains;

    // The side's trail effect (none is allowed: the trail calls then do nothing) and its base
    // scale; every effect goes off.
    void Init(::Engine::Ref<ThrowableEffectController> effect, float scale);
    void SetAllEffectsActive(bool active);
    void SetTrailEffectActive(bool active);
    void SetParticleEffectsActive(bool active);
    void SetConstantParticleEffectsActive(bool active);
    void SetEffectScale(float t);
    // From the first call on the trail follows the model; `follow` also puts the trail back to
    // its base scale.
    void ActivateEffectsFollow(bool follow);
    bool EffectsFollowTarget() const { return effectsFollowTarget_; }
    // Each physics step of a thrown ball (world positions).
    void UpdatePos(const glm::vec3& modelPosition, const glm::vec3& trPos);
    // On every power change, and with 0 on resets and releases.
    void CheckParticle(float powerFactor);
    void RecalculateShadowScale(float t);
    void RecalculateShadowColor(float t);

private:
    bool effectsFollowTarget_ = false;
};

}  // namespace Game
