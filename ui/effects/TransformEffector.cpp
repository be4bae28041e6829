/*
 * Gets the effector its object's controller on first use, keeps it with the id registered there,
 * and supplies the shared rotation math.
 */
#include "ui/effects/TransformEffector.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Halvoran::Effects {

Internal::TransformationsController& TransformEffector::Transform() {
    if (!effectorTransform_) {
        auto controller = GetGameObject().GetComponent<Internal::TransformationsController>();
        if (!controller) {
            controller = GetGameObject().AddComponent<Internal::TransformationsController>();
            // Initialize caches the object's resting pose, so it has to run before an effector
            // writes through the controller.
            controller->Initialize();
        }
        effectorTransform_ = controller;
        transformationId_ = controller->Register(*this);
    }
    return *effectorTransform_;
}

glm::quat TransformEffector::EulerRotation(const glm::vec3& degrees) { return ::Engine::EulerRotation(degrees); }

glm::quat TransformEffector::Lerp(const glm::quat& from, const glm::quat& to, float t) {
    const float factor = std::clamp(t, 0.0F, 1.0F);
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product takes the shorter arc.
    const glm::quat end = glm::dot(from, to) < 0.0F ? -to : to;
    // A blend of two different unit quaternions is shorter than 1, about 0.92 halfway through 90
    // degrees, so it is scaled back.
    return glm::normalize(from * (1.0F - factor) + end * factor);
}

}  // namespace Halvoran::Effects
