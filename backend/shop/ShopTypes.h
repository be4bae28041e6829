#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The shop module, its interface and its records. After the currency and free-rewards modules.
void RegisterBackendShopTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
