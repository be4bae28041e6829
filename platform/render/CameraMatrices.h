#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Camera.h"

namespace Engine::Render {

// What a camera's drawing is placed by. The engine's world is left-handed and y-up with a camera
// looking along its +z; the view takes a world point into the camera's own axes (its scale takes
// no part), and the projection makes OpenGL's clip space of them with the camera's field of view
// (or orthographic size), aspect and clip planes, so that after the viewport's mapping a point
// lands on the pixel Camera::WorldToScreenPoint gives for it.
struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // The camera's position and its forward axis in the world.
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;

    static CameraMatrices Of(const Camera& camera);

    glm::mat4 ViewProjection() const { return projection * view; }
    // How far in front of the camera a world point is, along its forward axis.
    float Depth(const glm::vec3& worldPoint) const { return glm::dot(worldPoint - position, forward); }
};

}  // namespace Engine::Render
