#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The engine's physics components and their records, so that templates (balls, pins, arena
// scenes) can place bodies, colliders and materials by type name.
void RegisterPhysicsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
