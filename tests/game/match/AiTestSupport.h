#pragma once

#include <deque>

#include "game/match/ai/IAiDraws.h"

namespace AiTests {

// Draws a test sets: each real in [0, 1] comes from the queue (then `value`), a range gives its
// share `share` of the way, a whole number the next of `wholes` (then the range's highest value).
class ScriptedDraws final : public Game::IAiDraws {
public:
    float Value() override {
        if (values.empty()) return value;
        const float next = values.front();
        values.pop_front();
        return next;
    }
    float Range(float minInclusive, float maxInclusive) override {
        return minInclusive + (maxInclusive - minInclusive) * share;
    }
    int Range(int minInclusive, int maxExclusive) override {
        if (!wholes.empty()) {
            const int next = wholes.front();
            wholes.pop_front();
            return next;
        }
        return maxExclusive <= minInclusive ? minInclusive : maxExclusive - 1;
    }
    using IAiDraws::Range;

    std::deque<float> values;
    std::deque<int> wholes;
    float value = 0.5F;
    float share = 0.5F;
};

}  // namespace AiTests
