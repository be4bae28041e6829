#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

// The alpha of a canvas group tweened to a value; the tween ends with the group. Callers choose
// scaled or unscaled time on the returned tween.
inline ::Engine::Tweening::Tween FadeGroup(const ::Engine::Ref<::Engine::UI::CanvasGroup>& group, float to,
                                           float duration) {
    auto tween = ::Engine::Tweening::To<float>([group] { return group ? group->Alpha() : 0.0F; },
                                               [group](float alpha) {
                                                   if (group) group->SetAlpha(alpha);
                                               },
                                               to, duration);
    tween.SetTarget(group);
    return tween;
}

}  // namespace Game
