#pragma once

#include <glm/glm.hpp>

// Small arithmetic that the parts of ScrollableList share.
namespace Halvoran::UI::Lists::ListMath {

// Positions and scales closer than this (squared) are the same: writing them again would only
// mark the canvas dirty.
inline constexpr float PositionTolerance = 1e-10f;

inline float DistanceSquared(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d);
}

// Rounds towards negative infinity: entry -1 of a grid lies in row -1, not row 0.
inline int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

}  // namespace Halvoran::UI::Lists::ListMath
