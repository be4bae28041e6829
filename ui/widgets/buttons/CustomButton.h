#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/buttons/ButtonAnimation.h"
#include "ui/widgets/scroll/IBeginScrollHandler.h"

namespace Halvoran::Localization {
class LocalizedUiText;
}

namespace Halvoran::UI::Buttons {

// The game's button: a click sound, a press-and-release scale, no clicks while the window
// history moves from one window to the next, and drags handed on to the scroll views around it.
// A click counts only after a press on this button that was neither dragged off into a scroll
// nor cancelled.
class CustomButton : public ::Engine::UI::Button,
                     public ::Engine::UI::IPointerDownHandler,
                     public ::Engine::UI::IPointerEnterHandler,
                     public ::Engine::UI::IPointerExitHandler,
                     public ::Engine::UI::IBeginDragHandler,
                     public ::Engine::UI::IDragHandler,
                     public ::Engine::UI::IEndDragHandler,
                     public Scroll::IBeginScrollHandler {
public:
    template <typename Handler>
    using HandlerList = std::vector<std::pair<::Engine::Ref<::Engine::Component>, Handler*>>;

    // The window service's history transitions lock the button; the click sound plays through
    // the audio service.
    explicit CustomButton(Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    bool playButtonSound = true;
    bool clickAnimation = true;
    ::Engine::Ref<::Engine::Transform> animationTransform;
    bool notifyParentDragHandlers = false;
    bool notifyOnlyFirstParent = true;
    glm::vec3 pressScale = ButtonAnimation::DefaultPressScale;
    bool pressed = false;
    bool inside = false;
    // Built at start, and only when drags are handed on.
    std::optional<HandlerList<::Engine::UI::IDragHandler>> parentDragHandlers;
    std::optional<HandlerList<::Engine::UI::IEndDragHandler>> parentEndDragHandlers;
    std::optional<HandlerList<::Engine::UI::IBeginDragHandler>> parentBeginDragHandlers;

    // The first text label among the button's children; looked up once.
    ::Engine::Ref<Localization::LocalizedUiText> Label();

    bool IsValidClick() const { return pressed; }

    void OnBeginScrollHandler() override;
    // Click feedback; screens' own buttons override it and call it. It hides the engine
    // button's listener list of the same name: listeners subscribe through the engine button.
    virtual void OnClick();

    void ResetAnimation();
    void PressAnimation();
    void CacheHandlers();

    void OnPointerDown(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerEnter(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(::Engine::UI::PointerEventData& eventData) override;
    void OnPointerClick(::Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnDrag(::Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(::Engine::UI::PointerEventData& eventData) override;

    HALVORAN_FIELDS(CustomButton) {
        HALVORAN_FIELD(playButtonSound);
        HALVORAN_FIELD(clickAnimation);
        HALVORAN_FIELD(animationTransform);
        HALVORAN_FIELD(notifyParentDragHandlers);
        HALVORAN_FIELD(notifyOnlyFirstParent);
        HALVORAN_FIELD(pressScale);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool Animates() const { return clickAnimation && animationTransform; }
    void ReleaseAnimation();

    Widgets::WidgetEnvironment environment_;
    ::Engine::Ref<Localization::LocalizedUiText> label_;
    bool labelLookedUp_ = false;
    ScopedSubscription transitionWillStart_;
    ScopedSubscription transitionEnded_;
};

}  // namespace Halvoran::UI::Buttons
