#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The backend's shared records whose fields extend another record's.
void RegisterBackendTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
