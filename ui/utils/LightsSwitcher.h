#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"

namespace Halvoran::UI::Utils {

// Switches a set of particle effects on and off together.
class LightsSwitcher : public ::Engine::Behaviour {
public:
    std::vector<::Engine::Ref<::Engine::ParticleSystem>> particles;

    HALVORAN_FIELDS(LightsSwitcher) { HALVORAN_FIELD(particles); }

    // Each system from its start again, with its children.
    void TurnOn();
    // Each system stopped with its children, its live particles cleared.
    void TurnOff();
};

}  // namespace Halvoran::UI::Utils
