#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The league module, its interface, node "PlayFabLeagueConfig" and its records. After
// RegisterBackendTypes and the leaderboards' records.
void RegisterBackendLeagueTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
