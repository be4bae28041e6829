#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Random.h"

namespace Game {

// Where the computer opponent's random draws come from. The match uses the engine's seeded
// generator, so a seeded match repeats; a test scripts the draws to reach one branch.
class IAiDraws {
public:
    virtual ~IAiDraws() = default;
    // A real in [0, 1].
    virtual float Value() = 0;
    // A real in [min, max], both included.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A whole number in [min, max); min when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;

    float Range(const glm::vec2& range) { return Range(range.x, range.y); }
};

// The engine's generator.
class EngineAiDraws final : public IAiDraws {
public:
    float Value() override { return ::Engine::Random::Value(); }
    float Range(float minInclusive, float maxInclusive) override {
        return ::Engine::Random::Range(minInclusive, maxInclusive);
    }
    int Range(int minInclusive, int maxExclusive) override {
        return maxExclusive <= minInclusive ? minInclusive : ::Engine::Random::Range(minInclusive, maxExclusive);
    }
    using IAiDraws::Range;
};

}  // namespace Game
