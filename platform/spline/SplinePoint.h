#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Color.h"

namespace Engine {

// One control point of a spline. The curve passes through every position; size and colour are
// carried along it (the tube's width and tint), the normal gives the tube's up. The tangents are
// kept for the code that authors points; the Catmull-Rom curve takes its own from the
// neighbouring positions. A point made with only a position (and size) is zero in everything
// else, colour included.
struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 tangent2{0.0f};
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float size = 0.0f;

    SplinePoint() = default;
    explicit SplinePoint(const glm::vec3& at, float pointSize = 1.0f) : position(at), size(pointSize) {}

    friend bool operator==(const SplinePoint&, const SplinePoint&) = default;
};

// The curve at one percent: the position, the unit direction of travel (zero where the curve
// stands still), and the point values blended between the segment's two control points.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f};
    glm::vec3 normal{0.0f};
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float size = 0.0f;
    double percent = 0.0;
};

}  // namespace Engine
