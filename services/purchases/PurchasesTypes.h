#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::InAppPurchases {

// The purchase service's types: its enumerations and configuration nodes, and the service the
// framework starts.
void RegisterPurchasesTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::InAppPurchases
