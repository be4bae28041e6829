#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The game modes and round rules records, in the order the configuration reads them.
void RegisterGameModesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
