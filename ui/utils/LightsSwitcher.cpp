/*
 * Rewinds each assigned particle system and then plays or stops it, child systems included; empty
 * entries in the list are skipped.
 */
#include "ui/utils/LightsSwitcher.h"

namespace Halvoran::UI::Utils {

void LightsSwitcher::TurnOn() {
    for (const auto& system : particles) {
        if (!system) continue;
        system->SetTime(0.0F);
        system->Play(true);
    }
}

void LightsSwitcher::TurnOff() {
    for (const auto& system : particles) {
        if (!system) continue;
        system->SetTime(0.0F);
        system->Stop(true, ::Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

}  // namespace Halvoran::UI::Utils
