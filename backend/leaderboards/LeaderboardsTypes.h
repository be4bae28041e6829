#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The leaderboards module, its interface and its records. After RegisterBackendTypes.
void RegisterBackendLeaderboardsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
