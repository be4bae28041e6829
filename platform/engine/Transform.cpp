/*
 * Stores local position, rotation and scale and derives world values from the parent chain on
 * demand. The setters for these values end in MarkChanged, which flags the whole subtree as stale,
 * and world getters lead to RefreshWorld, which recomputes a stale transform from its parent.
 * World setters convert their argument into the parent's space and store the result as a local
 * value. Reparenting uses World::Detach to keep parent links and child lists in step, and tells
 * listeners once the move is done.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "base/ExceptionTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {

glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat y = glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat z = glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts on a vector first, so swapping factors changes the result for
    // mixed angles. Degrees (0, 90, 0) turn +Z onto +X.
    return glm::normalize(y * x * z);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalizing here keeps rounding from building up over repeated Rotate calls, and lets the
    // matrix and the inverse treat the value as a pure rotation.
    localRotation_ = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkChanged();
}

void Transform::MarkChanged() {
    // Every descendant is walked, even one whose world values are stale already: a watcher may
    // have cleared its change flag since.
    hasChanged_ = true;
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* child : children_) child->MarkChanged();
}

// Recurses up to the nearest ancestor that is still current, then fills the caches on the way back
// down. Stopping at a current transform is right only because MarkChanged flags all descendants:
// no transform can be current below a stale one.
void Transform::RefreshWorld() const {
    if (!worldStale_) return;
    if (parent_) {
        parent_->RefreshWorld();
        localToWorld_ = parent_->localToWorld_ * LocalMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = LocalMatrix();
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldStale_ = false;
    // The inverse is merely flagged here; WorldToLocalMatrix computes it when somebody asks.
    inverseStale_ = true;
}

// Needs the parent's matrix but not this transform's own, so reading a position leaves the caches
// of this transform untouched.
glm::vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    parent_->RefreshWorld();
    return glm::vec3(parent_->localToWorld_ * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
    // With a parent at (10, 0, 0) scaled by 2, the world position (14, 0, 0) is stored as the
    // local (2, 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkChanged();
}

glm::quat Transform::Rotation() const {
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
    MarkChanged();
}

glm::vec3 Transform::LossyScale() const {
    RefreshWorld();
    return lossyScale_;
}

glm::mat4 Transform::LocalMatrix() const {
    // Applied right to left: a point is scaled, then rotated, then moved, so the scale does not
    // stretch the local position.
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    RefreshWorld();
    // RefreshWorld has just run, so localToWorld_ is current, and the inverse is worked out at
    // most once per change.
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    RefreshWorld();
    return glm::vec3(localToWorld_ * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    // In Self space the offset is turned but not scaled: one unit forward is one world unit, even
    // under a scale of 2.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const glm::quat& rotation, Space relativeTo) {
    // A factor on the right turns about the transform's own axes, one on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * rotation);
    else
        SetRotation(rotation * Rotation());
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& object = GetGameObject();
    if (object.destroying_)
        throw Halvoran::InvalidOperationException("Cannot change the parent of '" + object.Name() +
                                                  "': it is being destroyed.");
    if (parent == parent_) return;
    if (parent) {
        // IsChildOf starts at the transform itself, so this one test refuses both self-parenting
        // and a cycle through a descendant.
        if (parent->IsChildOf(*this))
            throw Halvoran::InvalidOperationException("Cannot make '" + object.Name() +
                                                      "' a child of itself or of one of its descendants.");
        if (parent->GetGameObject().destroying_)
            throw Halvoran::InvalidOperationException("Cannot parent '" + object.Name() + "' to '" +
                                                      parent->Name() + "': it is being destroyed.");
    }
    // The world values are read before Detach, as they depend on the parent that is about to be
    // dropped.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    Transform* const oldParent = parent_;
    World::Detach(object);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        object.SetSceneRecursive(parent->GetGameObject().GetScene());
    } else {
        World::AttachAsRoot(object, object.GetScene());
    }
    // Needed even when the local values are kept, since the same local values give other world
    // values under a new parent.
    MarkChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 3 is stored as 2. Under a zero parent scale no local value could restore the world
        // scale, so the world value itself is stored instead of dividing by zero.
        for (int axis = 0; axis < 3; ++axis)
            localScale_[axis] = parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
        MarkChanged();
    }
    object.RefreshActiveInHierarchy();
    // Told once the move is complete, so that a listener sees the new hierarchy; either parent
    // may have been destroyed by an earlier listener meanwhile.
    const Ref<Transform> oldParentRef = Ref<Transform>::From(oldParent);
    const Ref<Transform> newParentRef = Ref<Transform>::From(parent);
    NotifyParentChanged();
    if (Transform* alive = oldParentRef.Get()) alive->NotifyChildrenChanged();
    if (Transform* alive = newParentRef.Get()) alive->NotifyChildrenChanged();
}

void Transform::NotifyParentChanged() {
    Debug::CatchAndLog(this, [this] { OnTransformParentChanged(); });
    // Walks a copy because a handler may reparent or destroy children. A child that has moved
    // elsewhere by its turn is skipped here, as its own SetParent call notifies it.
    const auto children = children_;
    for (Transform* child : children)
        if (!child->IsDestroyed() && child->parent_ == this) child->NotifyParentChanged();
}

void Transform::NotifyChildrenChanged() {
    Debug::CatchAndLog(this, [this] { OnTransformChildrenChanged(); });
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children_.size())
        throw Halvoran::ArgumentOutOfRangeException("index", "The transform has no child at index " +
                                                                 std::to_string(index) + ".");
    return *children_[index];
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_) return static_cast<std::size_t>(std::ranges::find(parent_->children_, this) - parent_->children_.begin());
    const auto& roots = GetGameObject().GetScene().roots_;
    return static_cast<std::size_t>(std::ranges::find(roots, &GetGameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    // The index is the position after the item has been taken out: moving A in A, B, C, D to index
    // 2 gives B, C, A, D. An index past the end puts the item last.
    auto move = [index](auto& siblings, auto* item) {
        auto at = std::ranges::find(siblings, item);
        if (at == siblings.end()) return;
        siblings.erase(at);
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), item);
    };
    if (parent_) {
        move(parent_->children_, this);
        parent_->NotifyChildrenChanged();
    } else {
        move(GetGameObject().GetScene().roots_, &GetGameObject());
    }
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    bool any = false;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Arm//Hand/" finds the same transform as "Arm/Hand". A path
        // with no names at all, such as "/", leaves any false and gives nullptr rather than this
        // transform.
        if (name.empty()) continue;
        any = true;
        const Transform* next = nullptr;
        for (const Transform* child : at->children_)
            if (child->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return any ? const_cast<Transform*>(at) : nullptr;
}

}  // namespace Engine
