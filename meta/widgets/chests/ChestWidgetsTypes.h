#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The chest info bubble.
void RegisterChestWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
