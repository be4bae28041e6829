#pragma once

#include <string>

#include <glm/glm.hpp>

namespace Engine::UI {

// A picture by its asset name and its size in pixels. Headless there are no pixels behind it:
// the canvas painter draws a placeholder that shows the name.
struct SpriteReference {
    std::string name;
    glm::vec2 size{0.0f};

    // A reference without a name stands for no picture.
    bool IsSet() const { return !name.empty(); }

    friend bool operator==(const SpriteReference&, const SpriteReference&) = default;
};

}  // namespace Engine::UI
