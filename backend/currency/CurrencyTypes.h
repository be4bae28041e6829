#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The currency module, its interface and its records. After RegisterBackendTypes: the module
// starts after the backend service.
void RegisterBackendCurrencyTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
