#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The chest info bubble and the glow under the chest opening's showcase card.
void RegisterChestWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
