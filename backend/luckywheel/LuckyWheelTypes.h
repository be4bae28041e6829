#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::GameBackend {

// The lucky wheel module, its interface, node "PlayFabLuckyWheelConfig" and its records.
void RegisterBackendLuckyWheelTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::GameBackend
