#include "platform/engine/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

struct Channels {
    float r;
    float g;
    float b;
};

Channels Mix(const Channels& a, const Channels& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

Channels ValueOf(const GradientColorKey& key) { return {key.color.r, key.color.g, key.color.b}; }
float ValueOf(const GradientAlphaKey& key) { return key.alpha; }

// The keys' value at the time, blended linearly between the two keys around it.
template <typename Key, typename Value>
Value Sample(std::vector<Key> keys, float time, Value fallback) {
    if (keys.empty()) return fallback;
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // Not after the first key (a NaN time included).
    if (!(time > keys.front().time)) return ValueOf(keys.front());
    if (time >= keys.back().time) return ValueOf(keys.back());
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& from = *(next - 1);
    const float span = next->time - from.time;
    return Mix(ValueOf(from), ValueOf(*next), span <= 0.0F ? 1.0F : (time - from.time) / span);
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const Channels rgb = Sample(colorKeys, time, Channels{1.0F, 1.0F, 1.0F});
    return Color{rgb.r, rgb.g, rgb.b, Sample(alphaKeys, time, 1.0F)};
}

}  // namespace Engine
