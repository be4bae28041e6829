/*
 * Rescales a value linearly between two ranges: 5 in [0, 10] gives 150 in [100, 200].
 */
#include "ui/effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace Halvoran::Effects {

float Math::TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t,
                            bool clampInput) {
    if (std::abs(baseMin - baseMax) <= Epsilon) baseMax += 0.001F;
    // std::clamp needs its bounds in order, so a descending base range is sorted here.
    if (clampInput) t = std::clamp(t, std::min(baseMin, baseMax), std::max(baseMin, baseMax));
    return (targetMax - targetMin) * (t - baseMin) / (baseMax - baseMin) + targetMin;
}

}  // namespace Halvoran::Effects
