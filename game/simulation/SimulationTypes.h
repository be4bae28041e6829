#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The bowling simulation's types, the engine's physics and spline components among them, so that
// templates (pins, the rack, arena scenes) can place them by type name.
void RegisterSimulationTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
