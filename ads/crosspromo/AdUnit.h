#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/EnumDescription.h"

namespace Halvoran::CrossPromo {

// The kinds of cross-promotion ad unit; the values are part of the configuration and logs.
enum class AdUnit : std::int32_t {
    EmbeddedSquare = 0,
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
};
HALVORAN_ENUM(AdUnit, EmbeddedSquare, Banner, Interstitial, Rewarded)

inline bool IsDefinedAdUnit(AdUnit adUnit) {
    const auto value = static_cast<std::int32_t>(adUnit);
    return value >= 0 && value <= 3;
}

// "EmbeddedSquare", "Banner", "Interstitial", "Rewarded"; the number as text for any other value.
std::string AdUnitName(AdUnit adUnit);

}  // namespace Halvoran::CrossPromo
