#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The result window with its player panels, prize rows and round table.
void RegisterResultTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
