#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned rectangle by its lower-left corner and size, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside.
    bool Contains(const glm::vec2& point) const {
        return point.x >= XMin() && point.x <= XMax() && point.y >= YMin() && point.y <= YMax();
    }
};

}  // namespace Engine
