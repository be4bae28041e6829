#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The store module, its interface and its records. After the currency module; before the modules
// that read the catalogue.
void RegisterBackendStoreTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
