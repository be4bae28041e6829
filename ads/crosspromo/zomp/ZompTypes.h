#pragma once

#include "ads/crosspromo/CrossPromoFactories.h"
#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::CrossPromo::Zomp {

inline constexpr const char* ZompWaterfallSourceTypeName = "Halvoran.CrossPromo.Zomp.ZompWaterfallSource";
inline constexpr const char* ZompImpressionTargetTypeName = "Halvoran.CrossPromo.Zomp.ZompImpressionTarget";

// Node "CrossPromo.Zomp" and the service's JSON records.
void RegisterZompTypes(Reflection::TypeRegistry& registry);
// The queue connector as a waterfall source and the Zomp impression target, made with their
// environments of the running game.
void AddZompClasses(CrossPromoFactories& factories);

}  // namespace Halvoran::CrossPromo::Zomp
