#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Engine::UI {

namespace {

// How far a rubber band gives way when pulled `overStretching` past its end.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards the target that settles in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (viewport_) return viewport_.Get();
    return dynamic_cast<RectTransform*>(&GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    if (!view) return {};
    const Engine::Rect rect = view->GetRect();
    return {rect.Min(), rect.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    if (!content_ || !view) return {};
    Bounds bounds{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : content_->GetWorldCorners()) {
        const glm::vec2 local(view->InverseTransformPoint(corner));
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    const Bounds viewBounds = ViewBounds();
    const glm::vec2 excess = viewBounds.Size() - bounds.Size();
    const glm::vec2 pivot = content_->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        bounds.min[axis] -= excess[axis] * pivot[axis];
        bounds.max[axis] += excess[axis] * (1.0f - pivot[axis]);
    }
    return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    const bool moves[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        if (content.min[axis] > view.min[axis]) offset[axis] = view.min[axis] - content.min[axis];
        else if (content.max[axis] < view.max[axis]) offset[axis] = view.max[axis] - content.max[axis];
    }
    return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
    if (!content_) return 0.0f;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.0f) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    if (!content_) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    const float wantedMin = view.min[axis] - value * hidden;
    glm::vec3 local = content_->LocalPosition();
    const float moved = local[axis] + wantedMin - content.min[axis];
    if (std::fabs(moved - local[axis]) > 0.01f) {
        local[axis] = moved;
        content_->SetLocalPosition(local);
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    const glm::vec2 current = content_->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content_->SetAnchoredPosition(position);
}

bool ScrollRect::PointerInView(const PointerEventData& eventData, glm::vec2& local) const {
    const RectTransform* view = ViewRect();
    if (!view) return false;
    const auto canvas = view->GetGameObject().GetComponentInParent<Canvas>();
    const Engine::Camera* camera = canvas ? GraphicRaycaster::PointerCamera(*canvas) : nullptr;
    return view->ScreenPointToLocalPointInRectangle(eventData.position, camera, local);
}

void ScrollRect::Rebuild() {
    UpdatePrevData();
}

void ScrollRect::UpdatePrevData() {
    prevDataStale_ = false;
    prevPosition_ = content_ ? content_->AnchoredPosition() : glm::vec2(0.0f);
    prevViewBounds_ = ViewBounds();
    prevContentBounds_ = ContentBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content_) return;
    if (!PointerInView(eventData, pointerStartLocal_)) return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActiveAndEnabled() || !content_) return;
    glm::vec2 local;
    if (!PointerInView(eventData, local)) return;
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    if (prevDataStale_) UpdatePrevData();
    const float deltaTime = Engine::Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) && deltaTime > 0.0f) {
        glm::vec2 position = content_->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content_->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && deltaTime > 0.0f) {
        const glm::vec2 newVelocity = (content_->AnchoredPosition() - prevPosition_) / deltaTime;
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    if (!horizontal_) velocity_.x = 0.0f;
    if (!vertical_) velocity_.y = 0.0f;
    const bool changed = content_->AnchoredPosition() != prevPosition_ || ViewBounds() != prevViewBounds_ ||
                         ContentBounds() != prevContentBounds_;
    UpdatePrevData();
    if (changed) valueChanged_.Invoke(NormalizedPosition());
}

}  // namespace Engine::UI
