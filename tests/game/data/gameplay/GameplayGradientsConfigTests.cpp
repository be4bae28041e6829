/*
 * Checks which configured text gradient a throw result or a plain name picks. The entries differ
 * in one float, so comparing that float shows which entry came back, or that none did. The same
 * config is used throughout, so the entry added near the end changes what the earlier misses
 * return.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/gameplay/GameplayGradientsConfig.h"

namespace GameTests {
namespace {

using Game::ThrowResult;

// A gradient told apart by the time of its one colour key.
Game::CustomGradient Named(const std::string& name, float mark) {
    Game::CustomGradient entry;
    entry.Name = name;
    entry.Gradient.colorKeys.push_back({{}, mark});
    return entry;
}

// A miss becomes -1, which no entry uses as its mark, so a miss and a hit cannot be confused.
float MarkOf(const std::optional<Engine::Gradient>& gradient) {
    return gradient ? gradient->colorKeys.at(0).time : -1.0F;
}

TEST(GameplayGradientsConfigTest, AResultTakesTheGradientOfItsName) {
    Game::GameplayGradientsConfig config;
    // JUST_HIT is listed under "correctHit", not under its own name; the second "strike" with 0.9
    // would show up if a later entry won.
    config.textGradients = {Named("strike", 0.1F), Named("spare", 0.2F), Named("split", 0.3F), Named("foul", 0.4F),
                            Named("miss", 0.5F), Named("correctHit", 0.6F), Named("strike", 0.9F)};
    struct Case {
        const char* name;
        ThrowResult result;
        float mark;
    };
    const Case cases[] = {
        {"strike, the first of its name", ThrowResult::STRIKE, 0.1F},
        {"spare", ThrowResult::SPARE, 0.2F},
        {"split", ThrowResult::SPLIT, 0.3F},
        {"foul", ThrowResult::FOUL, 0.4F},
        {"miss", ThrowResult::MISS, 0.5F},
        {"just hit", ThrowResult::JUST_HIT, 0.6F},
        {"none", ThrowResult::None, -1.0F},
        {"out of range", static_cast<ThrowResult>(7), -1.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MarkOf(config.GetTextGradient(c.result)), c.mark);
    }
    EXPECT_FLOAT_EQ(MarkOf(config.GetTextGradient("Strike")), -1.0F);

    // None and unknown results look up the empty name, which an entry may have.
    config.textGradients.push_back(Named("", 0.7F));
    EXPECT_FLOAT_EQ(MarkOf(config.GetTextGradient(ThrowResult::None)), 0.7F);
    EXPECT_FLOAT_EQ(MarkOf(config.GetTextGradient(static_cast<ThrowResult>(7))), 0.7F);
}

}  // namespace
}  // namespace GameTests
