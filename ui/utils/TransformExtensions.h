#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace Halvoran::UI::Utils {

// Tolerance comparisons of positions and rotations: whether something moved or turned more
// than it may.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    // True when the position is farther than comp from refPos (exactly comp is not farther).
    static bool ComparePosition(const glm::vec3& pos, const glm::vec3& refPos, float comp);
    // The transform's world position.
    static bool ComparePosition(const ::Engine::Transform& transform, const glm::vec3& refPos, float comp);
    // True when the rotations, as Euler angles in degrees, differ by more than comp degrees.
    static bool CompareRotation(const glm::vec3& rot, const glm::vec3& refRot, float comp);
    // The transform's world rotation.
    static bool CompareRotation(const ::Engine::Transform& transform, const glm::vec3& refRot, float comp);

    // A rotation as the engine's Euler angles (about z, then x, then y), each in [0, 360).
    static glm::vec3 EulerAngles(const glm::quat& rotation);
};

}  // namespace Halvoran::UI::Utils
