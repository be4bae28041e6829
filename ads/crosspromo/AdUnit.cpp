/*
 * Maps an ad unit to its fixed name; a value such as 7 matches no case and comes back as "7".
 */
#include "ads/crosspromo/AdUnit.h"

namespace Halvoran::CrossPromo {

std::string AdUnitName(AdUnit adUnit) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return "EmbeddedSquare";
        case AdUnit::Banner: return "Banner";
        case AdUnit::Interstitial: return "Interstitial";
        case AdUnit::Rewarded: return "Rewarded";
    }
    return std::to_string(static_cast<std::int32_t>(adUnit));
}

}  // namespace Halvoran::CrossPromo
