#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace Engine {

enum class Space { World, Self };

// A rotation from Euler angles in degrees, in the engine's order: about Z, then X, then Y (the
// order templates and inspectors give angles in).
glm::quat EulerRotation(const glm::vec3& degrees);

// Position, rotation and scale of a game object, and its place in the hierarchy. Every object
// has exactly one, created with it. Axes: +X right, +Y up, +Z forward. The local values are what
// is stored; world values are derived from the parent chain when first asked for and kept until
// this transform or an ancestor changes.
//
// A transform can be specialised (the UI's rect transform): adding a component derived from
// Transform to an object replaces its plain transform, see GameObject::AddComponent.
//
// Hierarchy navigation hands out plain pointers and references for immediate use; keep a
// Ref<Transform> (Ref<Transform>::From) to hold on to one across frames.
class Transform : public Component {
public:
    Transform() = default;

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // The world scale as the product of the local scales; exact while no rotated parent has a
    // non-uniform scale.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Directions are rotated only, not scaled.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    glm::vec3 Forward() const { return TransformDirection({0.0f, 0.0f, 1.0f}); }
    glm::vec3 Right() const { return TransformDirection({1.0f, 0.0f, 0.0f}); }
    glm::vec3 Up() const { return TransformDirection({0.0f, 1.0f, 0.0f}); }

    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);
    void Rotate(const glm::quat& rotation, Space relativeTo = Space::Self);

    // Set whenever the local values of this transform or of an ancestor change, or the parent
    // does (setting a value equal to the old one counts too); true for a new transform. The
    // engine never clears it: whoever watches for changes (layout, physics sync) clears it
    // after reading.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool hasChanged) { hasChanged_ = hasChanged; }

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Moves the object under a new parent (nullptr: to the root of its scene), as the last
    // child. With worldPositionStays the world position, rotation and scale are kept, else the
    // local ones. Refuses the object itself or one of its descendants as parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by a path of child names ("Arm/Hand"), inactive ones included; nullptr when
    // there is none.
    Transform* Find(std::string_view path) const;

protected:
    // What a specialised transform hears of the hierarchy: the parent changed (this one's or an
    // ancestor's), a child came, went or moved to another sibling index.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class World;

    // Marks this transform and its descendants changed and their world values stale.
    void MarkChanged();
    // Brings the cached world values up to date with the parent chain.
    void RefreshWorld() const;
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool hasChanged_ = true;

    // World values, valid while worldStale_ is false; the inverse matrix has its own flag, as
    // few callers need it.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
};

}  // namespace Engine
