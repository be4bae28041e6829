/*
 * Keeps a box as centre and half sizes and derives its corners from them on demand.
 */
#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned box by its centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    friend bool operator==(const Bounds&, const Bounds&) = default;

    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }

    // Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1). With min above
    // max on an axis the extent turns negative and Contains is false for any point.
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    // Faces count as inside.
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 lo = Min();
        const glm::vec3 hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
};

}  // namespace Engine
