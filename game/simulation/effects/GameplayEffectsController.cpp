/*
 * Picks and plays the particle bursts for pin hits. PlayStrParticle starts from a random burst and
 * replaces it when a speed band and its list entry match, then moves the burst to the hit point
 * before playing it.
 */
#include "game/simulation/effects/GameplayEffectsController.h"

#include <cstddef>

#include "framework/logging/Log.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Game {

void GameplayEffectsController::PlayStrParticle(float velocityMag, const glm::vec3& spawnPos) {
    ::Engine::Ref<::Engine::ParticleSystem> effect = GetRandomParticle();
    // The count checks guard short lists: with a single burst, a hit at 7.0 matches no branch and
    // keeps the random pick. A speed of exactly 5.5 belongs to the middle band.
    const std::size_t count = ballHitPinEffects.size();
    // A hit at exactly the strong speed keeps the random burst: neither band claims it.
    if (velocityMag < MediumHitSpeed && count > 0)
        effect = ballHitPinEffects[0];
    else if (velocityMag < StrongHitSpeed && count > 1)
        effect = ballHitPinEffects[1];
    else if (velocityMag > StrongHitSpeed && count > 2)
        effect = ballHitPinEffects[2];
    if (!effect) return;
    effect->GetGameObject().GetTransform().SetPosition(spawnPos + pinHitOffset);
    effect->Play();
}

void GameplayEffectsController::ReportMissingThrowableEffect(int type) {
    Halvoran::Log::Error("No effects for type: " + BowlingBallTypeName(static_cast<BowlingBallType>(type)));
}

::Engine::Ref<::Engine::ParticleSystem> GameplayEffectsController::GetRandomParticle() const {
    if (ballHitPinEffects.empty()) return {};
    return ballHitPinEffects[static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(ballHitPinEffects.size())))];
}

// Plays the burst wherever it currently stands, without moving it.
void GameplayEffectsController::PlayRandomParticle() {
    if (auto effect = GetRandomParticle()) effect->Play();
}

}  // namespace Game
