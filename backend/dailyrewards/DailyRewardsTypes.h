#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The daily rewards module, its interface, its node and its records.
void RegisterBackendDailyRewardsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
