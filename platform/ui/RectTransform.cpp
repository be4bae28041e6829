#include "platform/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Ray.h"

namespace Engine::UI {

namespace {

// Every rectangle below, with its anchored position.
void CollectTree(Engine::Transform& at, std::vector<std::pair<RectTransform*, glm::vec2>>& found) {
    for (std::size_t i = 0; i < at.ChildCount(); ++i) {
        Engine::Transform& child = at.GetChild(i);
        if (auto* rect = dynamic_cast<RectTransform*>(&child)) found.emplace_back(rect, rect->AnchoredPosition());
        CollectTree(child, found);
    }
}

}  // namespace

template <typename Change>
void RectTransform::ChangeLayout(Change&& change) {
    std::vector<std::pair<RectTransform*, glm::vec2>> below;
    CollectTree(*this, below);
    glm::vec2 anchored = AnchoredPosition();
    change(anchored);
    Place(anchored);
    for (auto& [rect, position] : below) rect->Place(position);
}

void RectTransform::Place(const glm::vec2& anchored) {
    const glm::vec3 local = LocalPosition();
    SetLocalPosition({anchored + AnchorReference(), local.z});
}

Engine::Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->GetRect();
    return {};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Engine::Rect parent = ParentRect();
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.Min() + anchor * parent.Size();
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
    ChangeLayout([&](glm::vec2&) { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
    ChangeLayout([&](glm::vec2&) { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    ChangeLayout([&](glm::vec2&) { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    ChangeLayout([&](glm::vec2&) { sizeDelta_ = sizeDelta; });
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(LocalPosition()) - AnchorReference(); }

// A move leaves the rectangle's size, and so every child's place in it, as it was: only the
// rectangle itself is placed again.
void RectTransform::SetAnchoredPosition(const glm::vec2& position) { Place(position); }

glm::vec3 RectTransform::AnchoredPosition3D() const { return {AnchoredPosition(), LocalPosition().z}; }

void RectTransform::SetAnchoredPosition3D(const glm::vec3& position) {
    SetAnchoredPosition(glm::vec2(position));
    const glm::vec3 local = LocalPosition();
    SetLocalPosition({local.x, local.y, position.z});
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    const glm::vec2 move = offset - OffsetMin();
    ChangeLayout([&](glm::vec2& anchored) {
        sizeDelta_ -= move;
        anchored += move * (glm::vec2(1.0f) - pivot_);
    });
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 move = offset - OffsetMax();
    ChangeLayout([&](glm::vec2& anchored) {
        sizeDelta_ += move;
        anchored += move * pivot_;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const float span = ParentRect().Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    glm::vec2 sizeDelta = sizeDelta_;
    sizeDelta[i] = size - span;
    SetSizeDelta(sizeDelta);
}

Engine::Rect RectTransform::GetRect() const {
    const glm::vec2 size = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Engine::Rect r = GetRect();
    return {glm::vec3{r.XMin(), r.YMin(), 0.0f}, glm::vec3{r.XMin(), r.YMax(), 0.0f},
            glm::vec3{r.XMax(), r.YMax(), 0.0f}, glm::vec3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& corner : corners) corner = TransformPoint(corner);
    return corners;
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                                        glm::vec3& worldPoint) const {
    const glm::mat4 toWorld = LocalToWorldMatrix();
    const glm::vec3 origin{toWorld[3]};
    const glm::vec3 normal = glm::normalize(glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
    Engine::Ray ray{{screenPoint, 0.0f}, {0.0f, 0.0f, 1.0f}};
    if (camera) ray = camera->ScreenPointToRay({screenPoint, 0.0f});
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-6f) return false;  // seen edge-on
    const float distance = glm::dot(origin - ray.origin, normal) / along;
    // Straight into the screen, the plane may lie on either side of the screen's own plane.
    if (camera && distance < 0.0f) return false;
    worldPoint = ray.origin + distance * ray.direction;
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                                        glm::vec2& localPoint) const {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(screenPoint, camera, world)) return false;
    localPoint = glm::vec2(InverseTransformPoint(world));
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint, const Engine::Camera* camera) const {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(screenPoint, camera, local) && GetRect().Contains(local);
}

// The ray goes straight into the screen: where it meets the rectangle's plane.
bool RectTransform::ContainsWorldPoint(const glm::vec2& point) const { return ContainsScreenPoint(point, nullptr); }

}  // namespace Engine::UI
