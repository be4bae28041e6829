#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The backend service and its interface. Part of RegisterBackendTypes.
void RegisterBackendServiceTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
