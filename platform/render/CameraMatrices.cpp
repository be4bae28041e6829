#include "platform/render/CameraMatrices.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace Engine::Render {

CameraMatrices CameraMatrices::Of(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    const glm::quat rotation = transform.Rotation();
    CameraMatrices matrices;
    matrices.position = transform.Position();
    matrices.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    matrices.orthographic = camera.Orthographic();
    glm::mat4 translation(1.0f);
    translation[3] = glm::vec4(-matrices.position, 1.0f);
    matrices.view = glm::mat4_cast(glm::inverse(rotation)) * translation;

    // The same half extents as the engine's viewport mapping: at distance 1 for a perspective
    // camera, in world units for an orthographic one.
    const float halfHeight = camera.Orthographic() ? camera.OrthographicSize()
                                                   : std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    const float nearPlane = camera.NearClipPlane();
    const float farPlane = camera.FarClipPlane();
    const float range = farPlane - nearPlane;
    glm::mat4 projection(0.0f);
    projection[0][0] = 1.0f / halfWidth;
    projection[1][1] = 1.0f / halfHeight;
    if (camera.Orthographic()) {
        projection[2][2] = 2.0f / range;
        projection[3][2] = -(farPlane + nearPlane) / range;
        projection[3][3] = 1.0f;
    } else {
        // w is the distance along the forward axis, which the engine divides by; the depth runs
        // from -1 at the near plane to 1 at the far one.
        projection[2][2] = (farPlane + nearPlane) / range;
        projection[3][2] = -2.0f * farPlane * nearPlane / range;
        projection[2][3] = 1.0f;
    }
    matrices.projection = projection;
    return matrices;
}

}  // namespace Engine::Render
