/*
 * Turns a chest row into the list of rewards one opening gives. DrawChest adds soft currency, then
 * either cards by rarity or draws from the chest's own list, into one Contents, which merges equal
 * rewards and picks pool items by the player's venue. Finish then applies the chest's limits and
 * the league's card bonus. Nothing is granted or saved here: player records are only read, for the
 * trophies and the league tier.
 */
#include "server/economy/ChestDraws.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "server/economy/PlayerRecords.h"
#include "server/economy/Wallet.h"
#include "server/title/TitleRandom.h"

namespace Server::Economy {

namespace {

using nlohmann::json;

constexpr const char* MatchmakingRecordKey = "matchmakingUserData";
constexpr const char* LeagueRecordKey = "leagueUserData";

// The venue the player's trophies put him at: the highest one they reach.
int VenueOf(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    const int trophies = IntField(LoadRecord(store, playerId, MatchmakingRecordKey), "totalTrophies");
    // The rows may stand in any order, and 0 remains when no venue is reached. With venues 1, 2
    // and 3 at 0, 300 and 600 trophies, 450 trophies give venue 2.
    int venue = 0;
    for (const VenueRow& row : tables.matchmaking.venues)
        if (trophies >= row.requiredTrophies) venue = std::max(venue, row.venueId);
    return venue;
}

int Between(int low, int high) {
    TitleRandom random;
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The index of the entry drawn by its weight; none when no weight is above 0.
template <typename Entry>
std::optional<std::size_t> Weighted(const std::vector<Entry>& entries) {
    double total = 0;
    for (const Entry& entry : entries) total += std::max(0.0, static_cast<double>(entry.probability));
    // This also covers an empty list, so the last line never steps below index 0.
    if (total <= 0) return std::nullopt;
    TitleRandom random;
    const double drawn = std::uniform_real_distribution<double>(0.0, total)(random);
    double reached = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        reached += std::max(0.0, static_cast<double>(entries[index].probability));
        if (drawn < reached) return index;
    }
    return entries.size() - 1;
}

// Holds references to the tables and the chest, so both must outlive it. The venue is worked out
// once, so one chest draws all its pool items for the same venue.
class Contents {
public:
    Contents(ITitleStore& store, const std::string& playerId, const TitleTables& tables, const ChestRow& chest)
        : tables_(tables), chest_(chest), venue_(VenueOf(store, playerId, tables)) {}

    // Merging by type and name keeps one entry per reward, so the limits in Finish apply to the
    // sum of all draws.
    void Add(std::string_view type, std::string name, std::int64_t count) {
        if (count <= 0) return;
        const auto same = std::find_if(rewards_.begin(), rewards_.end(), [&](const RewardData& reward) {
            return reward.rewardType == type && reward.name == name;
        });
        if (same != rewards_.end()) {
            same->count += count;
            return;
        }
        RewardData reward;
        reward.rewardType = std::string(type);
        reward.name = std::move(name);
        reward.count = count;
        reward.source = chest_.chestId;
        rewards_.push_back(std::move(reward));
    }

    // An item of the pool, of the rarity or the next lower one that has any; empty when none.
    std::string PoolItem(const std::string& rarity) const {
        // The order is walked toward its front: with common, rare, epic and no epic item in the
        // pool, a rare one is drawn. A rarity not in the order gives nothing, and an empty rarity
        // takes items of any rarity in a single round.
        const auto& order = tables_.chests.rarityOrder;
        auto at = std::find(order.begin(), order.end(), rarity);
        while (true) {
            std::vector<const CatalogueItem*> pool;
            for (const CatalogueItem& item : tables_.inventory.items)
                if (item.enabled && !item.explicitDropOnly && item.arenaChests <= venue_ &&
                    (rarity.empty() || (at != order.end() && item.rarity == *at)))
                    pool.push_back(&item);
            if (!pool.empty()) return pool[static_cast<std::size_t>(Between(0, static_cast<int>(pool.size()) - 1))]->itemId;
            if (rarity.empty() || at == order.end() || at == order.begin()) return {};
            --at;
        }
    }

    std::vector<RewardData> Finish(float cardsBonus) {
        // The limit comes before the bonus, so a bonus can lift items over it: 60 cards with a
        // limit of 50 and a bonus of 0.25 become 50, then 62.5, cut to 62. Currency gets the limit
        // but no bonus.
        for (RewardData& reward : rewards_) {
            for (const auto& [name, most] : chest_.maxDrawRewardsValues)
                if (reward.name == name) reward.count = std::min(reward.count, most);
            if (reward.rewardType == RewardTypeItem)
                reward.count = static_cast<std::int64_t>(
                    std::trunc(static_cast<double>(reward.count) * (1.0 + static_cast<double>(cardsBonus))));
        }
        std::erase_if(rewards_, [](const RewardData& reward) { return reward.count <= 0; });
        // The list is moved out, so this has to be the last call on a Contents.
        return std::move(rewards_);
    }

private:
    const TitleTables& tables_;
    const ChestRow& chest_;
    int venue_;
    std::vector<RewardData> rewards_;
};

}  // namespace

int PlayerVenue(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    return VenueOf(store, playerId, tables);
}

std::string DrawPoolItem(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    // PoolItem reads nothing of the chest, so an empty row is enough.
    const ChestRow none;
    return Contents(store, playerId, tables, none).PoolItem({});
}

std::vector<RewardData> DrawChest(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                                  const ChestRow& chest) {
    Contents contents(store, playerId, tables, chest);
    contents.Add(RewardTypeCurrency, std::string(SoftCurrency), Between(chest.minSoftCurrency, chest.maxSoftCurrency));
    if (chest.byRarity) {
        for (int card = 0; card < chest.cardsCount; ++card) {
            const auto drawn = Weighted(chest.rarityDraws);
            // The weights are the same for each card, so when one draw finds none the rest would
            // too.
            if (!drawn) break;
            const ChestRarityDraw& draw = chest.rarityDraws[*drawn];
            if (auto item = contents.PoolItem(draw.rarity); !item.empty())
                contents.Add(RewardTypeItem, std::move(item), draw.batches);
        }
    } else {
        for (int index = 0; index < chest.draws; ++index) {
            const auto drawn = Weighted(chest.possibleDraws);
            if (!drawn) break;
            const ChestDraw& draw = chest.possibleDraws[*drawn];
            const int amount = Between(draw.minValue, draw.maxValue);
            std::string name = draw.rewardName;
            // An item without a name stands for any item of the pool; other rewards without a name
            // are skipped.
            if (draw.rewardType == RewardTypeItem && name.empty()) name = contents.PoolItem({});
            if (!name.empty()) contents.Add(draw.rewardType, std::move(name), amount);
        }
    }
    const int tier = IntField(LoadRecord(store, playerId, LeagueRecordKey), "CurrentTierId");
    return contents.Finish(tables.league.CardsBonus(tier));
}

}  // namespace Server::Economy
