#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's one random source: every random draw of the game goes through it, so a run is
// repeated exactly by seeding it the same way. Unseeded it starts from a fixed seed, which keeps
// headless runs deterministic; PlayerLoop::Reset starts it again from that seed. Main thread
// only.
class Random {
public:
    static constexpr std::uint32_t DefaultSeed = 0x5EEDu;

    static void InitState(std::uint32_t seed);

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty. A
    // reversed range draws from (maxExclusive, minInclusive].
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends included; the bounds may come in either
    // order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();

    // The generator itself, for code that draws through the standard algorithms (shuffles).
    static std::mt19937& Generator();
};

}  // namespace Engine
