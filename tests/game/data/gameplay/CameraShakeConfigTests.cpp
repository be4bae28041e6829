/*
 * Checks which camera shake is picked for a ball when it lands and when it hits. Both lookups walk
 * their list in order and return the first fitting entry, or nothing, so the order of the
 * configured entries decides the outcome.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/data/gameplay/CameraShakeConfig.h"

namespace GameTests {
namespace {

using Game::BowlingBallType;

TEST(CameraShakeConfigTest, LandingShakeIsTheFirstEntryOfTheBallType) {
    Game::CameraShakeConfig config;
    // Each entry holds type, duration and strength. FAST appears twice, and a strength of 9 would
    // reveal that the later entry had won.
    config.ballRollingShakeData = {{BowlingBallType::FAST, 0.2F, 1.0F},
                                   {BowlingBallType::HEAVY, 0.4F, 2.0F},
                                   {BowlingBallType::FAST, 0.9F, 9.0F}};
    EXPECT_FLOAT_EQ(config.GetBallRollingShakeData(BowlingBallType::FAST)->strength, 1.0F);
    EXPECT_FLOAT_EQ(config.GetBallRollingShakeData(BowlingBallType::HEAVY)->duration, 0.4F);
    EXPECT_FALSE(config.GetBallRollingShakeData(BowlingBallType::ACCURACY).has_value());
}

TEST(CameraShakeConfigTest, HitShakeIsTheFirstEntryOfTheTypeBelowTheBallSpeed) {
    Game::CameraShakeConfig config;
    // The second value is the minimum speed. HEAVY entries run from the highest minimum down,
    // since an entry with minimum 0 placed first would hide the others. At speed 5 the entry for 8
    // fails and the one for 4 fits, giving strength 2.
    config.ballHitShakeData = {{BowlingBallType::HEAVY, 8.0F, 0.5F, 3.0F},
                               {BowlingBallType::FAST, 0.0F, 0.1F, 9.0F},
                               {BowlingBallType::HEAVY, 4.0F, 0.3F, 2.0F},
                               {BowlingBallType::HEAVY, 0.0F, 0.2F, 1.0F}};
    struct Case {
        const char* name;
        BowlingBallType type;
        float speed;
        // Empty when no shake is expected.
        std::optional<float> strength;
    };
    const Case cases[] = {
        {"faster than the first minimum", BowlingBallType::HEAVY, 8.5F, 3.0F},
        // The minimum itself is not enough for its entry.
        {"exactly the first minimum", BowlingBallType::HEAVY, 8.0F, 2.0F},
        {"between minimums", BowlingBallType::HEAVY, 5.0F, 2.0F},
        {"exactly the second minimum", BowlingBallType::HEAVY, 4.0F, 1.0F},
        {"at rest", BowlingBallType::HEAVY, 0.0F, std::nullopt},
        {"another type", BowlingBallType::FAST, 0.5F, 9.0F},
        {"a type without entries", BowlingBallType::ACCURACY, 20.0F, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shake = config.GetBallHitShakeData(c.type, c.speed);
        // Stops on a mismatch, so the expected strength is read below only when there is one.
        ASSERT_EQ(shake.has_value(), c.strength.has_value());
        if (shake) {
            EXPECT_FLOAT_EQ(shake->strength, *c.strength);
        }
    }
}

}  // namespace
}  // namespace GameTests
