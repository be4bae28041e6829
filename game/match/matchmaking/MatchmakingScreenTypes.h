#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The matchmaking screen's types: the match-entry service, the window with its view and the
// versus plates and rows. Called by RegisterMatchTypes.
void RegisterMatchmakingScreenTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
