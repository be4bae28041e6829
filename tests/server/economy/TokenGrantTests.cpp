/*
 * Grants lucky wheel tokens on the title and checks the wheel record they end up in, including its
 * creation and the limits of its count. Each grant is a transaction of its own that either keeps
 * its whole list of rewards or nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "server/battlepass/BattlePassTitleFixture.h"
#include "server/economy/Grants.h"

namespace {

using nlohmann::json;
using ::Server::Economy::RewardData;

class TokenGrantTest : public BattlePassTests::PassTitleTest {
protected:
    // The rewards granted in one transaction of their own; false when the grant failed (and kept nothing).
    bool Grant(std::vector<RewardData> rewards) {
        return WithStore([&](auto& store) {
            store.BeginTransaction();
            try {
                ::Server::Economy::GrantRewards(store, me.id, std::move(rewards), "test");
            } catch (const ::Server::Economy::GrantError&) {
                // Undoes rewards of the list that were applied before the failing one.
                store.RollbackTransaction();
                return false;
            }
            store.CommitTransaction();
            return true;
        });
    }
    static RewardData Token(std::int64_t count) { return {"Token", "LuckyWheelToken", count, {}, 0, 0}; }
    json Wheel() { return UserData(me)["luckyWheelUserData"]; }
};

TEST_F(TokenGrantTest, TokensAddToTheWheelAndNothingElse) {
    const auto coins = Coins(me);
    const json pass = Pass(me);
    ASSERT_TRUE(Grant({Token(2), Token(1)}));
    EXPECT_EQ(Wheel()["Tokens"], 3);
    EXPECT_EQ(Coins(me), coins);
    EXPECT_EQ(Pass(me)["tokens"], pass["tokens"]) << "the battle pass's tokens are never a reward";
}

TEST_F(TokenGrantTest, AWheelThePlayerNeverReadIsCreatedAsForANewPlayer) {
    // Removing the record makes the grant below create it.
    WithStore([&](auto& store) {
        store.BeginTransaction();
        store.RemoveRecord(me.id, "luckyWheelUserData");
        store.CommitTransaction();
        return 0;
    });
    ASSERT_TRUE(Grant({Token(1)}));
    const json wheel = Wheel();
    EXPECT_EQ(wheel["Tokens"], 1);
    // A field besides the count shows that a full new record was written.
    EXPECT_TRUE(wheel.contains("ConsumedFreeClaims")) << wheel.dump();
}

TEST_F(TokenGrantTest, AStoredNegativeCountEndsAtTheGrantAndNoCountPassesTheClientsInt) {
    json wheel = Wheel();
    wheel["Tokens"] = -4;
    PutRecord(me, "luckyWheelUserData", wheel);
    ASSERT_TRUE(Grant({Token(1)}));
    // -4 + 1 is still -3, so the result is raised to 0.
    EXPECT_EQ(Wheel()["Tokens"], 0) << "never below 0";
    const std::string before = Snapshot();
    // The first reward alone just fits the 32-bit limit and the second passes it by one, so
    // neither is kept.
    EXPECT_FALSE(Grant({Token(std::numeric_limits<std::int32_t>::max()), Token(1)}));
    EXPECT_FALSE(Grant({Token(0)}));
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
