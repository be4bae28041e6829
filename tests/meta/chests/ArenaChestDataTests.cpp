/*
 * Checks how chest data turns its configured chances into coins, cards and consumables, and how a
 * chest slot keeps its opening time. Where a result hangs on a single draw, NextDraw reads the
 * draw that belongs to a seed and puts the seed back, so the call under test meets the same draw
 * and its answer can be predicted. Loops over a few hundred seeds take the place of one lucky
 * value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/time/DateTime.h"
#include "meta/chests/ArenaChestData.h"
#include "meta/chests/ChestSlot.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"

namespace ArenaChestDataTests {
namespace {

using Game::Config::ArenaChestData;
using Game::Config::ChestSlot;

// The draw the next call will meet: the engine's source is seeded, read once and seeded again.
float NextDraw(std::uint32_t seed) {
    Engine::Random::InitState(seed);
    const float draw = Engine::Random::Value();
    // Without this second seeding the next call would meet the second draw of the sequence and the
    // prediction would not fit.
    Engine::Random::InitState(seed);
    return draw;
}

class ArenaChestDataTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // 10 to 20 coins, 6 cards, 1.25 epic, 0.4 rare, 0.1 legendary; consumables at 0.5 chance,
    // 2 to 4 of them, tiers 2 and 3 at 0.3 and 0.1.
    ArenaChestData chest{10, 20, 6, 50, 3, 2, 1, 0.4F, 1.25F, 0.1F, 0.5F, 0.3F, 0.1F, 2, 4};
};

TEST_F(ArenaChestDataTest, TheFullConstructorTakesItsValuesInItsOwnOrder) {
    EXPECT_EQ(chest.minimumSoftCurrency, 10);
    EXPECT_EQ(chest.maximumSoftCurrency, 20);
    EXPECT_EQ(chest.cards, 6);
    EXPECT_EQ(chest.hardCurrencyCost, 50);
    EXPECT_EQ(chest.commonBatches, 3);
    EXPECT_EQ(chest.rareBatches, 2);
    EXPECT_EQ(chest.epicBatches, 1);
    EXPECT_FLOAT_EQ(chest.rareChance, 0.4F);
    EXPECT_FLOAT_EQ(chest.epicChance, 1.25F);
    EXPECT_FLOAT_EQ(chest.legendaryChance, 0.1F);
    EXPECT_FLOAT_EQ(chest.consumablesChance, 0.5F);
    EXPECT_FLOAT_EQ(chest.consumableTier2Chance, 0.3F);
    EXPECT_FLOAT_EQ(chest.consumableTier3Chance, 0.1F);
    EXPECT_EQ(chest.minimumConsumables, 2);
    EXPECT_EQ(chest.maximumConsumables, 4);
}

TEST_F(ArenaChestDataTest, ChancesAndBatchesByRarity) {
    // An unknown rarity is answered like common, with chance 0 and 3 batches, and legendary has a
    // single batch just as epic does.
    for (const auto& [rarity, chance, batches] : {std::tuple{"legendary", 0.1F, 1}, std::tuple{"epic", 1.25F, 1},
                                                  std::tuple{"rare", 0.4F, 2}, std::tuple{"common", 0.0F, 3},
                                                  std::tuple{"mythic", 0.0F, 3}}) {
        EXPECT_FLOAT_EQ(chest.GetChance(rarity), chance) << rarity;
        EXPECT_EQ(chest.GetBatches(rarity), batches) << rarity;
    }
    EXPECT_EQ(chest.GetCardsCount(1.5F), 9);
    EXPECT_EQ(chest.GetCardsCount(1.1F), 6) << "the fraction is dropped";
    EXPECT_FLOAT_EQ(chest.GetEpicCardChance(2.0F), 2.5F);
}

TEST_F(ArenaChestDataTest, CoinsAreDrawnWithBothEndsAndScaled) {
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        Engine::Random::InitState(seed);
        const int coins = chest.GetSoftCurrencyCount(1.0F);
        EXPECT_GE(coins, 10);
        EXPECT_LE(coins, 20);
        seen.insert(coins);
        // The same seed repeats the same draw, so the scaled amount follows from the unscaled one:
        // 15 coins at 1.5 are 22.5 and come out as 22.
        Engine::Random::InitState(seed);
        const int scaled = chest.GetSoftCurrencyCount(1.5F);
        EXPECT_EQ(scaled, static_cast<int>(static_cast<float>(coins) * 1.5F));
    }
    EXPECT_EQ(seen.size(), 11U);
}

TEST_F(ArenaChestDataTest, ARarityGetsItsWholeChanceAndOneMoreWithinTheFraction) {
    int twos = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const float draw = NextDraw(seed);
        const int epic = chest.GetCardsCount("epic", 10, 1.0F);
        // A chance of 1.25 gives one card for certain and a second with probability 0.25: a draw
        // of 0.2 gives 2 cards, a draw of 0.6 gives 1.
        EXPECT_EQ(epic, draw <= 0.25F ? 2 : 1) << draw;
        twos += epic == 2;
        NextDraw(seed);
        EXPECT_EQ(chest.GetCardsCount("epic", 1, 1.0F), 1) << "never more than are left";
    }
    EXPECT_GT(twos, 0);
    EXPECT_LT(twos, 200);
    EXPECT_EQ(chest.GetCardsCount("common", 4, 1.0F), 4) << "commons fill what is left";
}

TEST_F(ArenaChestDataTest, ConsumableTiersFollowTheCumulativeChances) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const float draw = NextDraw(seed);
        const int tier = chest.GetTierConsumables();
        // Tier 3 is decided first with 0.1, and tier 2 reaches up to 0.1 + 0.3 = 0.4: a draw of
        // 0.05 gives tier 3, 0.25 tier 2 and 0.7 tier 1.
        EXPECT_EQ(tier, draw <= 0.1F ? 3 : draw <= 0.4F ? 2 : 1) << draw;
        const float second = NextDraw(seed);
        EXPECT_EQ(chest.CanGetConsumables(1.0F), second <= 0.5F);
        // GetConsumablesCount makes the chance draw itself before the amount, so it needs the seed
        // back to decide as CanGetConsumables did.
        NextDraw(seed);
        const int count = chest.GetConsumablesCount(1.0F);
        if (second <= 0.5F) {
            EXPECT_GE(count, 2);
            EXPECT_LE(count, 4);
        } else {
            EXPECT_EQ(count, 0);
        }
    }
}

TEST(ChestSlotTest, OpenTimesAreSecondsSince1970AndAStoredDateFillsMissingSeconds) {
    ChestSlot slot;
    EXPECT_DOUBLE_EQ(slot.OpenTimeSeconds, -1.0);
    const Halvoran::DateTime time(2024, 3, 1, 12, 30, 15);
    slot.SetOpenTime(time);
    // The 19,783 days from 1970 to this date make 1,709,251,200 seconds, and 12:30:15 adds 45,015.
    EXPECT_DOUBLE_EQ(slot.OpenTimeSeconds, 1709296215.0);
    EXPECT_EQ(slot.GetOpenTime().Ticks(), time.Ticks());
    EXPECT_DOUBLE_EQ(ChestSlot::GetOpenTimeSeconds(Halvoran::DateTime(1970, 1, 1)), 0.0);

    ChestSlot stored;
    stored.OpenTime = time;
    // The seconds are still -1 here, which counts as missing, so they are worked out from the
    // date.
    stored.OnAfterDeserialize();
    EXPECT_DOUBLE_EQ(stored.OpenTimeSeconds, 1709296215.0);
    stored.OpenTime = Halvoran::DateTime(2030, 1, 1);
    stored.OnAfterDeserialize();
    EXPECT_DOUBLE_EQ(stored.OpenTimeSeconds, 1709296215.0) << "kept seconds win over the date";
}

}  // namespace
}  // namespace ArenaChestDataTests
