#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Ref.h"
#include "ui/effects/Effector.h"
#include "ui/effects/TransformationsController.h"

namespace Halvoran::Effects {

// An effector that moves, scales or rotates its object through the object's transformations
// controller, under the id it registered with; it never writes the transform itself.
class TransformEffector : public Effector {
public:
    // 0 until the effector has registered with its controller.
    int TransformationId() const { return transformationId_; }

    // The object's controller, added and initialized when the object has none yet; the first
    // call registers this effector with it.
    Internal::TransformationsController& Transform();

    // Euler angles in degrees to a rotation the engine's way: about z, then x, then y.
    static glm::quat EulerRotation(const glm::vec3& degrees);
    // Normalized interpolation along the shorter arc, the factor clamped to [0, 1].
    static glm::quat Lerp(const glm::quat& from, const glm::quat& to, float t);

protected:
    TransformEffector() = default;

private:
    int transformationId_ = 0;
    ::Engine::Ref<Internal::TransformationsController> effectorTransform_;
};

}  // namespace Halvoran::Effects
