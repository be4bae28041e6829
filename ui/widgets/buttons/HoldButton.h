/*
 * Declares a button for actions that last as long as the finger stays down. The pointer handlers
 * keep isPressed and lead to OnPress and OnUnPress, which raise the events and play the feedback;
 * the click sound belongs to the press alone.
 */
#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/buttons/ButtonAnimation.h"

namespace Halvoran::UI::Buttons {

// A button that reports its press and its release instead of clicks; its owner measures the
// hold between the two. A release comes once per press: leaving the button ends the press.
class HoldButton : public ::Engine::Behaviour,
                   public ::Engine::UI::IPointerDownHandler,
                   public ::Engine::UI::IPointerExitHandler,
                   public ::Engine::UI::IPointerUpHandler {
public:
    explicit HoldButton(Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    Event<> onPressEvent;
    Event<> onReleaseEvent;
    ::Engine::Ref<::Engine::Transform> animationTransform;
    bool playButtonSound = true;
    bool clickAnimation = true;
    glm::vec3 pressScale = ButtonAnimation::DefaultPressScale;
    // Public, so it can be polled during a hold; setting it to false from outside suppresses the
    // release event.
    bool isPressed = false;

    // Neither of these two touches isPressed. Called directly, OnPress raises its event, but no
    // release follows from a later exit or up.
    void OnPress();
    void OnUnPress();

    void OnPointerDown(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(::Engine::UI::PointerEventData& eventData) override;

    // The events and isPressed are left out, being run-time state.
    HALVORAN_FIELDS(HoldButton) {
        HALVORAN_FIELD(animationTransform);
        HALVORAN_FIELD(playButtonSound);
        HALVORAN_FIELD(clickAnimation);
        HALVORAN_FIELD(pressScale);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Turns off the scale feedback alone; events and sound do not depend on it.
    bool Animates() const { return clickAnimation && animationTransform; }
    // Shared by exit and up, so whichever comes first ends the press.
    void Release();

    Widgets::WidgetEnvironment environment_;
};

}  // namespace Halvoran::UI::Buttons
