/*
 * Turns pointer events on the drag collider into IMovable calls, with pixels converted to screen
 * fractions and the pointer to a world point. Init has to run first: until then there is no
 * target, no camera and both pixel ratios are zero. A press zeroes the drag sum, drags add to it
 * and pass it on, and Movable() drops calls to a component target that is gone.
 */
#include "game/simulation/ball/BowlingBallInputController.h"

#include "game/simulation/ball/IMovable.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {

// How far the pointer ray looks for the drag collider, in world units.
constexpr float MaxRayDistance = 100.0F;

}  // namespace

void BowlingBallInputController::Init(IMovable* movable, const std::shared_ptr<GameMainCameraController>& camera) {
    movableObject = movable;
    // A target that is no component has no life to watch and stays a bare pointer, so it must
    // outlive the events sent here.
    auto* component = dynamic_cast<::Engine::Component*>(movable);
    movableIsComponent_ = component != nullptr;
    movableLife_ = ::Engine::Ref<::Engine::Component>::From(component);
    mainCam = ::Engine::Ref<GameMainCameraController>::From(camera.get());
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    ::Engine::Rect viewport{0.0F, 0.0F, 1.0F, 1.0F};
    if (camera && camera->Camera) viewport = camera->Camera->ViewportRect();
    // Worked out once, so a later change of screen size or viewport needs another Init. With a
    // viewport 0.5 wide on a 1000 pixel screen the ratio is 0.0005, and a 100 pixel drag counts as
    // 0.05.
    pixelToScreenWidthRatio = screenWidth > 0.0F ? viewport.width / screenWidth : 0.0F;
    pixelToScreenHeightRatio = screenHeight > 0.0F ? viewport.height / screenHeight : 0.0F;
}

IMovable* BowlingBallInputController::Movable() const {
    // An engine that was a component and is gone must not be called.
    if (movableIsComponent_ && movableLife_ == nullptr) return nullptr;
    return movableObject;
}

void BowlingBallInputController::OnPointerDown(::Engine::UI::PointerEventData& eventData) {
    screenDelta = glm::vec2(0.0F);
    worldColliderPosition = CheckColliderPosition(eventData.position);
    if (auto* movable = Movable()) movable->OnPickUp();
}

void BowlingBallInputController::OnDrag(::Engine::UI::PointerEventData& eventData) {
    const glm::vec2 d = DeltaToPos(eventData.delta);
    screenDelta += d;
    const float screenWidth = static_cast<float>(::Engine::Screen::Width());
    const float screenHeight = static_cast<float>(::Engine::Screen::Height());
    // Unlike the deltas, this is a fraction of the whole screen at its present size; a zero size
    // keeps the previous value.
    if (screenWidth > 0.0F && screenHeight > 0.0F)
        screenAbsolutePosition = eventData.position / glm::vec2(screenWidth, screenHeight);
    worldColliderPosition = CheckColliderPosition(eventData.position);
    if (auto* movable = Movable()) movable->OnMove(d, screenDelta, worldColliderPosition);
}

void BowlingBallInputController::OnPointerUp(::Engine::UI::PointerEventData&) {
    if (auto* movable = Movable()) movable->OnRelease();
}

void BowlingBallInputController::OnPointerEnter(::Engine::UI::PointerEventData&) {
    if (auto* movable = Movable()) movable->OnHighlight();
}

glm::vec3 BowlingBallInputController::CheckColliderPosition(const glm::vec2& mousePos) {
    if (!mainCam || !mainCam->Camera) return lastWorldColliderPosition;
    const ::Engine::Ray ray = mainCam->Camera->ScreenPointToRay({mousePos.x, mousePos.y, 0.0F});
    ::Engine::RaycastHit hit;
    // A miss keeps the last hit, even one from an earlier gesture, so the point doesn't jump when
    // the finger slides off the collider.
    if (::Engine::Physics::Raycast(ray.origin, ray.direction, hit, MaxRayDistance, colliderMask))
        lastWorldColliderPosition = hit.point;
    return lastWorldColliderPosition;
}

glm::vec2 BowlingBallInputController::DeltaToPos(const glm::vec2& pixelDif) const {
    return pixelDif * glm::vec2(pixelToScreenWidthRatio, pixelToScreenHeightRatio);
}

}  // namespace Game
