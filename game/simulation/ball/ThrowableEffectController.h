#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace Game {

// One trail effect of the thrown ball, for one ball type and rarity: its trails, the particles
// that come and go with it and the particles that run for as long as it is on. The match's
// effects controller holds one per type and rarity; the ball's effect controller drives the
// one chosen for the side that throws.
//
// A trail is drawn by a renderer; switching the renderer off hides the trail.
class ThrowableEffectController : public ::Engine::Behaviour {
public:
    // Set on the template.
    BowlingBallType type = BowlingBallType::HEAVY;
    int rarity = 0;
    std::vector<::Engine::Ref<::Engine::Renderer>> trails;
    std::vector<::Engine::Ref<::Engine::GameObject>> trailsObj;
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> particles;
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> constantParticles;
    std::vector<::Engine::Ref<::Engine::GameObject>> particlesObj;

    HALVORAN_FIELDS(ThrowableEffectController) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(rarity);
        HALVORAN_FIELD(trails);
        HALVORAN_FIELD(trailsObj);
        HALVORAN_FIELD(particles);
        HALVORAN_FIELD(constantParticles);
        HALVORAN_FIELD(particlesObj);
    }

    // Every trail renderer on or off, every trail object shown or hidden.
    void SetTrailActive(bool active);
    // Every particle system played or stopped, every particle object shown or hidden.
    void SetParticlesActive(bool active);
    // Every constant particle system played or stopped.
    void SetConstantParticleEffectsActive(bool active);
    // The local scale of every constant particle system, on all three axes.
    void SetEffectScale(float scale);
    // Moves the effect object (in world space).
    void UpdatePos(const glm::vec3& pos);
};

}  // namespace Game
