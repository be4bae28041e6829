#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The small nodes and records the application's utility services read: the windows of each
// transition and fonts by language.
void RegisterUtilityConfigTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
