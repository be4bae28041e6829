#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The locked panel of the lobby's pages.
void RegisterPageWidgetsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
