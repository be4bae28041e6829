#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The special offers module, its interface, its node and its records.
void RegisterBackendSpecialOffersTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
