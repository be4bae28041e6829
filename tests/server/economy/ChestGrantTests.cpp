/*
 * Opens chests through the grant routine with fixed seeds and checks what comes out: coin ranges,
 * caps, item pools, rarity fallback and the league bonus. Each opening runs in a transaction that
 * is rolled back, so hundreds of seeds can be tried against the same player state. Records written
 * through the fixture lie outside that transaction and stay, which is how a test moves the player
 * to another venue or tier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/FakeTitleStore.h"
#include "server/economy/EconomyContent.h"
#include "server/economy/Grants.h"
#include "server/title/TitleRandom.h"

namespace {

using nlohmann::json;
using Server::Economy::GrantRewards;
using Server::Economy::RewardData;
using Server::Testing::FakeTitleStore;

// One player of the shipped tables, with the league's tiers as the economy gives them.
class ChestGrantTest : public testing::Test {
protected:
    void SetUp() override {
        // The shipped tables are shared and constant, so the league tiers are set on a copy. The
        // last number of each tier is its card bonus: none, 10 % and 25 %.
        auto tables = std::make_shared<Server::TitleTables>(*ServerTests::ShippedTables());
        tables->league.tiers = {{0, "league_tier_0", 0.0f}, {1, "league_tier_1", 0.1f}, {2, "league_tier_2", 0.25f}};
        store.TablesNow = tables;
        store.AddAccount(player);
    }
    // Clears the fixed seed so that it does not carry over into other tests.
    void TearDown() override { Server::TitleRandom::Seed(std::nullopt); }

    // Seeds the draw, grants one chest and undoes the grant. Without the rollback, copies would
    // pile up from one opening to the next, and later results would depend on earlier ones.
    std::vector<RewardData> Open(const std::string& chestId, std::uint64_t seed) {
        Server::TitleRandom::Seed(seed);
        RewardData chest;
        chest.rewardType = "Chest";
        chest.name = chestId;
        chest.count = 1;
        store.BeginTransaction();
        auto granted = GrantRewards(store, player, {chest}, "trophy_road");
        store.RollbackTransaction();
        return granted;
    }
    void SetRecord(const std::string& key, const json& value) { store.PutRecord(player, key, value.dump()); }
    // Repeats the drop rule independently of the grant code: an item counts when it is enabled,
    // not reserved for explicit drops, and unlocked at or below the venue. An empty rarity accepts
    // any rarity.
    std::set<std::string> ItemsUpToVenue(int venue, const std::string& rarity = {}) const {
        std::set<std::string> items;
        for (const auto& item : store.TablesNow->inventory.items)
            if (item.enabled && !item.explicitDropOnly && item.arenaChests <= venue && (rarity.empty() || item.rarity == rarity))
                items.insert(item.itemId);
        return items;
    }

    FakeTitleStore store;
    const std::string player = "PLAYER";
};

TEST_F(ChestGrantTest, TheSameSeedDrawsTheSameContents) {
    const auto first = Open("chest_common", 7);
    const auto again = Open("chest_common", 7);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, again[i].name);
        EXPECT_EQ(first[i].count, again[i].count);
    }
}

TEST_F(ChestGrantTest, AChestWithDrawsHoldsItsCoinsFirstThenCappedDrawsFromThePlayersVenue) {
    // The player has no trophies recorded here, so draws are expected from venue 0.
    const auto pool = ItemsUpToVenue(0);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const auto contents = Open("chest_common", seed);
        ASSERT_FALSE(contents.empty());
        EXPECT_EQ(contents[0].name, "SC");
        EXPECT_GE(contents[0].count, 40);
        EXPECT_LE(contents[0].count, 80);
        std::set<std::string> seen;
        for (const RewardData& reward : contents) {
            EXPECT_EQ(reward.source, "chest_common");
            // The insert reports false when the same type and name came before, so a reward listed
            // twice fails here.
            EXPECT_TRUE(seen.insert(reward.rewardType + reward.name).second) << "equal rewards are merged";
            if (reward.name == "HC") {
                EXPECT_LE(reward.count, 3) << "maxDrawRewardsValues caps the gems";
            }
            if (reward.rewardType == "Item") {
                EXPECT_TRUE(pool.count(reward.name)) << reward.name << " is beyond venue 0";
                EXPECT_LE(reward.count, 4);
            }
        }
    }
}

TEST_F(ChestGrantTest, ARarityChestDrawsItsCardsFallingBackToTheNextLowerRarity) {
    // At venue 0 only common items drop, so every card falls back to common.
    const auto commons = ItemsUpToVenue(0, "common");
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const auto contents = Open("chest_rare", seed);
        ASSERT_FALSE(contents.empty());
        EXPECT_EQ(contents[0].name, "SC");
        EXPECT_GE(contents[0].count, 100);
        EXPECT_LE(contents[0].count, 200);
        std::int64_t copies = 0;
        // Entry 0 holds the coins, so the cards begin at 1.
        for (std::size_t i = 1; i < contents.size(); ++i) {
            EXPECT_TRUE(commons.count(contents[i].name)) << contents[i].name;
            copies += contents[i].count;
        }
        // Three cards of 1 to 3 copies each.
        EXPECT_GE(copies, 3);
        // Equal cards arrive merged, so the copies are summed instead of counting entries: two
        // draws of one item with 2 and 3 copies are a single entry of 5.
        EXPECT_LE(copies, 9);
    }
    // This record stays for the openings below and lifts the player from venue 0 to venue 2.
    SetRecord("matchmakingUserData", {{"totalTrophies", 400}});
    std::set<std::string> rarities;
    for (std::uint64_t seed = 1; seed <= 100; ++seed)
        for (const RewardData& reward : Open("chest_rare", seed))
            if (reward.rewardType == "Item") rarities.insert(store.TablesNow->inventory.Item(reward.name)->rarity);
    EXPECT_EQ(rarities, (std::set<std::string>{"common", "rare", "epic"})) << "venue 2 reaches every rarity";
}

TEST_F(ChestGrantTest, TheLeagueTiersCardsBonusGrowsItemCopiesCutToWholeOnes) {
    // These pairs repeat the tiers given in SetUp and must change together with them.
    for (const auto& [tier, bonus] : {std::pair{1, 0.1}, std::pair{2, 0.25}}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SetRecord("leagueUserData", {{"CurrentTierId", 0}});
            const auto plain = Open("chest_rare", seed);
            SetRecord("leagueUserData", {{"CurrentTierId", tier}});
            // The same seed repeats the same draws, so the two results can be compared entry by
            // entry and differ only by the bonus.
            const auto bonused = Open("chest_rare", seed);
            ASSERT_EQ(plain.size(), bonused.size());
            for (std::size_t i = 0; i < plain.size(); ++i) {
                // The bonus applies to the merged count and the fraction is dropped: 6 copies at
                // 25 % make 7.5 and give 7, while two separate cuts of 3 copies would give 3 + 3.
                // Coins and gems stay as drawn.
                const auto expected = plain[i].rewardType == "Item"
                                          ? static_cast<std::int64_t>(std::trunc(plain[i].count * (1 + bonus)))
                                          : plain[i].count;
                EXPECT_EQ(bonused[i].count, expected) << "tier " << tier << " seed " << seed << " " << plain[i].name;
            }
        }
    }
}

TEST_F(ChestGrantTest, AnUnknownChestFailsTheGrant) {
    EXPECT_THROW(Open("chest_none", 1), Server::Economy::GrantError);
}

}  // namespace
