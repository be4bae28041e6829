#pragma once

#include <functional>

#include "ads/crosspromo/CrossPromoService.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::CrossPromo {

// The cross-promotion service, its configuration node and unit settings. The service is made
// with the environment the function gives when the start-up engine creates it.
void RegisterCrossPromoTypes(Reflection::TypeRegistry& registry,
                             std::function<CrossPromoService::Environment()> environment);

}  // namespace Halvoran::CrossPromo
