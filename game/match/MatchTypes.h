#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The match area's types: the match HUD window, its view and the throw overlay's parts. After
// RegisterUiGameTypes and RegisterSimulationTypes.
void RegisterMatchTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
