#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

inline constexpr const char* GameAssemblyName = "Assembly-CSharp";

// The game's types: its states, its data services and save gate, the per-frame systems' host, the game's
// configuration nodes and the value types of its player data. Registered after the framework's
// and the data area's types (the game's services start after theirs); calling it again changes
// nothing.
void RegisterGameTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
