#pragma once

#include "framework/reflection/TypeRegistry.h"
#include "game/simulation/SimulationTypes.h"
#include "ui/UiTypes.h"

namespace SimulationTests {

// The ball templates place the engine's renderers and particle systems, whose descriptions the
// UI kit registers, beside the simulation's own types.
inline void RegisterBallTestTypes(Halvoran::Reflection::TypeRegistry& registry) {
    Halvoran::UI::RegisterUiTypes(registry);
    Game::RegisterSimulationTypes(registry);
}

}  // namespace SimulationTests
