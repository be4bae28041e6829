/*
 * Starts a particle system when the curve value leaves zero, treating forward and reversed windows
 * alike. Step decides when to fire, PlayEffect finds and starts the system, and hasPlayed_ keeps
 * later steps from restarting it.
 */
#include "ui/effects/PlayParticleEffector.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

bool PlayParticleEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::PlayParticleEffectorData>(std::move(data), "PlayParticleEffectorData");
    if (data_) return true;
    // Keeps data_ non-null for PlayEffect even though the assignment is reported as failed.
    data_ = std::make_shared<Internal::PlayParticleEffectorData>();
    return false;
}

void PlayParticleEffector::ProcessPlayForward(float t, bool) { Step(t); }

void PlayParticleEffector::ProcessPlayReversed(float t, bool) { Step(t); }

void PlayParticleEffector::Step(float t) {
    if (t <= Math::Epsilon)
        hasPlayed_ = false;
    else if (!hasPlayed_)
        PlayEffect();
}

void PlayParticleEffector::PlayEffect() {
    // A definition without the slot names no object either.
    auto object = data_->objectValues.empty() ? ::Engine::Ref<::Engine::GameObject>{} : data_->ParticleSystemObject();
    if (!object) {
        Log::Error("Particle system object is null");
        // hasPlayed_ stays false, so each later step above zero tries again and logs again.
        return;
    }
    auto system = object->GetComponent<::Engine::ParticleSystem>();
    if (!system) {
        Log::Error("Particle system not found in object");
        return;
    }
    system->Play();
    // Remembered so that Reset stops the system that was started, even if the data names another
    // by then.
    particleSystem_ = system;
    hasPlayed_ = true;
}

void PlayParticleEffector::Reset() {
    if (particleSystem_) {
        particleSystem_->Stop();
        particleSystem_->Clear();
    }
    hasPlayed_ = false;
}

}  // namespace Halvoran::Effects
