#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Assets {

// The assets service and its records. Part of the framework's registration; calling it again
// changes nothing.
void RegisterAssetsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Assets
