#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The trophy road module, its interface and its records. After the matchmaking module.
void RegisterBackendTrophyRoadTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
