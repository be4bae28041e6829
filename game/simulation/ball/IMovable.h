#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game {

// Something the finger can pick up, drag and let go. Deltas are in fractions of the screen;
// worldPos is the finger's point on the object's drag surface.
class IMovable {
public:
    virtual ~IMovable() = default;
    virtual void OnPickUp() = 0;
    virtual void OnRelease() = 0;
    virtual void OnMove(const glm::vec2& screenDelta, const glm::vec2& screenDeltaSum, const glm::vec3& worldPos) = 0;
    virtual void OnHighlight() = 0;
};

}  // namespace Game
