/*
 * Gathers the offsets of several effectors on one object and writes their combined result to its
 * transform. Effectors register for an id, and an update replaces what is stored under that id and
 * marks that part of the pose dirty. LateUpdate then rebuilds the dirty parts from the cached
 * resting pose and the stored values, so repeated writes do not pile up. A position changed from
 * outside becomes the new resting position.
 */
#include "ui/effects/TransformationsController.h"

#include <algorithm>
#include <cmath>

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "ui/effects/TransformEffector.h"

namespace Halvoran::Effects::Internal {

template <typename Value>
void TransformationsController::Put(std::vector<Offset<Value>>& offsets, int id, const Value& value) {
    for (auto& offset : offsets) {
        // An id keeps its place in the list, which holds steady the order in which rotations are
        // multiplied.
        if (offset.id == id) {
            offset.value = value;
            return;
        }
    }
    offsets.push_back({id, value});
}

void TransformationsController::Initialize() {
    ::Engine::Transform& transform = GetTransform();
    auto* rect = dynamic_cast<::Engine::UI::RectTransform*>(&transform);
    rectTransform_ = rect ? ::Engine::Ref<::Engine::UI::RectTransform>::From(rect) : ::Engine::Ref<::Engine::UI::RectTransform>{};
    isRectTransform_ = rect != nullptr;
    transform_ = ::Engine::Ref<::Engine::Transform>::From(&transform);
    // Must follow the assignments above, as the recache reads through those references.
    FullRecache();
}

int TransformationsController::Register(const TransformEffector& effector) {
    const int current = effector.TransformationId();
    const bool known = std::any_of(positionDeltas_.begin(), positionDeltas_.end(),
                                   [current](const Offset<glm::vec3>& offset) { return offset.id == current; });
    if (known) {
        Log::Error("The transform effect is already registered. This may be a bug");
        return current;
    }
    // The counter only goes up, so an id dropped by Unregister is not given to another effector.
    return ++nextId_;
}

void TransformationsController::Unregister(const TransformEffector& effector) {
    const int id = effector.TransformationId();
    auto sameId = [id](const auto& offset) { return offset.id == id; };
    std::erase_if(positionDeltas_, sameId);
    std::erase_if(relativeScales_, sameId);
    std::erase_if(rotationDeltas_, sameId);
}

void TransformationsController::UpdatePosition(int id, const glm::vec3& offset) {
    Put(positionDeltas_, id, offset);
    positionDirty_ = true;
}

void TransformationsController::UpdateRotation(int id, const glm::quat& rotation) {
    Put(rotationDeltas_, id, rotation);
    rotationDirty_ = true;
}

void TransformationsController::UpdateRelativeScale(int id, const glm::vec3& multiplier) {
    Put(relativeScales_, id, multiplier);
    scaleDirty_ = true;
}

// One slot for all effectors: the last call wins and takes the place of the object's own scale as
// the base.
void TransformationsController::SetAbsoluteScale(int id, const glm::vec3& scale) {
    absoluteScaleId_ = id;
    absoluteScale_ = scale;
    scaleDirty_ = true;
}

// SetLocalPosition must make the same choice between anchored and local position, since LateUpdate
// compares a value read here with the last one assigned.
glm::vec3 TransformationsController::LocalPosition() const {
    if (isRectTransform_ && rectTransform_) return rectTransform_->AnchoredPosition3D();
    return transform_ ? transform_->LocalPosition() : glm::vec3(0.0F);
}

void TransformationsController::SetLocalPosition(const glm::vec3& position) {
    if (isRectTransform_ && rectTransform_)
        rectTransform_->SetAnchoredPosition3D(position);
    else if (transform_)
        transform_->SetLocalPosition(position);
}

void TransformationsController::RecachePosition() {
    defaultLocalPosition_ = LocalPosition();
    lastAssignedPosition_ = defaultLocalPosition_;
    if (transform_) defaultPosition_ = transform_->Position();
}

void TransformationsController::RecachceRotation() {
    if (transform_) defaultRotation_ = transform_->LocalRotation();
}

void TransformationsController::RecacheScale() {
    if (transform_) defaultScale_ = transform_->LocalScale();
}

void TransformationsController::FullRecache() {
    RecachePosition();
    RecachceRotation();
    RecacheScale();
}

void TransformationsController::Reparent(::Engine::Transform* newParent) {
    if (!transform_) return;
    // Puts the resting position and rotation back first; otherwise FullRecache would take offsets
    // already applied for part of the resting pose, and they would be added twice.
    transform_->SetLocalPosition(defaultLocalPosition_);
    transform_->SetLocalRotation(defaultRotation_);
    transform_->SetParent(newParent);
    FullRecache();
    ApplyTransform();
    // Has the next LateUpdate lay the stored offsets over the pose just cached.
    positionDirty_ = true;
    rotationDirty_ = true;
}

void TransformationsController::ApplyTransform() {
    if (!transform_) return;
    if (positionDirty_) {
        positionDirty_ = false;
        deltaPosition_ = defaultLocalPosition_;
        for (const auto& offset : positionDeltas_) deltaPosition_ += offset.value;
        SetLocalPosition(deltaPosition_);
        // Read back rather than copied from deltaPosition_, so that rounding by the transform is
        // not taken for an outside move.
        lastAssignedPosition_ = LocalPosition();
    }
    if (scaleDirty_) {
        scaleDirty_ = false;
        // A base of 2 with multipliers 1.5 and 0.5 ends at 1.5.
        deltaScale_ = absoluteScaleId_ >= 0 ? absoluteScale_ : defaultScale_;
        for (const auto& multiplier : relativeScales_) deltaScale_ *= multiplier.value;
        transform_->SetLocalScale(deltaScale_);
    }
    if (rotationDirty_) {
        rotationDirty_ = false;
        deltaRotation_ = glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
        for (const auto& offset : rotationDeltas_) deltaRotation_ = deltaRotation_ * offset.value;
        transform_->SetLocalRotation(defaultRotation_ * deltaRotation_);
    }
}

bool TransformationsController::IsNear(const glm::vec3& a, const glm::vec3& b, float distance) {
    return std::abs(a.x - b.x) < distance && std::abs(a.y - b.y) < distance && std::abs(a.z - b.z) < distance;
}

void TransformationsController::LateUpdate() {
    // Something else moved the object, so where it is now becomes the base: with a stored offset
    // of 5, an outside move to 100 makes the next position write land on 105.
    if (!IsNear(LocalPosition(), lastAssignedPosition_, OutsideMoveDistance)) RecachePosition();
    ApplyTransform();
}

}  // namespace Halvoran::Effects::Internal
