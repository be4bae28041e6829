#pragma once

#include <memory>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/CrossPromoServiceAccess.h"
#include "ads/crosspromo/IAdUnitController.h"

namespace Halvoran::CrossPromo {

// The controller of a unit, as the service's environment makes them: EmbeddedSquareController,
// BannerController, InterstitialController, RewardedController; null for a value outside AdUnit.
std::shared_ptr<IAdUnitController> CreateAdUnitController(AdUnit adUnit,
                                                          CrossPromoServiceAccess service = RunningCrossPromoService());

}  // namespace Halvoran::CrossPromo
