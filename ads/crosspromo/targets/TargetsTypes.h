#pragma once

#include "ads/crosspromo/CrossPromoFactories.h"

namespace Halvoran::CrossPromo {

// The impression target of tracking addresses and the two click targets.
void AddDefaultTargets(CrossPromoFactories& factories);

}  // namespace Halvoran::CrossPromo
