#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// Slides the rectangle's anchored x to x over duration seconds (y kept as it is at each step),
// with the rectangle as the tween's target, so that KillByTarget on it stops the slide and the
// slide ends with the object. No tween without a rectangle.
::Engine::Tweening::Tween SlideAnchoredX(const ::Engine::Ref<::Engine::UI::RectTransform>& rect, float x,
                                         float duration);


}  // namespace Game
