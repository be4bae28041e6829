/*
 * Moves the object along a line between a zero offset, its rest place, and originPosition_. Play
 * calls have Recalculate work out originPosition_ until it has succeeded, either straight from the
 * data or from the canvas edge, and then blend between the two ends. The result goes to the
 * transformations controller, which adds it to the object's own position.
 */
#include "ui/effects/SlideEffector.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/effects/EffectMath.h"

namespace Halvoran::Effects {

bool SlideEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::SlideEffectorData>(std::move(data), "SlideEffectorData");
    return data_ != nullptr;
}

void SlideEffector::Recalculate() {
    // Returning before the flag is set lets the next play call try again once the effector is
    // active.
    if (!data_ || !IsActiveAndEnabled()) return;
    isCalculated_ = true;
    if (!data_->OffScreen()) {
        originPosition_ = data_->Offset();
        return;
    }
    if (auto* element = dynamic_cast<::Engine::UI::RectTransform*>(&GetTransform())) PlaceOffScreen(*element);
}

void SlideEffector::PlaceOffScreen(::Engine::UI::RectTransform& element) {
    ::Engine::Transform* parent = element.Parent();
    auto canvas = parent ? parent->GetGameObject().GetComponentInParent<::Engine::UI::Canvas>()
                         : ::Engine::Ref<::Engine::UI::Canvas>{};
    ::Engine::UI::RectTransform* area = canvas ? canvas->GetRectTransform() : nullptr;
    // With no canvas above the element, originPosition_ keeps its value, and as the flag is
    // already set, play calls do not search again.
    if (!area) return;
    const glm::vec3 d = data_->ReflectedDirection();
    const glm::vec3 edge = area->TransformPoint(GetEdgePosition(*area, d));
    const glm::vec3 origin = area->Position();
    const glm::vec3 corner = area->TransformPoint(GetCornerPosition(element, d));
    const glm::vec3 own = element.Position();
    glm::vec3 world;
    // Both points went through the canvas's transform and carry its position, so it is taken off
    // once. An axis without direction keeps the element's own place.
    world.x = std::abs(d.x) < Math::Epsilon ? own.x : edge.x - origin.x + corner.x;
    world.y = std::abs(d.y) < Math::Epsilon ? own.y : edge.y - origin.y + corner.y;
    world.z = edge.z - origin.z + corner.z;
    originPosition_ = element.InverseTransformPoint(world);
}

glm::vec3 SlideEffector::GetCornerPosition(const ::Engine::UI::RectTransform& rect, const glm::vec3& d) {
    const ::Engine::Rect r = rect.GetRect();
    const glm::vec2& pivot = rect.Pivot();
    glm::vec3 corner(0.0F);
    // A rect from -50 to 50 with pivot 0.5 gives 50 to the right. One from 0 to 100 with pivot 0
    // gives 100 - 100 = 0, since its pivot is already on the side that meets the edge.
    if (std::abs(d.x) >= Math::Epsilon) corner.x = (d.x < 0.0F ? r.XMin() : r.XMax()) + (pivot.x - 0.5F) * 2.0F * r.width;
    if (std::abs(d.y) >= Math::Epsilon) corner.y = (d.y < 0.0F ? r.YMin() : r.YMax()) + (pivot.y - 0.5F) * 2.0F * r.height;
    return corner;
}

glm::vec3 SlideEffector::GetEdgePosition(const ::Engine::UI::RectTransform& rect, const glm::vec3& d) {
    // Scales the larger component to 1 so that length does not matter: (2, 1) becomes (1, 0.5),
    // which on an 800 by 600 rect centred on its pivot is the point (400, 150).
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    if (m < Math::Epsilon) return glm::vec3(0.0F);
    const ::Engine::Rect r = rect.GetRect();
    const glm::vec2& pivot = rect.Pivot();
    glm::vec3 edge(0.0F);
    if (std::abs(d.x / m) >= Math::Epsilon)
        edge.x = r.XMin() + std::clamp((d.x / m + 1.0F) * 0.5F, 0.0F, 1.0F) * (r.XMax() - r.XMin()) +
                 (pivot.x - 0.5F) * 2.0F * r.width;
    if (std::abs(d.y / m) >= Math::Epsilon)
        edge.y = r.YMin() + std::clamp((d.y / m + 1.0F) * 0.5F, 0.0F, 1.0F) * (r.YMax() - r.YMin()) +
                 (pivot.y - 0.5F) * 2.0F * r.height;
    return edge;
}

void SlideEffector::ProcessPlayForward(float t, bool isTransition) {
    if (!isCalculated_) Recalculate();
    if (!data_) return;
    // A transition or an off-screen slide comes in from the away offset; other forward plays go
    // out to it. With offset (100, 0, 0) and t = 0.25, x is 75 for a transition and 25 without.
    if (isTransition || data_->OffScreen())
        Write(originPosition_, targetPosition_, t);
    else
        Write(targetPosition_, originPosition_, t);
}

// Swaps the ends instead of mirroring t, which gives the forward path backwards.
void SlideEffector::ProcessPlayReversed(float t, bool isTransition) {
    if (!isCalculated_) Recalculate();
    if (!data_) return;
    if (isTransition || data_->OffScreen())
        Write(targetPosition_, originPosition_, t);
    else
        Write(originPosition_, targetPosition_, t);
}

void SlideEffector::Reset() {
    Internal::TransformationsController& controller = Transform();
    controller.UpdatePosition(TransformationId(), originPosition_);
}

void SlideEffector::Write(const glm::vec3& from, const glm::vec3& to, float t) {
    Internal::TransformationsController& controller = Transform();
    controller.UpdatePosition(TransformationId(), from + (to - from) * t);
}

}  // namespace Halvoran::Effects
