#pragma once

#include <cstdint>

namespace Engine::Tweening {

// The easing curves a tween can follow: each maps the linear progress 0..1 of one loop to the
// eased progress (which out-back and out-elastic carry beyond 1 for a moment).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    OutBack,
    OutElastic,
    InBounce,
    OutBounce,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    InOutElastic,
    InBack,
    InOutBack,
    InOutBounce,
};

// What a tween follows when nobody chose an ease.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far out-back swings past its end; a larger overshoot swings further.
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at progress t; t is clamped to 0..1, so every curve starts at 0 and ends at
// 1. The overshoot matters only for out-back.
float EaseProgress(Ease ease, float t, float overshoot = DefaultOvershoot);

// The ease an authored easing id names, in the library's own numbering of its curves (1 linear,
// 2 to 4 sine in, out and in-out, then quadratic, cubic, quartic, quintic, exponential, circular,
// elastic, back and bounce, each in, out and in-out, up to 31). 0 and unknown ids take DefaultEase.
Ease EaseFromId(std::int32_t id);

}  // namespace Engine::Tweening
