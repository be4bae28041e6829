#include "ui/utils/TransformExtensions.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "ui/effects/TransformEffector.h"

namespace Halvoran::UI::Utils {

namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0F);
    if (wrapped < 0.0F) wrapped += 360.0F;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    return wrapped >= 360.0F ? 0.0F : wrapped;
}

}  // namespace

bool TransformExtensions::ComparePosition(const glm::vec3& pos, const glm::vec3& refPos, float comp) {
    return glm::distance(pos, refPos) > comp;
}

bool TransformExtensions::ComparePosition(const ::Engine::Transform& transform, const glm::vec3& refPos, float comp) {
    return ComparePosition(transform.Position(), refPos, comp);
}

bool TransformExtensions::CompareRotation(const glm::vec3& rot, const glm::vec3& refRot, float comp) {
    const glm::quat a = Effects::TransformEffector::EulerRotation(rot);
    const glm::quat b = Effects::TransformEffector::EulerRotation(refRot);
    const float p = std::min(std::abs(glm::dot(a, b)), 1.0F);
    const float angle = p > 0.999999F ? 0.0F : glm::degrees(2.0F * std::acos(p));
    return angle > comp;
}

bool TransformExtensions::CompareRotation(const ::Engine::Transform& transform, const glm::vec3& refRot, float comp) {
    return CompareRotation(EulerAngles(transform.Rotation()), refRot, comp);
}

glm::vec3 TransformExtensions::EulerAngles(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0F, 1.0F);
    const float x = std::asin(sinX);
    float y = 0.0F;
    float z = 0.0F;
    if (std::abs(sinX) < 0.9999999F) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis, so y takes it all.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace Halvoran::UI::Utils
