#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The game's application services that the screens, systems and loader steps share: the
// background music, the input block and the ping placeholder. Registered after the game's data
// types; calling it again changes nothing.
void RegisterGameServicesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
