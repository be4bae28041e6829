/*
 * Builds a tween over the x of a rectangle's anchored position, checking the reference again at
 * each step because the rectangle may go while the slide runs.
 */
#include "game/ui/UiTweens.h"

#include <glm/vec2.hpp>

namespace Game {

::Engine::Tweening::Tween SlideAnchoredX(const ::Engine::Ref<::Engine::UI::RectTransform>& rect, float x,
                                         float duration) {
    if (!rect) return {};
    auto tween = ::Engine::Tweening::To<float>(
        [rect] { return rect ? rect->AnchoredPosition().x : 0.0F; },
        [rect](float value) {
            if (!rect) return;
            // Reading the whole position afresh lets something else move y during the slide.
            auto position = rect->AnchoredPosition();
            position.x = value;
            rect->SetAnchoredPosition(position);
        },
        x, duration);
    tween.SetTarget(rect);
    return tween;
}

}  // namespace Game
