/*
 * Plays the trophy road through the title's functions as a client would: a test gives the player
 * trophies, claims a step by its zero-based level, and then reads both the answer and the stored
 * user data. A step opens once the player's trophies reach its entry in trophiesNeeded, and it
 * pays a single time. Claims are stored as an array of booleans indexed by level.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "server/battlepass/BattlePassTitleFixture.h"

namespace {

using nlohmann::json;
using RoadTitleTest = BattlePassTests::PassTitleTest;

TEST_F(RoadTitleTest, TheApplicationDataCarriesTheRoadAndANewPlayerHasClaimedNothing) {
    const json start = Payload(me, "ApplicationStartClient");
    const json& road = start["applicationData"]["trophyRoadConfig"];
    EXPECT_EQ(road["trophiesNeeded"], (json{20, 60, 100, 200, 300}));
    ASSERT_EQ(road["rewards"].size(), 5u);
    EXPECT_EQ(road["rewards"][1]["rewardType"], "Chest");
    EXPECT_EQ(road["rewards"][1]["name"], "chest_common");
    EXPECT_EQ(start["userData"]["trophyRoadUserData"], (json{{"claimedRewards", json::array()}}));
}

TEST_F(RoadTitleTest, AReachedStepPaysOnceByTheTitlesTrophies) {
    // Thirty trophies pass the first threshold of 20 but not the second of 60. The balance is read
    // before the claim, because countAfterAdd and the new balance are both measured from it.
    AddTrophies(me, 30);
    const std::int64_t coins = Coins(me);
    const json rewards = Payload(me, "TrophyRoadClaimReward", {{"level", 0}});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["rewardType"], "Currency");
    EXPECT_EQ(rewards[0]["name"], "SC");
    EXPECT_EQ(rewards[0]["count"], 200);
    EXPECT_EQ(rewards[0]["source"], "trophy_road");
    EXPECT_EQ(rewards[0]["countAfterAdd"], coins + 200);
    EXPECT_EQ(Coins(me), coins + 200);
    // The array reaches just to the claimed level: after level 0 it holds one entry, not five.
    EXPECT_EQ(UserData(me)["trophyRoadUserData"]["claimedRewards"], json{true});
    ExpectRefusedUnchanged(me, "TrophyRoadClaimReward", {{"level", 0}});
}

TEST_F(RoadTitleTest, AChestStepPaysTheChestsContentsUnderTheChestsName) {
    AddTrophies(me, 60);
    const json rewards = Payload(me, "TrophyRoadClaimReward", {{"level", 1}});
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0]["name"], "SC");
    EXPECT_GE(rewards[0]["count"], 40);
    EXPECT_LE(rewards[0]["count"], 80);
    for (const json& reward : rewards) {
        EXPECT_EQ(reward["source"], "chest_common") << reward.dump();
        EXPECT_NE(reward["rewardType"], "Chest") << "a chest is paid as what it holds";
    }
    // Level 1 was claimed while level 0 was not, so the gap is filled with false. Steps need not
    // be claimed in order.
    EXPECT_EQ(UserData(me)["trophyRoadUserData"]["claimedRewards"], (json{false, true}));
}

TEST_F(RoadTitleTest, ACheatingClaimIsRefusedAndKeepsNothing) {
    // One trophy short of level 1, yet enough for level 0, so the last case below is refused for
    // its extra field and not for want of trophies.
    AddTrophies(me, 59);
    for (const json& own : {json{{"level", 1}},          // 60 trophies needed
                            json{{"level", -1}},         // out of range
                            json{{"level", 5}},          // out of range
                            json{{"level", "0"}},        // not a number
                            json::object(),              // no step
                            json{{"level", 0}, {"trophies", 500}}})  // a claim of its own
        ExpectRefusedUnchanged(me, "TrophyRoadClaimReward", own);
    // The refused claims must not have marked level 0: it still pays here, and its repeat is
    // refused.
    Payload(me, "TrophyRoadClaimReward", {{"level", 0}});
    ExpectRefusedUnchanged(me, "TrophyRoadClaimReward", {{"level", 0}});
}

}  // namespace
