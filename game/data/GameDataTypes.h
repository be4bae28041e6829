#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The game's data: its configuration nodes, the value types of its player data, and its data
// services with the save gate. Registered after the framework's, the data area's and the
// services area's types (the game's services start after theirs); calling it again changes
// nothing.
void RegisterGameDataTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
