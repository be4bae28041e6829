/*
 * Creates the controller class that belongs to an ad unit and hands it the service accessor.
 */
#include "ads/crosspromo/AdUnitControllerFactory.h"

#include <utility>

#include "ads/crosspromo/BannerController.h"
#include "ads/crosspromo/EmbeddedSquareController.h"
#include "ads/crosspromo/InterstitialController.h"
#include "ads/crosspromo/RewardedController.h"

namespace Halvoran::CrossPromo {

// One case runs per call, so service is moved at most once. A value outside the enum matches no
// case and gives null, which the caller has to test for.
std::shared_ptr<IAdUnitController> CreateAdUnitController(AdUnit adUnit, CrossPromoServiceAccess service) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return std::make_shared<EmbeddedSquareController>(std::move(service));
        case AdUnit::Banner: return std::make_shared<BannerController>(std::move(service));
        case AdUnit::Interstitial: return std::make_shared<InterstitialController>(std::move(service));
        case AdUnit::Rewarded: return std::make_shared<RewardedController>(std::move(service));
    }
    return nullptr;
}

}  // namespace Halvoran::CrossPromo
