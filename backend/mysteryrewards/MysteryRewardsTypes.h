#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The mystery-rewards module, its interface, its node and its records.
void RegisterBackendMysteryRewardsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
