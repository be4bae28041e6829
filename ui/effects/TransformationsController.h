#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Halvoran::Effects {
class TransformEffector;
}

namespace Halvoran::Effects::Internal {

// Lets several transform effectors move, scale and rotate one object at once: each writes its
// own offset here under the id it registered with, and once per frame, after every update and
// routine, the offsets are composed with the object's rest values and written. Offsets compose
// in the order each effector first wrote that kind of value. One per object, added by the first
// transform effector that needs it.
class TransformationsController final : public ::Engine::Behaviour {
public:
    // A move by outside code of at least this much on one axis makes the new place the rest
    // position; a smaller one is taken for the controller's own rounding and is overwritten.
    static constexpr float OutsideMoveDistance = 0.05F;

    TransformationsController() = default;

    void Initialize();

    // A new id, the first being 2; an effector already registered by its current id gets that
    // id back, with an error line.
    int Register(const TransformEffector& effector);
    void Unregister(const TransformEffector& effector);

    void UpdatePosition(int id, const glm::vec3& offset);
    void UpdateRotation(int id, const glm::quat& rotation);
    void UpdateRelativeScale(int id, const glm::vec3& multiplier);
    // The object's base scale from now on; the last effector to set it wins.
    void SetAbsoluteScale(int id, const glm::vec3& scale);

    void RecachePosition();
    void RecachceRotation();
    void RecacheScale();
    void FullRecache();
    // Moves the object under a new parent with its rest values, which are then taken anew.
    void Reparent(::Engine::Transform* newParent);
    // Writes the parts whose offsets changed since the last write.
    void ApplyTransform();

    static bool IsNear(const glm::vec3& a, const glm::vec3& b, float distance);

    // The anchored 3D position of a UI rectangle, else the local position.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(const glm::vec3& position);

    const glm::vec3& DefaultPosition() const { return defaultPosition_; }
    const glm::vec3& DefaultLocalPosition() const { return defaultLocalPosition_; }
    const glm::quat& DefaultRotation() const { return defaultRotation_; }
    const glm::vec3& DefaultScale() const { return defaultScale_; }
    bool IsRectTransform() const { return isRectTransform_; }
    const glm::vec3& DeltaPosition() const { return deltaPosition_; }
    const glm::vec3& DeltaScale() const { return deltaScale_; }
    const glm::quat& DeltaRotation() const { return deltaRotation_; }
    int AbsoluteScaleId() const { return absoluteScaleId_; }
    bool PositionDirty() const { return positionDirty_; }
    bool RotationDirty() const { return rotationDirty_; }
    bool ScaleDirty() const { return scaleDirty_; }

protected:
    void LateUpdate() override;

private:
    template <typename Value>
    struct Offset {
        int id;
        Value value;
    };
    template <typename Value>
    static void Put(std::vector<Offset<Value>>& offsets, int id, const Value& value);

    int nextId_ = 1;
    glm::vec3 defaultPosition_{0.0F};
    glm::vec3 defaultLocalPosition_{0.0F};
    glm::quat defaultRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 defaultScale_{1.0F};
    bool isRectTransform_ = false;
    ::Engine::Ref<::Engine::Transform> transform_;
    ::Engine::Ref<::Engine::UI::RectTransform> rectTransform_;
    glm::vec3 lastAssignedPosition_{0.0F};
    bool positionDirty_ = false;
    bool rotationDirty_ = false;
    bool scaleDirty_ = false;
    glm::vec3 deltaPosition_{0.0F};
    glm::vec3 deltaScale_{0.0F};
    int absoluteScaleId_ = -1;
    glm::vec3 absoluteScale_{1.0F};
    glm::quat deltaRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    std::vector<Offset<glm::vec3>> positionDeltas_;
    std::vector<Offset<glm::vec3>> relativeScales_;
    std::vector<Offset<glm::quat>> rotationDeltas_;
};

}  // namespace Halvoran::Effects::Internal
