#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Backend {

// The concrete login controllers node "playFabAuth" names by type: the device-id controller and
// the Google Play Games controllers. Part of RegisterBackendLoginTypes.
void RegisterLoginControllerTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Backend
