#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The gameplay configuration records and nodes, in the order the configuration reads them.
void RegisterGameplayConfigTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
