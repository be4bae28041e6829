/*
 * Walks the upselling ladder from activation to its last level and checks the player's record
 * after the steps. Activation and gem counting go straight to the store, as the real-money grant
 * makes them, while claims and developer options go through the title's functions. Both ways
 * change one record: the gems counted since the last claim, the next level to claim, and whether
 * the offer is active. A claim pays the current level, moves to the next and sets the count back
 * to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/shop/ShopTitleFixture.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"
#include "server/upselling/UpsellingFunctions.h"

namespace {

using nlohmann::json;
namespace Upselling = ::Server::Upselling;

// The expected record in the shape the client gets. RechargeLevel is the next level to claim, so 3
// on a ladder of three levels means all are claimed.
json Record(int gems, int level, bool active) {
    return json{{"CurrentGems", gems}, {"RechargeLevel", level}, {"UpsellingOfferActive", active}};
}

class UpsellingTitleTest : public ShopTests::ShopTitleTest {
public:
    json Offer(const Player& caller) { return UserData(caller)["upsellingUserData"]; }
    // Opens the debug switch for this one call and closes it before returning, so a claim or
    // refusal tested next runs as on a live title.
    json Debug(const Player& caller, const std::string& function, const json& own = json::object()) {
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
        json answer = Payload(caller, function, own);
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
        return answer;
    }
    json Claim(const Player& caller) { return Payload(caller, "UpsellingOfferClaimNextRewards"); }
    // The real-money grant's two calls, each in a transaction of its own.
    bool Activate(const Player& caller) {
        // The result tells whether the record changed. The transaction is committed either way, so
        // a call that changes nothing still ends it.
        return WithStore([&](auto& store) {
            store.BeginTransaction();
            const bool done = Upselling::ActivateOffer(store, caller.id, *store.Tables());
            store.CommitTransaction();
            return done;
        });
    }
    bool CountGems(const Player& caller, std::int64_t gems) {
        return WithStore([&](auto& store) {
            store.BeginTransaction();
            const bool done = Upselling::CountBoughtGems(store, caller.id, *store.Tables(), gems);
            store.CommitTransaction();
            return done;
        });
    }
};

TEST_F(UpsellingTitleTest, TheShippedLadderIsReadFromTheClientsNode) {
    const auto tables = ::Server::TitleTables::Current();
    const auto& ladder = tables->upselling;
    ASSERT_EQ(ladder.Levels(), 3);
    EXPECT_EQ(ladder.storeKey, "bowling_recharge_offer");
    EXPECT_TRUE(Upselling::IsOfferItem(*tables, "bowling_recharge_offer"));
    EXPECT_FALSE(Upselling::IsOfferItem(*tables, "bowling_gems_1"));
    // Levels are indexed from 0, and these amounts belong to the second and third; the first needs
    // no gems.
    EXPECT_EQ(ladder.levels[1].gemsToRecharge, 500);
    EXPECT_EQ(ladder.levels[2].gemsToRecharge, 1000);
    EXPECT_EQ(ladder.levels[2].rewards.size(), 3u);
    EXPECT_EQ(Offer(me), Record(0, 0, false)) << "a new player's record";
}

// The ladder as the grant drives it: activation by the offer's purchase, gems counted from gem
// purchases, each level claimed once its gems are in, the count starting afresh after each.
TEST_F(UpsellingTitleTest, ThePurchaseActivatesLevelZeroIsFreeAndEachLevelNeedsItsGemsCountedSinceTheLast) {
    EXPECT_FALSE(CountGems(me, 500)) << "gems bought before the offer count for nothing";
    ASSERT_TRUE(Activate(me));
    EXPECT_FALSE(Activate(me)) << "a second activation changes nothing";
    EXPECT_EQ(Offer(me), Record(0, 0, true));

    const std::int64_t gems = Balance(me, "HC");
    const std::int64_t coins = Balance(me, "SC");
    // Level 0 pays at a count of 0, so activation alone is enough to claim it.
    const json first = Claim(me);
    EXPECT_EQ(first["UserData"], Record(0, 1, true));
    ASSERT_EQ(first["Rewards"].size(), 2u);
    EXPECT_EQ(first["Rewards"][0]["source"], "upselling");
    EXPECT_EQ(Balance(me, "HC"), gems + 100);
    EXPECT_EQ(Balance(me, "SC"), coins + 2000);

    // 300 of the 500 needed is refused and the count stays. Another 250 makes 550, which opens
    // level 1.
    ASSERT_TRUE(CountGems(me, 300));
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", json::object());
    ASSERT_TRUE(CountGems(me, 250));
    const json second = Claim(me);
    EXPECT_EQ(second["UserData"], Record(0, 2, true)) << "the 50 over count for nothing";
    EXPECT_EQ(second["Rewards"][0]["name"], "HC");
    EXPECT_EQ(second["Rewards"][0]["count"], 200);

    // The threshold is inclusive: 999 is refused, and one more gem makes the 1000 that level 2
    // needs.
    ASSERT_TRUE(CountGems(me, 999));
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", json::object());
    ASSERT_TRUE(CountGems(me, 1));
    EXPECT_EQ(Claim(me)["UserData"], Record(0, 3, true));
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", json::object());
    EXPECT_FALSE(CountGems(me, 500)) << "nothing counts once every level is claimed";
    // A finished offer cannot be activated afresh; the record stays at level 3.
    EXPECT_FALSE(Activate(me));
    EXPECT_EQ(Offer(other), Record(0, 0, false)) << "another player's offer is his own";
}

TEST_F(UpsellingTitleTest, TheDeveloperOptionsWalkTheLadderWhileTheSwitchIsOn) {
    const json activated = Debug(me, "UpsellingOfferActivate");
    EXPECT_EQ(activated["UserData"], Record(0, 0, true));
    EXPECT_TRUE(activated["Rewards"].empty()) << "level 0 is the claim's";
    Claim(me);
    // The debug gems go into the same count as bought ones, so this 500 opens level 1 for the
    // ordinary claim below.
    EXPECT_EQ(Debug(me, "UpsellingOfferAddGemsToRecharge", {{"gemsCount", 500}})["UserData"], Record(500, 1, true));
    EXPECT_EQ(Offer(me), Record(500, 1, true));
    EXPECT_EQ(Claim(me)["UserData"], Record(0, 2, true));
    EXPECT_EQ(Debug(me, "UpsellingOfferResetUserData")["UserData"], Record(0, 0, false));
    EXPECT_EQ(Offer(me), Record(0, 0, false));
}

// A client that claims what it has not bought, or calls the developer options on a live title.
TEST_F(UpsellingTitleTest, ACheatingClientIsRefusedAndTheTitleIsUnchanged) {
    // No offer is active yet, so even the free level 0 is refused.
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", json::object());
    for (const char* function : {"UpsellingOfferActivate", "UpsellingOfferResetUserData"})
        ExpectRefusedUnchanged(me, function, json::object(), "Debug functions are disabled");
    ExpectRefusedUnchanged(me, "UpsellingOfferAddGemsToRecharge", {{"gemsCount", 1000}}, "Debug functions are disabled");
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", {{"level", 2}});

    Activate(me);
    Claim(me);
    // One gem below the 500 of level 1, so the next claim must fail on the count alone.
    CountGems(me, 499);
    ExpectRefusedUnchanged(me, "UpsellingOfferClaimNextRewards", json::object());
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    // With the switch on, the amount itself is still checked: zero, negative, text, one above the
    // maximum, and missing.
    for (const json& own : {json{{"gemsCount", 0}}, json{{"gemsCount", -500}}, json{{"gemsCount", "500"}},
                            json{{"gemsCount", Upselling::MaxDebugGems + 1}}, json::object()})
        ExpectRefusedUnchanged(me, "UpsellingOfferAddGemsToRecharge", own);
    // The developer option refuses a second activation as well, since the offer is already active.
    ExpectRefusedUnchanged(me, "UpsellingOfferActivate", json::object());
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    // The count is still the 499 from before the refused calls, so none of them added to it or
    // reset it.
    EXPECT_EQ(Offer(me), Record(499, 1, true));
}

// Real gem purchases reach CountBoughtGems through the real-money grant, which its own tests drive.

}  // namespace
