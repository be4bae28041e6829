/*
 * Switches, scales and moves the visuals that accompany a thrown ball by walking the lists filled
 * on its template; an empty slot in a list is skipped, so a template may leave some unset.
 */
#include "game/simulation/ball/ThrowableEffectController.h"

#include "platform/engine/Transform.h"

namespace Game {

namespace {

void ShowAll(const std::vector<::Engine::Ref<::Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

void PlayAll(const std::vector<::Engine::Ref<::Engine::ParticleSystem>>& systems, bool play) {
    for (const auto& system : systems) {
        if (!system) continue;
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

}  // namespace

void ThrowableEffectController::SetTrailActive(bool active) {
    for (const auto& trail : trails) {
        if (trail) trail->SetEnabled(active);
    }
    ShowAll(trailsObj, active);
}

void ThrowableEffectController::SetParticlesActive(bool active) {
    PlayAll(particles, active);
    ShowAll(particlesObj, active);
}

void ThrowableEffectController::SetConstantParticleEffectsActive(bool active) { PlayAll(constantParticles, active); }

// The scale is set, not multiplied: two calls with 2 leave the systems at 2, and 1 brings them
// back to unit size. Trails and the other particles are not touched.
void ThrowableEffectController::SetEffectScale(float scale) {
    for (const auto& system : constantParticles) {
        if (system) system->GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

void ThrowableEffectController::UpdatePos(const glm::vec3& pos) { GetTransform().SetPosition(pos); }

}  // namespace Game
