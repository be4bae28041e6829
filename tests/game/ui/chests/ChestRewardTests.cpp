/*
 * Checks that a chest reward, when constructed, looks up how much of its currency or item the
 * player already holds. The lookups are passed in as two functions, so plain maps can take the
 * place of the running game. Whatever is not found counts as 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/ui/chests/BoughtChestData.h"
#include "game/ui/chests/ChestReward.h"

namespace ChestRewardTests {
namespace {

using Game::ChestReward;

TEST(ChestRewardTest, CountsWhatThePlayerHoldsOfItsCurrencyOrItem) {
    const auto currency = [](const char* code, std::int64_t amount) {
        Halvoran::GameBackend::Currency entry;
        entry.name = code;
        entry.amount = amount;
        return entry;
    };
    std::map<std::string, Halvoran::GameBackend::Currency> wallet{{"SC", currency("SC", 1200)}, {"HC", currency("HC", 35)}};
    std::map<std::string, Halvoran::GameBackend::OwnedItemData> owned{{"ball_red", {"ball_red", 7, 2}}};
    // Both lookups capture their maps by reference, so entries added later are seen by rewards
    // made afterwards. A null result means the player holds none.
    const ChestReward::Holdings holdings{
        .currency = [&](const std::string& code) { return wallet.contains(code) ? &wallet.at(code) : nullptr; },
        .ownedItem = [&](const std::string& id) { return owned.contains(id) ? &owned.at(id) : nullptr; }};
    struct Row {
        const char* name;
        std::int64_t held;
    };
    // "vip" has no wallet entry here: it counts 0 rather than failing.
    for (const auto& row : {Row{"SC", 1200}, Row{"HC", 35}, Row{"vip", 0}, Row{"ball_red", 7}, Row{"ball_blue", 0},
                            Row{"consumable_boost", 0}}) {
        const ChestReward reward(row.name, 500, 3, holdings);
        EXPECT_EQ(reward.Name, row.name);
        EXPECT_EQ(reward.Count, 500);
        EXPECT_EQ(reward.Bonus, 3);
        EXPECT_EQ(reward.CountBeforeAdd, row.held) << row.name;
        // Construction does not add the reward itself: for SC the count after is 1200 as well, not
        // 1700.
        EXPECT_EQ(reward.CountAfterAdd, row.held) << row.name;
        EXPECT_TRUE(reward.currentConsumableName.empty());
    }
    // The same name now exists as an item with 99 pieces, and the wallet's 1200 must still win.
    owned.emplace("SC", Halvoran::GameBackend::OwnedItemData{"SC", 99, 0});
    EXPECT_EQ(ChestReward("SC", 1, 0, holdings).CountBeforeAdd, 1200) << "a currency code reads the wallet only";
}

TEST(ChestRewardTest, WithoutModulesEverythingCountsZero) {
    // Here both lookup functions are unset, and the constructor has to cope with that.
    const ChestReward reward("HC", 10, 0, ChestReward::Holdings{});
    EXPECT_EQ(reward.CountBeforeAdd, 0);
    // Without the holdings argument the reward turns to the running framework, which has not been
    // started here.
    const ChestReward fromCore("SC", 10, 0);
    EXPECT_EQ(fromCore.CountAfterAdd, 0) << "no module is running";
    Game::BoughtChestData bought;
    EXPECT_EQ(bought.chest, nullptr);
    bought.chestRewards.push_back(reward);
    EXPECT_EQ(bought.chestRewards.front().Name, "HC");
}

}  // namespace
}  // namespace ChestRewardTests
