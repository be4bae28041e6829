#pragma once

#include <glm/glm.hpp>

namespace Halvoran::UI::Utils {

// Angle and range conversions of the throw controls; angles in degrees.
class MathUtility {
public:
    MathUtility() = delete;

    // The point turned counter-clockwise by the angle about the pivot.
    static glm::vec2 RotatePoint(float angle, const glm::vec2& point, const glm::vec2& pivot);
    // The signed angle of a vector from straight down, in (-180, 180]: 0 down, 90 toward +x,
    // 180 up. A vector without a y part counts as sideways: 90 toward +x, else -90.
    static float CalculateAngleFromVectorDown(const glm::vec2& deltaVector);
    // Maps [-1, 1] to [0, 1].
    static float Normalize(float value) { return value * 0.5F + 0.5F; }
    // Maps [0, 1] to [-1, 1].
    static float Unpack(float value) { return 2.0F * value - 1.0F; }
};

}  // namespace Halvoran::UI::Utils
