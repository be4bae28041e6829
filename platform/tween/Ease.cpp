/*
 * Turns linear progress into eased progress, and authored ids into curves. EaseProgress clamps its
 * input once and then picks a formula; the power and bounce families share the small helpers above
 * it, with the in and in-out forms of the bounce built by mirroring OutBounce. Nothing is stored
 * between calls, so the same arguments give the same result.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace Engine::Tweening {

namespace {

// Four parabolas joined end to end. As n is d squared, the first reaches n * (1 / d)² = 1 at t = 1
// / d, and the added constants make the later, shorter ones touch 1 at their ends too, so the
// curve has no jumps.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Whole powers by multiplication: every running tween eases every frame.
float Power(float t, int n) {
    // n has to be 1 or more: the result starts as t, so 0 would also give t instead of 1.
    float result = t;
    for (int i = 1; i < n; ++i) result *= t;
    return result;
}

// The in, out and in-out forms of t to the power n.
float PowerIn(float t, int n) { return Power(t, n); }
// The in form mirrored in both directions: quadratic at t = 0.25 gives 1 - 0.75² = 0.4375.
float PowerOut(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float PowerInOut(float t, int n) {
    // Both halves give 0.5 at the middle. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
    // 0.75 gives 1 - 0.5² / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float EaseProgress(Ease ease, float t, float overshoot) {
    // The circular curves depend on this: a t slightly above 1 would put a negative number under
    // their square roots.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return PowerIn(t, 2);
        case Ease::OutQuad: return PowerOut(t, 2);
        case Ease::InOutQuad: return PowerInOut(t, 2);
        case Ease::InCubic: return PowerIn(t, 3);
        case Ease::OutCubic: return PowerOut(t, 3);
        case Ease::InOutCubic: return PowerInOut(t, 3);
        case Ease::InQuart: return PowerIn(t, 4);
        case Ease::OutQuart: return PowerOut(t, 4);
        case Ease::InOutQuart: return PowerInOut(t, 4);
        case Ease::InQuint: return PowerIn(t, 5);
        case Ease::OutQuint: return PowerOut(t, 5);
        case Ease::InOutQuint: return PowerInOut(t, 5);
        case Ease::OutBack: {
            // u runs from -1 to 0, where the terms give 0 and 1 whatever the overshoot. With
            // 1.70158, t = 0.5 gives about 1.088, already past the end.
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::OutElastic: {
            // The ends are returned as they are because the wave does not quite settle: at t = 1
            // the formula gives about 1.0005.
            if (t <= 0.0f || t >= 1.0f) return t;
            constexpr float period = 2.0f * pi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        // 2 to the power -10 is about 0.001, not 0, so the start is set by hand; OutExpo does the
        // same for its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
        }
        case Ease::InElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            constexpr float period = 2.0f * pi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * period);
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            constexpr float period = 2.0f * pi / 4.5f;
            const float wave = std::sin((20.0f * t - 11.125f) * period);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
        // Mirrors OutBack, so it dips below 0 first: t = 0.5 gives about -0.088 with the default
        // overshoot.
        case Ease::InBack: return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            const float u = 2.0f * t;
            return t < 0.5f ? u * u * ((s + 1.0f) * u - s) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((s + 1.0f) * (u - 2.0f) + s) + 2.0f) / 2.0f;
        }
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is none of the enumerators; it eases linearly.
    return t;
}

Ease EaseFromId(std::int32_t id) {
    // The library numbers its curves by family, in, out and in-out in turn; the enumeration
    // keeps the order in which the curves were added to this stand-in.
    static constexpr Ease byId[] = {
        Ease::Linear,    Ease::InSine,    Ease::OutSine,      Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
        Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,
        Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,      Ease::InOutCirc, Ease::InElastic, Ease::OutElastic,
        Ease::InOutElastic, Ease::InBack, Ease::OutBack,      Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,
        Ease::InOutBounce,
    };
    constexpr auto count = static_cast<std::int32_t>(std::size(byId));
    // Ids count from 1 and the table from 0. Id 17 takes byId[16], InExpo, whereas casting 16 to
    // Ease would give OutBack, so the table cannot be replaced by a cast.
    return id >= 1 && id <= count ? byId[id - 1] : DefaultEase;
}

}  // namespace Engine::Tweening
