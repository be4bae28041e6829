#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The score board, the result texts, the player panels with their timers and pin diagrams,
// and the tie-break notice.
void RegisterScoreBoardTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
