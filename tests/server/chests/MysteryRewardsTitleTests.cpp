/*
 * Calls the mystery reward functions as a player through the title and checks the answers against
 * the stored record, then tests the weighted draw by itself under a fixed seed. The title tests
 * share a fixture whose clock they move past midnight to open a new interval. Counters build up in
 * the player's record with each call, so the order and number of calls within a test decide what
 * it may expect.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/time/TimeSpan.h"
#include "server/battlepass/BattlePassTitleFixture.h"
#include "server/chests/MysteryRewards.h"
#include "server/economy/EconomyContent.h"
#include "server/title/TitleRandom.h"

namespace {

using nlohmann::json;

class MysteryTitleTest : public BattlePassTests::PassTitleTest {
protected:
    // The start of the next mystery interval (title days from the origin, which is midnight UTC).
    void AdvanceToNextDay() {
        // The remainder is the time since the last midnight: at 18:00 it leaves 6 hours, so the
        // clock moves 21600 seconds. At midnight itself it is 0 and the clock moves a whole day,
        // so a call never stays in the same interval.
        const auto ticks = now.Ticks() % Halvoran::TimeSpan::TicksPerDay;
        Advance(static_cast<double>(Halvoran::TimeSpan::TicksPerDay - ticks) / Halvoran::TimeSpan::TicksPerSecond);
    }
    // Gives a null value when the player has no record yet, so a comparison on one of its fields
    // fails as a test instead of throwing.
    json Record(const Player& caller) {
        return WithStore([&](auto& store) {
            const auto stored = store.GetRecord(caller.id, "mysteryRewardsTitleData");
            return stored ? json::parse(*stored) : json();
        });
    }
};

TEST_F(MysteryTitleTest, TheFirstRewardIsTheForcedOneThenThreeAnIntervalThenTheNextInterval) {
    const std::int64_t gems = Gems(me);
    const json first = Payload(me, "MysteryRewardsGetReward");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]["rewardType"], "Currency");
    EXPECT_EQ(first[0]["name"], "HC");
    EXPECT_EQ(first[0]["count"], 5);
    EXPECT_EQ(first[0]["source"], "mystery_rewards");
    EXPECT_EQ(Gems(me), gems + 5);
    Payload(me, "MysteryRewardsGetReward");
    Payload(me, "MysteryRewardsGetReward");
    EXPECT_EQ(Record(me)["mysteryCounter"], 3);
    // The three rewards of the interval are used up, so a fourth call is refused, and a count sent
    // by the client makes no difference.
    ExpectRefusedUnchanged(me, "MysteryRewardsGetReward", json::object());
    ExpectRefusedUnchanged(me, "MysteryRewardsGetReward", {{"count", 1}});

    AdvanceToNextDay();
    const json next = Payload(me, "MysteryRewardsGetReward");
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(Record(me)["mysteryRewardsThisInterval"], 1);
    // The clock was moved exactly onto midnight, which is why the current ticks can serve as the
    // expected start.
    EXPECT_EQ(Record(me)["mysteryIntervalStartTicks"], now.Ticks()) << "the interval starts at midnight UTC";
}

TEST_F(MysteryTitleTest, ExtraGoldComesAtMostTwiceAnIntervalAndAChestComesAsItsContents) {
    int extraGoldSeen = 0;
    bool chestSeen = false;
    // Twenty days of three calls use each interval in full. The first reward is forced, which
    // leaves 59 draws by weight; at a chance of 0.3, seeing no chest has a probability of about
    // 0.7^59, less than one in a billion.
    for (int day = 0; day < 20; ++day) {
        for (int call = 0; call < 3; ++call)
            for (const json& reward : Payload(me, "MysteryRewardsGetReward")) {
                // An opened chest shows only in the source of its contents, because the chest
                // itself is not in the answer.
                if (reward["source"] == "chest_common") chestSeen = true;
                EXPECT_NE(reward["rewardType"], "Chest") << "a chest is paid as what it holds";
            }
        // Read after the third call and before the clock moves, while the record still holds this
        // interval's final count.
        const int extra = Record(me)["extraGoldThisInterval"].get<int>();
        EXPECT_LE(extra, 2) << "day " << day;
        extraGoldSeen += extra;
        AdvanceToNextDay();
    }
    EXPECT_GT(extraGoldSeen, 0);
    EXPECT_TRUE(chestSeen) << "a chest in 60 draws of chance 0.3";
}

TEST_F(MysteryTitleTest, TheVideoCapAndTheGateOfTheResetKeepTheTitleUnchanged) {
    // The record is written for the current day with 30 calls already counted, so the very next
    // call meets the cap.
    PutRecord(me, "videoCallsTitleData", {{"day", now.Ticks() / Halvoran::TimeSpan::TicksPerDay}, {"calls", 30}});
    ExpectRefusedUnchanged(me, "MysteryRewardsGetReward", json::object(), "Too many requests");
    ExpectRefusedUnchanged(me, "DebugMysteryRewardsReset", json::object(), "Debug functions are disabled");
}

TEST_F(MysteryTitleTest, TheResetStartsThePlayerOverAndACancelKeepsTheCounts) {
    Payload(me, "MysteryRewardsGetReward");
    Payload(me, "MysteryRewardsGetReward");
    Payload(me, "MysteryRewardsCancelReward");
    EXPECT_EQ(Record(me)["mysteryCounter"], 2) << "a cancel gives up no drawn reward's count";
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // The gate is open for this one call and closed right after it, so that a later test expecting
    // the refusal does not find it open.
    const json reset = Payload(me, "DebugMysteryRewardsReset");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    EXPECT_EQ(reset["mysteryCounter"], 0);
    EXPECT_EQ(reset["mysteryRewardsThisInterval"], 0);
    EXPECT_EQ(reset["pendingReward"]["count"], 0);
    const json again = Payload(me, "MysteryRewardsGetReward");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0]["name"], "HC");
    EXPECT_EQ(again[0]["count"], 5) << "the forced reward comes first again";
}

// The shipped weights, SC 0.6, chest 0.3, HC 0.1, in a seeded run of the title's draw: the
// chi-square statistic of 3000 draws stays below the 0.1 % bound of two degrees of freedom.
TEST(MysteryRewardsDrawTest, ASeededRunOfDrawsFitsTheWeights) {
    const auto tables = ServerTests::ShippedTables();
    const auto& table = tables->mysteryRewards;
    ASSERT_TRUE(table.Defined());
    ::Server::TitleRandom::Seed(11);
    // One counter for each row of the table; the drawn index is used directly to address it.
    std::vector<int> counts(table.rewardsData.size(), 0);
    constexpr int Draws = 3000;
    for (int draw = 0; draw < Draws; ++draw) ++counts[::Server::MysteryRewards::DrawRewardIndex(table, false)];
    ::Server::TitleRandom::Seed(std::nullopt);
    double chiSquare = 0;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const auto& row = table.rewardsData[index];
        // The forced row takes no part in the draw, so it adds no term. The other three rows leave
        // two degrees of freedom.
        if (row.forcedFirst) {
            EXPECT_EQ(counts[index], 0) << "the forced reward is never drawn by chance";
            continue;
        }
        // The expected counts are 1800, 900 and 300. Counts of 1830, 880 and 290 would give 0.5 +
        // 0.44 + 0.33, about 1.28, far below the bound.
        const double expected = Draws * static_cast<double>(row.chance);
        chiSquare += (counts[index] - expected) * (counts[index] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 13.82);
    EXPECT_EQ(::Server::MysteryRewards::DrawRewardIndex(table, true), 0u) << "the forced reward of the shipped table";
}

}  // namespace
