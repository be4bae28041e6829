#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The services area's types: the analytics service and the purchase service. Registered after the
// backend's types and before the game's (its services start before the game's own); calling it
// again changes nothing.
void RegisterServicesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
