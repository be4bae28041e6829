#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The matchmaking module, its interface and its records. After RegisterBackendTypes: the module
// starts after the backend service.
void RegisterBackendMatchmakingTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
