#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The free rewards module, its interface and its records.
void RegisterBackendFreeRewardsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
