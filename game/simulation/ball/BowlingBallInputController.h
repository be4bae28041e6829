#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"

namespace Game {

class GameMainCameraController;
class IMovable;

// Turns the pointer events of the ball's drag collider into moves of its engine: the drag in
// fractions of the screen and the finger's point on the drag collider.
class BowlingBallInputController : public ::Engine::Behaviour,
                                   public ::Engine::UI::IPointerDownHandler,
                                   public ::Engine::UI::IPointerUpHandler,
                                   public ::Engine::UI::IDragHandler,
                                   public ::Engine::UI::IPointerEnterHandler {
public:
    // Layers the pointer ray may hit when it looks for the finger's point (design time).
    std::int32_t colliderMask = 0;

    HALVORAN_FIELDS(BowlingBallInputController) { HALVORAN_FIELD(colliderMask); }

    // The engine is not owned: it is a companion on the same object (when it is a component,
    // its death is watched). The camera is watched, not kept.
    void Init(IMovable* movableObject, const std::shared_ptr<GameMainCameraController>& mainCam);

    void OnPointerDown(::Engine::UI::PointerEventData& eventData) override;
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerEnter(::Engine::UI::PointerEventData& eventData) override;

    // The finger's point on the drag collider; the last one found when the ray misses it.
    glm::vec3 CheckColliderPosition(const glm::vec2& mousePos);
    glm::vec2 DeltaToPos(const glm::vec2& pixelDif) const;

    const glm::vec2& ScreenDelta() const { return screenDelta; }
    const glm::vec2& ScreenAbsolutePosition() const { return screenAbsolutePosition; }
    const glm::vec3& WorldColliderPosition() const { return worldColliderPosition; }
    const glm::vec3& LastWorldColliderPosition() const { return lastWorldColliderPosition; }
    float PixelToScreenWidthRatio() const { return pixelToScreenWidthRatio; }
    float PixelToScreenHeightRatio() const { return pixelToScreenHeightRatio; }

private:
    IMovable* Movable() const;

    ::Engine::Ref<GameMainCameraController> mainCam;
    IMovable* movableObject = nullptr;
    ::Engine::Ref<::Engine::Component> movableLife_;
    bool movableIsComponent_ = false;
    float pixelToScreenWidthRatio = 0.0F;
    float pixelToScreenHeightRatio = 0.0F;
    glm::vec3 lastWorldColliderPosition{0.0F};
    glm::vec2 screenDelta{0.0F};
    glm::vec2 screenAbsolutePosition{0.0F};
    glm::vec3 worldColliderPosition{0.0F};
};

}  // namespace Game
