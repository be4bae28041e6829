#pragma once

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace TestSupport {

// A pin's profile as a hull of rings: 0.381 m tall, widest 0.0605 at 0.114.
inline std::vector<glm::vec3> PinPoints() {
    const float rings[][2] = {{0.0f, 0.026f}, {0.114f, 0.0605f}, {0.24f, 0.023f}, {0.343f, 0.032f}, {0.381f, 0.01f}};
    std::vector<glm::vec3> points;
    for (const auto& ring : rings)
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            points.emplace_back(ring[1] * std::cos(angle), ring[0], ring[1] * std::sin(angle));
        }
    return points;
}

}  // namespace TestSupport
