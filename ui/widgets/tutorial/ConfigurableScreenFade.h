#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::UI::Widgets {

// The tutorials' dark overlay: four bands around a hole over the control the player must use,
// a frame around the hole, an optional second frame and a hand pointer.
class ConfigurableScreenFade : public ::Engine::Behaviour {
public:
    // The window whose canvas measures the rectangles given in canvas units.
    static constexpr const char* TutorialWindowKey = "GameTutorialWindow";

    explicit ConfigurableScreenFade(WidgetEnvironment environment) : environment_(std::move(environment)) {}

    ::Engine::Ref<::Engine::UI::CanvasGroup> fadeCanvasGroup;
    ::Engine::Ref<::Engine::UI::RectTransform> fadeRectTransform;
    ::Engine::Ref<::Engine::UI::RectTransform> topFade;
    ::Engine::Ref<::Engine::UI::RectTransform> bottomFade;
    ::Engine::Ref<::Engine::UI::RectTransform> leftFade;
    ::Engine::Ref<::Engine::UI::RectTransform> rightFade;
    ::Engine::Ref<::Engine::UI::RectTransform> frame;
    ::Engine::Ref<::Engine::UI::Image> frameImage;
    ::Engine::Ref<::Engine::UI::RectTransform> frame2;
    ::Engine::Ref<::Engine::UI::RectTransform> hand;
    float fadeAnimTime = 0.3F;

    // With no target the whole overlay is dark.
    void UpdateFade(const ::Engine::Ref<::Engine::UI::RectTransform>& target, bool blocksRaycasts, float fadeAlpha,
                    float frameOffset);
    // The rectangle in the tutorial window's canvas units from the canvas centre; four zeros
    // stand for no target.
    void UpdateFade(const ::Engine::Rect& rect, bool blocksRaycasts, float fadeAlpha);
    void UpdateFade2(const ::Engine::Rect& rect);
    void UpdateHand(bool hasHand, const glm::vec2& handAnchorMin, const glm::vec2& handAnchorMax);
    void UpdateInteractability(bool blocksRaycasts);
    void HideImmediately();
    void Clear();

    // The rectangle a target covers in world units (screen pixels on the overlay canvas),
    // enlarged by half the offset on each side before scaling.
    static ::Engine::Rect RectTransformToScreenSpace(const ::Engine::UI::RectTransform& target, float offset);

    HALVORAN_FIELDS(ConfigurableScreenFade) {
        HALVORAN_FIELD(fadeCanvasGroup);
        HALVORAN_FIELD(fadeRectTransform);
        HALVORAN_FIELD(topFade);
        HALVORAN_FIELD(bottomFade);
        HALVORAN_FIELD(leftFade);
        HALVORAN_FIELD(rightFade);
        HALVORAN_FIELD(frame);
        HALVORAN_FIELD(frameImage);
        HALVORAN_FIELD(frame2);
        HALVORAN_FIELD(hand);
        HALVORAN_FIELD(fadeAnimTime);
    }

private:
    struct Fractions {
        glm::vec2 min{0.0F};
        glm::vec2 max{0.0F};
    };

    void UpdateAlpha(float alpha);
    void UpdateVisibility(const ::Engine::Ref<::Engine::UI::RectTransform>& target, float frameOffset);
    void UpdateVisibility(const ::Engine::Rect& rect);
    void SetFullFade();
    void SetFadeWithTarget(const ::Engine::UI::RectTransform& target, float frameOffset);
    void SetFadeWithTarget(const ::Engine::Rect& rect);
    void SetFadeWithTarget2(const ::Engine::Rect& rect);
    void OpenHole(const Fractions& hole);
    // Fractions of the tutorial window's canvas; none when that canvas cannot be measured.
    bool CanvasFractions(const ::Engine::Rect& rect, Fractions& fractions) const;

    WidgetEnvironment environment_;
    ::Engine::Tweening::Tween fadeTween;
};

}  // namespace Halvoran::UI::Widgets
