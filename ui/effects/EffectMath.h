#pragma once

#include <limits>

namespace Halvoran::Effects {

struct Math {
    // The engine's smallest positive float: only equal range ends count as an empty range.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // Maps t from [baseMin, baseMax] to [targetMin, targetMax]. An empty base range is widened by
    // 0.001 so that a window of no length still flips from start to end.
    static float TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t,
                                 bool clampInput);
};

}  // namespace Halvoran::Effects
