#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The meta-game's types: each folder's windows and components, in a fixed order. After the game
// window layer's (RegisterUiGameTypes).
void RegisterMetaTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
