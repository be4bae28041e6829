#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/PlayerLoop.h"

namespace Engine {
namespace {

// A fixed algorithm rather than the library's distributions, whose results differ between
// standard libraries: a seed must give the same draws everywhere.
std::mt19937& TheGenerator() {
    static std::mt19937 generator(Random::DefaultSeed);
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { generator.seed(Random::DefaultSeed); });
        return true;
    }();
    (void)resettable;
    return generator;
}

// A uniform draw in [0, bound) without modulo bias.
std::uint32_t Below(std::uint32_t bound) {
    const std::uint32_t limit = static_cast<std::uint32_t>(0xFFFFFFFFull - (0x100000000ull % bound));
    std::uint32_t value;
    do value = TheGenerator()();
    while (value > limit);
    return value % bound;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { TheGenerator().seed(seed); }

std::mt19937& Random::Generator() { return TheGenerator(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    if (minInclusive < maxExclusive) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) - Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding of the product must not leave the closed range.
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return value < low ? low : (value > high ? high : value);
}

float Random::Value() {
    const float value = static_cast<float>(static_cast<double>(TheGenerator()()) / 4294967295.0);
    return value > 1.0f ? 1.0f : value;
}

}  // namespace Engine
