#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The user-data and player-profile modules, their interfaces and records. After the currency,
// inventory, matchmaking and league modules, which the profile reads.
void RegisterBackendUserDataTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
