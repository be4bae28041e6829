#pragma once

#include <glm/vec2.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// The looping hint hand of the match tutorial and of the HUD's call-to-action hints: it starts
// over an object of the lane (a ball), moves to a control or by an offset, fades its moving part
// out, and starts again until hidden or replaced.
class GameAnimatedHandView : public ::Engine::Behaviour {
public:
    // Template fields.
    ::Engine::Ref<::Engine::UI::RectTransform> handParent;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroupMain;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroupAnimation;
    ::Engine::Ref<::Engine::UI::Image> bgStencilImage;
    ::Engine::Ref<::Engine::UI::Image> shadeStencilMaskNoColorImage;
    ::Engine::Ref<::Engine::UI::Image> shadeStencilMaskImage;
    // One move, in seconds.
    float animationTime = 1.0F;

    static constexpr float FadeOutTime = 0.3F;

    void Show();
    void HideImmediately();
    // Without hasHand, or without what a move needs (a start with a non-zero offset, or a start
    // and an end), the hand hides.
    void UpdateHand(bool hasHand, const ::Engine::Ref<::Engine::GameObject>& startObj,
                    const ::Engine::Ref<::Engine::UI::RectTransform>& endTr, const glm::vec2& offset, bool hasShade);
    void CreateAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj,
                         const ::Engine::Ref<::Engine::UI::RectTransform>& endTr);
    void CreateAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj, const glm::vec2& offset);
    // Placed over the start and shown; the looping move by the offset only with useAnimation.
    void CreateInstantAnimation(const ::Engine::Ref<::Engine::GameObject>& startObj, const glm::vec2& offset,
                                bool useAnimation);
    // Placed over the centre of the rectangle and shown, without a move.
    void CreateInstantAnimationFromSprite(const ::Engine::Ref<::Engine::UI::RectTransform>& rt);

    bool IsAnimating() const { return sequence.IsActive(); }

    HALVORAN_FIELDS(GameAnimatedHandView) {
        HALVORAN_FIELD(handParent);
        HALVORAN_FIELD(canvasGroupMain);
        HALVORAN_FIELD(canvasGroupAnimation);
        HALVORAN_FIELD(bgStencilImage);
        HALVORAN_FIELD(shadeStencilMaskNoColorImage);
        HALVORAN_FIELD(shadeStencilMaskImage);
        HALVORAN_FIELD(animationTime);
    }

private:
    // The centre of the object's screen rectangle in the units of the canvas the hand is drawn
    // on, from the canvas centre; the centre itself when it cannot be measured.
    glm::vec2 StartPoint(const ::Engine::GameObject& startObj) const;
    void SetShade(bool on);
    void PlaceAt(const glm::vec2& point);
    void StartLoop(const glm::vec2& start, ::Engine::Tweening::Tween move);

    ::Engine::Tweening::Sequence sequence;
};

}  // namespace Game
