#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Engine::UI {

// The transform of a UI element: a rectangle placed inside its parent's rectangle. The anchors
// are fractions of the parent rectangle; the size delta is what the rectangle has beyond the
// span between its anchors; the anchored position places the pivot relative to the anchors'
// reference point. Its local position follows from these and the parent's rectangle, and is
// kept in line when the parent's rectangle changes; with no rectangle above it the parent counts
// as a rectangle of size zero at its origin.
//
// The local position is what is stored: setting it through Transform moves the anchored position
// with it, and a re-parenting keeps the local position (or the world place, as asked) and
// measures the anchored position in the new parent from there.
class RectTransform final : public Engine::Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const glm::vec2& anchor);
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const glm::vec2& anchor);
    const glm::vec2& Pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves around the pivot.
    void SetPivot(const glm::vec2& pivot);
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& sizeDelta);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);
    // The anchored position with the local z.
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& position);

    // The lower-left and upper-right corners relative to the anchors (lower left and upper
    // right anchor points respectively).
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(const glm::vec2& offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(const glm::vec2& offset);

    // Keeps the anchors and sets the size delta so that the rectangle is this long on the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this transform's local space (the pivot at the origin).
    Engine::Rect GetRect() const;
    // Lower left, upper left, upper right, lower right, as the engine orders corners.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a world point, brought into the rectangle's plane, falls inside it (edges count).
    bool ContainsWorldPoint(const glm::vec2& point) const;
    // Where a pointer at a screen point meets the rectangle's plane, in world space, seen through
    // the camera of a world-space canvas; with no camera the screen is the world (a screen-space
    // canvas, laid out in screen pixels) and the point goes straight into it. False when the
    // camera's ray runs along the plane or meets it behind the camera.
    bool ScreenPointToWorldPointInRectangle(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                            glm::vec3& worldPoint) const;
    // The same point in the rectangle's local space; and whether it falls inside the rectangle.
    bool ScreenPointToLocalPointInRectangle(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                            glm::vec2& localPoint) const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint, const Engine::Camera* camera) const;

private:
    friend class Canvas;

    // The parent's rectangle in the parent's local space, or an empty one.
    Engine::Rect ParentRect() const;
    // Where the anchored position is measured from, in the parent's local space.
    glm::vec2 AnchorReference() const;
    void Place(const glm::vec2& anchored);
    // Runs a change of this rectangle, keeping the anchored positions of every rectangle below
    // it.
    template <typename Change>
    void ChangeLayout(Change&& change);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace Engine::UI
