#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The inventory module, its interface, its node and the catalogue records. After
// RegisterBackendTypes: the module starts after the backend service.
void RegisterBackendInventoryTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
