#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The chests module, its interface, its node and its records. After the free rewards module.
void RegisterBackendChestsTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
