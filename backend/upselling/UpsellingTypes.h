#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The upselling offer module, its interface, node "PlayFabUpsellingConfig" and its records.
void RegisterBackendUpsellingTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
