/*
 * Follows the chest offered after a won match, from the report that creates the offer to its
 * opening or refusal by the player. An offer is a single value in the player's chest data, null
 * when there is none, and a new one can be made once the old one is opened or declined. Opening is
 * also bound by the day's video count, and offers by a daily count of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "base/time/TimeSpan.h"
#include "server/battlepass/BattlePassTitleFixture.h"

namespace {

using nlohmann::json;

class AdChestTitleTest : public BattlePassTests::PassTitleTest {
protected:
    json AdChest(const Player& caller) { return UserData(caller)["chestsUserData"]["currentAdChest"]; }
    int VideosWatched(const Player& caller) { return UserData(caller)["freeRewardsUserData"]["videosWatched"].get<int>(); }
    void Win() {
        PlayMatch();
        Report(me, 0);
    }
};

TEST_F(AdChestTitleTest, AWinOffersTheVictoryChestWhichOpensOnceAsItsContents) {
    EXPECT_EQ(AdChest(me), json(nullptr)) << "a new player is offered none";
    PlayMatch();
    Report(me, 1);
    EXPECT_EQ(AdChest(me), json(nullptr)) << "a loss offers none";
    // Plays the win by hand instead of through Win, which drops the report's answer that is
    // checked here.
    const json afterWin = [&] {
        PlayMatch();
        return Report(me, 0);
    }();
    EXPECT_EQ(afterWin["chestsUserData"]["currentAdChest"], "chest_victory") << "the report's user data carries the offer";

    const int videos = VideosWatched(me);
    const std::int64_t coins = Coins(me);
    const json rewards = Payload(me, "ChestsOpenAdChest");
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0]["name"], "SC");
    EXPECT_GE(rewards[0]["count"], 20);
    EXPECT_LE(rewards[0]["count"], 40);
    // The balance rises by exactly the first reward's count, between 20 and 40, so the coins are
    // paid once.
    EXPECT_EQ(Coins(me), coins + rewards[0]["count"].get<std::int64_t>());
    for (const json& reward : rewards) EXPECT_EQ(reward["source"], "chest_victory") << reward.dump();
    EXPECT_EQ(AdChest(me), json(nullptr));
    EXPECT_EQ(VideosWatched(me), videos + 1) << "the opening counts a video toward the video chest";
    ExpectRefusedUnchanged(me, "ChestsOpenAdChest", json::object());
}

TEST_F(AdChestTitleTest, ACheatingOpeningIsRefusedAndKeepsNothing) {
    ExpectRefusedUnchanged(me, "ChestsOpenAdChest", json::object());  // none offered
    Win();
    ExpectRefusedUnchanged(other, "ChestsOpenAdChest", json::object());  // offered to another player
    // The offer stands by now, so it is the added chestId that gets the call refused: the player
    // cannot name the chest to open.
    ExpectRefusedUnchanged(me, "ChestsOpenAdChest", {{"chestId", "chest_rare"}});  // a chest of its own
    // The title day's videos are used up.
    PutRecord(me, "videoCallsTitleData", {{"day", now.Ticks() / Halvoran::TimeSpan::TicksPerDay}, {"calls", 30}});
    ExpectRefusedUnchanged(me, "ChestsOpenAdChest", json::object(), "Too many requests");
    // A refusal for the day's limit does not use up the offer.
    EXPECT_EQ(AdChest(me), "chest_victory");
}

TEST_F(AdChestTitleTest, ADeclinedChestIsGoneAndDecliningNoneChangesNothing) {
    Win();
    Payload(me, "ChestsCancelAdChest");
    EXPECT_EQ(AdChest(me), json(nullptr));
    ExpectRefusedUnchanged(me, "ChestsOpenAdChest", json::object());
    const std::string before = Snapshot();
    // Declining with no offer is answered like a real decline, not refused, so a repeated call
    // does no harm.
    EXPECT_EQ(Payload(me, "ChestsCancelAdChest"), (json{{"currentAdChest", nullptr}}));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AdChestTitleTest, TenChestsAreOfferedATitleDayAndAnOfferWaitsForTheOneBefore) {
    Win();
    Win();
    // Two wins but one offer counted. Declining clears it, which the next win needs to make an
    // offer of its own.
    Payload(me, "ChestsCancelAdChest");
    // The second win found the first offer standing and counted no offer of its own.
    for (int offer = 1; offer < 10; ++offer) {
        // Offers 2 to 10, each declined in turn. Declining does not give the count back, so the
        // win after the loop finds the day's ten used up even though no offer stands.
        Win();
        ASSERT_EQ(AdChest(me), "chest_victory") << "offer " << offer + 1;
        Payload(me, "ChestsCancelAdChest");
    }
    Win();
    EXPECT_EQ(AdChest(me), json(nullptr)) << "the eleventh offer of the day";
    Advance(24 * 3600);
    Win();
    EXPECT_EQ(AdChest(me), "chest_victory") << "a new title day";
}

}  // namespace
