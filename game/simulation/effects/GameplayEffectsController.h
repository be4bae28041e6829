#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"

namespace Game {

// A trail effect of the thrown ball (game/simulation/ball). The ball includes this folder, so this
// folder never includes the ball's: what it asks of a trail is compiled where the trail is known.
class ThrowableEffectController;

// The match's scene effects: the bursts played where the ball meets the pins, chosen by how
// hard it hit, and the trail effects the balls take, one per ball type and rarity. Loaded once
// per match and reached through the match context.
class GameplayEffectsController : public ::Engine::Behaviour {
public:
    // Below this hit speed the lightest burst plays.
    static constexpr float MediumHitSpeed = 5.5F;
    // Above this hit speed the strongest burst plays.
    static constexpr float StrongHitSpeed = 8.0F;

    // Set on the template: at least three, lightest first.
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> ballHitPinEffects;
    // Added to the hit point, so the burst is not buried in the pin.
    glm::vec3 pinHitOffset{0.0F};
    // Set on the template: one per ball type and rarity.
    std::vector<::Engine::Ref<ThrowableEffectController>> throwableEffects;

    HALVORAN_FIELDS(GameplayEffectsController) {
        HALVORAN_FIELD(ballHitPinEffects);
        HALVORAN_FIELD(pinHitOffset);
        HALVORAN_FIELD(throwableEffects);
    }

    // Nothing to prepare: everything is set on the template.
    void Initialize() {}
    // Plays the burst that fits the hit speed at the hit point (plus the offset).
    void PlayStrParticle(float velocityMag, const glm::vec3& spawnPos);
    // The first trail effect of that type and rarity; none (logged) when there is no such one.
    // A template only so that it is compiled where the trail's class is complete (see above);
    // callers never name Effect.
    template <typename Effect = ThrowableEffectController>
    ::Engine::Ref<Effect> GetThrowableEffect(int type, int rarity) const {
        for (const ::Engine::Ref<Effect>& effect : throwableEffects)
            if (effect && static_cast<int>(effect->type) == type && effect->rarity == rarity) return effect;
        ReportMissingThrowableEffect(type);
        return {};
    }
    // Any of the bursts, drawn uniformly; none when there are none.
    ::Engine::Ref<::Engine::ParticleSystem> GetRandomParticle() const;
    void PlayRandomParticle();

private:
    static void ReportMissingThrowableEffect(int type);
};

}  // namespace Game
