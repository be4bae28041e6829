/*
 * Gives a lambda that looks the service up on each call, holding no instance.
 */
#include "ads/crosspromo/CrossPromoServiceAccess.h"

#include "ads/crosspromo/CrossPromoService.h"
#include "framework/Core.h"

namespace Halvoran::CrossPromo {

CrossPromoServiceAccess RunningCrossPromoService() {
    return [] { return Core::GetService<CrossPromoService>(); };
}

}  // namespace Halvoran::CrossPromo
