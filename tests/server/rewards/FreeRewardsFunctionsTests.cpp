/*
 * Checks the free rewards a player gets for watching videos: a list dealt anew each cycle, paid
 * strictly in order, and a chest that opens once enough videos are counted. A claim names its
 * cycle and reward, so a request that comes late or out of turn is refused with the player's state
 * unchanged. The claimed count ends with the cycle, while the video count runs on until the chest
 * is opened. A separate cap limits the videos of a title day.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "base/time/TimeSpan.h"
#include "server/battlepass/BattlePassTitleFixture.h"
#include "server/rewards/FreeRewards.h"
#include "server/title/TitleTables.h"

namespace FreeRewardsTests {
namespace {

using nlohmann::json;

// The shipped free rewards: cycles of 240 minutes from 2024-01-01; the fixture's 2026-05-01 12:00
// starts cycle 5109.
class FreeTitleTest : public BattlePassTests::PassTitleTest {
public:
    json Free(const Player& caller) { return UserData(caller)["freeRewardsUserData"]; }
    json Claim(const Player& caller, int cycle, int rewardId) {
        return Payload(caller, "FreeRewardsVideoWatchedForFreeReward", {{"cycle", cycle}, {"rewardId", rewardId}});
    }
};

TEST_F(FreeTitleTest, ACycleDealsItsListAlignedToTheTitlesOrigin) {
    const json start = Payload(me, "ApplicationStartClient");
    EXPECT_EQ(start["applicationData"]["freeRewardsConfig"],
              (json{{"freeRewardsResetTime", 240}, {"videosForVideoChest", 5}, {"videoChestId", "chest_common"}}));
    const json& record = start["userData"]["freeRewardsUserData"];
    // 240 minutes make six cycles a day, and noon is three cycles into day 851: 851 * 6 + 3 =
    // 5109.
    EXPECT_EQ(record["currentFreeRewardsCycle"], 5109);
    EXPECT_EQ(record["lastFreeRewardsResetTime"], "2026-05-01T12:00:00");
    EXPECT_EQ(record["claimedRewards"], 0);
    EXPECT_EQ(record["videosWatched"], 0);
    ASSERT_EQ(record["freeRewards"].size(), 4u);
    EXPECT_EQ(record["freeRewards"][1]["rewardType"], "Token");
    EXPECT_EQ(record["freeRewards"][3]["name"], "HC");
}

TEST_F(FreeTitleTest, TheRewardsArePaidInOrderEachForAVideoAndANewCycleDealsThemAgain) {
    const std::int64_t coins = Coins(me);
    const json first = Claim(me, 5109, 0);
    ASSERT_EQ(first["rewards"].size(), 1u);
    EXPECT_EQ(first["rewards"][0]["count"], 50);
    EXPECT_EQ(first["rewards"][0]["source"], "free_rewards");
    EXPECT_EQ(first["freeRewardsUserData"]["claimedRewards"], 1);
    EXPECT_EQ(first["freeRewardsUserData"]["videosWatched"], 1);
    EXPECT_EQ(Coins(me), coins + 50);

    // Reward 0 is paid, so reward 1 of cycle 5109 is the next due. The last entry asks for exactly
    // that and is refused for its additional field alone.
    for (const json& own : {json{{"cycle", 5109}, {"rewardId", 0}},   // again
                            json{{"cycle", 5109}, {"rewardId", 2}},   // out of order
                            json{{"cycle", 5108}, {"rewardId", 1}},   // an old cycle
                            json{{"cycle", 5109}},                    // no reward
                            json{{"cycle", 5109}, {"rewardId", 1}, {"videos", 9}}})
        ExpectRefusedUnchanged(me, "FreeRewardsVideoWatchedForFreeReward", own);

    EXPECT_EQ(Claim(me, 5109, 1)["rewards"][0]["rewardType"], "Token");
    Claim(me, 5109, 2);
    EXPECT_EQ(Claim(me, 5109, 3)["freeRewardsUserData"]["videosWatched"], 4);
    // The list has four rewards, numbered 0 to 3, so 4 is past its end.
    ExpectRefusedUnchanged(me, "FreeRewardsVideoWatchedForFreeReward", {{"cycle", 5109}, {"rewardId", 4}});

    // One second short of the cycle's end nothing moves; at its end the list is dealt again.
    Advance(240 * 60 - 1);
    // The clock stands at 15:59:59, the last second of cycle 5109.
    EXPECT_EQ(Free(me)["claimedRewards"], 4);
    Advance(1);
    const json next = Free(me);
    EXPECT_EQ(next["currentFreeRewardsCycle"], 5110);
    EXPECT_EQ(next["lastFreeRewardsResetTime"], "2026-05-01T16:00:00");
    EXPECT_EQ(next["claimedRewards"], 0);
    EXPECT_EQ(next["videosWatched"], 4) << "the videos count toward the chest across cycles";
    ExpectRefusedUnchanged(me, "FreeRewardsVideoWatchedForFreeReward", {{"cycle", 5109}, {"rewardId", 0}});
    EXPECT_EQ(Claim(me, 5110, 0)["rewards"][0]["count"], 50);
}

TEST_F(FreeTitleTest, TheVideoChestOpensOnlyAfterEnoughVideosAndStartsTheCountAgain) {
    // Four claims count four videos, one short of the five the chest needs.
    for (int i = 0; i < 4; ++i) Claim(me, 5109, i);
    ExpectRefusedUnchanged(me, "FreeRewardsClaimVideoChest", json::object());
    // The cycle has no fifth reward to claim, so the missing video is added directly in the store,
    // inside a transaction that must be committed before the next call can see it.
    WithStore([&](auto& store) {
        store.BeginTransaction();
        ::Server::FreeRewards::AddVideoWatched(store, me.id, *store.Tables());
        store.CommitTransaction();
        return 0;
    });
    const json chest = Payload(me, "FreeRewardsClaimVideoChest");
    ASSERT_FALSE(chest["rewards"].empty());
    // What a chest pays carries the chest's id as its source, unlike the "free_rewards" of the
    // list.
    for (const json& reward : chest["rewards"]) EXPECT_EQ(reward["source"], "chest_common") << reward.dump();
    EXPECT_EQ(chest["freeRewardsUserData"]["videosWatched"], 0);
    ExpectRefusedUnchanged(me, "FreeRewardsClaimVideoChest", json::object());
}

TEST_F(FreeTitleTest, AFreeRewardPastTheDaysVideoCapIsRefused) {
    const std::int64_t day = now.Ticks() / Halvoran::TimeSpan::TicksPerDay;
    // Writes a day's count that has already reached the cap. The cycle and reward asked for next
    // are valid, which leaves the cap as the reason for the refusal.
    PutRecord(me, "videoCallsTitleData", {{"day", day}, {"calls", 30}});
    ExpectRefusedUnchanged(me, "FreeRewardsVideoWatchedForFreeReward", {{"cycle", 5109}, {"rewardId", 0}},
                           "Too many requests");
    Advance(12 * 3600);
    // Twelve hours are three cycles, 5109 + 3 = 5112, and they also carry the clock to midnight,
    // where the day's count starts afresh.
    EXPECT_EQ(Claim(me, 5112, 0)["rewards"][0]["count"], 50) << "a new title day has its own share";
}

}  // namespace
}  // namespace FreeRewardsTests
