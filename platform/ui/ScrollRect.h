#pragma once

#include <glm/glm.hpp>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

// A scroll view: the pointer drags a content rectangle inside a viewport (the viewport, or the
// view's own rectangle when none is set) along the axes it is allowed to move on. At the ends
// the content either moves freely (Unrestricted), is pulled back by a spring after it was
// dragged past them (Elastic), or stops there (Clamped). Released, it keeps the velocity it had
// during the drag and slows down by the deceleration rate (the fraction of the velocity left
// after one second). Each late frame in which the content moved raises ValueChanged with the
// normalized position.
//
// Pointer positions are taken in the canvas plane, where screen-space canvases have their world
// units in screen pixels.
class ScrollRect : public Engine::Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    const Ref<RectTransform>& Content() const { return content_; }
    // A new content or viewport is where the view starts from, not a movement.
    void SetContent(Ref<RectTransform> content) {
        content_ = std::move(content);
        prevDataStale_ = true;
    }
    const Ref<RectTransform>& Viewport() const { return viewport_; }
    void SetViewport(Ref<RectTransform> viewport) {
        viewport_ = std::move(viewport);
        prevDataStale_ = true;
    }
    // The viewport, else the view's own rectangle; nullptr when there is neither.
    RectTransform* ViewRect() const;

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Seconds the elastic return takes, roughly.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }

    // Content units per second.
    const glm::vec2& Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // 0 with the content at its left (bottom) end, 1 at its right (top) end; a content that is
    // not longer than the viewport reads 0 or 1 by the side it lies off to.
    glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const glm::vec2& value);
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }

    Halvoran::Event<glm::vec2>& ValueChanged() { return valueChanged_; }

    // Takes the content's current place as settled: the next late frame sees no movement from
    // it, and a drag's velocity does not count a jump made by whoever moved the content.
    void Rebuild();
    // Whether a drag that this view took is in progress.
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    // The content's and the viewport's rectangles in the viewport's space; a content shorter
    // than the viewport is widened to it around the content's pivot, so it has nowhere to go.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to come back inside its limits after moving by delta.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    void SetContentAnchoredPosition(glm::vec2 position);
    bool PointerInView(const PointerEventData& eventData, glm::vec2& local) const;
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    bool prevDataStale_ = true;
    glm::vec2 prevPosition_{0.0f};
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;
    Halvoran::Event<glm::vec2> valueChanged_;
};

}  // namespace Engine::UI
