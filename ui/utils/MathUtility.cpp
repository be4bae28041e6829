#include "ui/utils/MathUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Halvoran::UI::Utils {

namespace {

// Degrees per radian as the throw controls have always used it.
constexpr float RadiansToDegrees = 57.29578F;

// Equal within a millionth of the larger size, or within a few of the smallest floats.
bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6F * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0F);
    return std::abs(b - a) < tolerance;
}

}  // namespace

glm::vec2 MathUtility::RotatePoint(float angle, const glm::vec2& point, const glm::vec2& pivot) {
    const float radians = glm::radians(angle);
    const glm::vec2 offset = point - pivot;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return pivot + glm::vec2(cosine * offset.x - sine * offset.y, sine * offset.x + cosine * offset.y);
}

float MathUtility::CalculateAngleFromVectorDown(const glm::vec2& deltaVector) {
    if (Approximately(deltaVector.y, 0.0F)) return deltaVector.x > 0.0F ? 90.0F : -90.0F;
    const float sign = deltaVector.x >= 0.0F ? 1.0F : -1.0F;
    float angle = sign * std::atan(std::abs(deltaVector.x / deltaVector.y)) * RadiansToDegrees;
    if (deltaVector.y > 0.0F) {
        angle = 180.0F - angle;
        if (angle > 180.0F) angle -= 360.0F;
    }
    return angle;
}

}  // namespace Halvoran::UI::Utils
