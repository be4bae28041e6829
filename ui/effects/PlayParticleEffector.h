#pragma once

#include <memory>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/Effector.h"

namespace Halvoran::Effects {

// Fires a particle system once each time its curve value rises above zero; a value back at
// zero, or Reset, arms it again.
class PlayParticleEffector final : public Effector {
public:
    PlayParticleEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    // Stops and clears the system it played, and arms it again.
    void Reset() override;

    void PlayEffect();
    bool HasPlayed() const { return hasPlayed_; }
    const std::shared_ptr<Internal::PlayParticleEffectorData>& Data() const { return data_; }

private:
    void Step(float t);

    std::shared_ptr<Internal::PlayParticleEffectorData> data_;
    bool hasPlayed_ = false;
    ::Engine::Ref<::Engine::ParticleSystem> particleSystem_;
};

}  // namespace Halvoran::Effects
