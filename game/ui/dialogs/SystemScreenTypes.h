#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The loading screen, the waiting spinner, the no-connection screen and the maintenance and
// update screen with their views. After RegisterUiGameTypes's own types.
void RegisterSystemScreenTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
