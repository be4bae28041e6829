/*
 * Applies a list of rewards to a player's wallet, inventory and wheel record. GrantRewards first
 * replaces chests with their drawn contents, then sends each reward by type to its grant function,
 * in list order. Wallet and wheel changes go out as each reward is handled, while item changes
 * gather in one inventory copy that is saved after the loop. Failures are thrown as GrantError,
 * and undoing what was already written is left to the failing call, so a handler must not catch
 * the error and carry on.
 */
#include "server/economy/Grants.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "server/economy/ChestDraws.h"
#include "server/economy/EconomyRules.h"
#include "server/economy/InventoryRecord.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/Wallet.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

namespace {

using nlohmann::json;

// The new account's amounts double as the list of known currencies, so a currency has to appear
// there, whatever its starting amount, before it can be granted.
bool IsWalletCode(const TitleTables& tables, const std::string& code) {
    for (const auto& [name, amount] : tables.wallet.newAccount)
        if (name == code) return true;
    return false;
}

void GrantCurrency(ITitleStore& store, const std::string& playerId, const TitleTables& tables, RewardData& reward) {
    if (!IsWalletCode(tables, reward.name)) throw GrantError("no wallet currency \"" + reward.name + "\"");
    // Both balances are read from the wallet around the add, so they include what earlier rewards
    // in the list did, coins from converted copies among them.
    reward.countBeforeAdd = Wallet::Balance(store, playerId, reward.name);
    if (!Wallet::Add(store, playerId, reward.name, reward.count))
        throw GrantError("the balance of \"" + reward.name + "\" would pass 64 bits");
    reward.countAfterAdd = Wallet::Balance(store, playerId, reward.name);
}

// Adds the copies, then cuts the total to the cap for the item's level. With 25 held, a cap of 30
// and a count of 10, the total is 35: 30 are kept and 5 are converted, which pays 20 coins at a
// rate of 4. The reward then shows 25 before and 30 after, and its count stays 10.
void GrantItem(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json& inventory,
               RewardData& reward) {
    const CatalogueItem* item = tables.inventory.Item(reward.name);
    if (!item) throw GrantError("no catalogue item \"" + reward.name + "\"");
    json* owned = InventoryRecord::Owned(inventory, reward.name);
    std::int64_t amount = reward.count;
    if (owned) {
        reward.countBeforeAdd = owned->value("amount", std::int64_t{0});
        if (__builtin_add_overflow(reward.countBeforeAdd, reward.count, &amount))
            throw GrantError("the copies of \"" + reward.name + "\" would pass 64 bits");
    } else {
        // The new entry starts at 0 copies and gets its amount at the end, like an owned one. The
        // pointer is taken after the push, since growing the array can move its elements.
        inventory["ownedItems"].push_back(json{{"itemId", reward.name}, {"amount", 0}, {"level", 0}});
        owned = &inventory["ownedItems"].back();
    }
    const std::int64_t cap = Rules::CopyCap(tables.inventory.Upgrades(item->upgradeType), owned->value("level", std::int64_t{0}));
    if (amount > cap) {
        // The surplus is measured on the whole total, so copies held above the cap from before are
        // converted too: 40 held, 5 more and a cap of 30 give 15.
        const std::int64_t surplus = amount - cap;
        amount = cap;
        // An upgrade type without a conversion rate pays nothing for its surplus, which is still
        // cut.
        if (const auto rate = tables.inventory.Conversion(item->upgradeType)) {
            const auto coins = Rules::ConversionCoins(surplus, *rate);
            if (!coins) throw GrantError("the conversion of \"" + reward.name + "\" passes 64 bits");
            if (*coins > 0 && !Wallet::Add(store, playerId, SoftCurrency, *coins))
                throw GrantError("the soft currency would pass 64 bits");
        }
    }
    (*owned)["amount"] = amount;
    reward.countAfterAdd = amount;
}

constexpr const char* WheelRecordKey = "luckyWheelUserData";

// The wheel's record is created as the title creates it for a new player when the first token
// comes before the player's first read of it.
void GrantToken(ITitleStore& store, const std::string& playerId, const TitleTables& tables, const RewardData& reward) {
    json wheel = LoadRecord(store, playerId, WheelRecordKey);
    if (wheel.empty()) wheel = ServerState::DefaultUserRecord(tables, WheelRecordKey);
    const auto held = wheel.find("Tokens");
    // A missing or non-integer total is read as 0 and replaced by the save below.
    const std::int64_t before = held != wheel.end() && held->is_number_integer() ? held->get<std::int64_t>() : 0;
    // The count is positive by now, so the floor matters only for a negative stored total: -5 plus
    // 3 is kept as 0.
    const std::int64_t after = std::max<std::int64_t>(0, before + reward.count);
    // The client counts its tokens in an int.
    if (reward.count > std::numeric_limits<std::int32_t>::max() || after > std::numeric_limits<std::int32_t>::max())
        throw GrantError("the wheel tokens would pass 32 bits");
    wheel["Tokens"] = after;
    SaveRecord(store, playerId, WheelRecordKey, wheel);
}

// A chest is granted as what it holds, drawn now: its contents take its place in the list.
std::vector<RewardData> OpenChests(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                                   std::vector<RewardData> rewards) {
    // All chests are opened before any reward is applied, so the draws see the player as he was
    // before this list. Contents are not opened again: a chest drawn from a chest would reach
    // GrantRewards as a type it refuses.
    std::vector<RewardData> opened;
    for (RewardData& reward : rewards) {
        if (reward.rewardType != RewardTypeChest) {
            opened.push_back(std::move(reward));
            continue;
        }
        const ChestRow* chest = tables.chests.Chest(reward.name);
        if (!chest) throw GrantError("no chest \"" + reward.name + "\"");
        // Checked here because the loop below would let such a chest vanish from the list without
        // an error.
        if (reward.count <= 0) throw GrantError("a reward of \"" + reward.name + "\" grants nothing");
        // Each copy is a draw of its own, so equal contents of two copies stay separate rewards.
        for (std::int64_t copy = 0; copy < reward.count; ++copy)
            for (RewardData& content : DrawChest(store, playerId, tables, *chest)) opened.push_back(std::move(content));
    }
    return opened;
}

}  // namespace

void to_json(json& out, const RewardData& value) {
    out = json{{"rewardType", value.rewardType},         {"name", value.name},
               {"count", value.count},                   {"source", value.source},
               {"countBeforeAdd", value.countBeforeAdd}, {"countAfterAdd", value.countAfterAdd}};
}

// Missing keys take the defaults, but a key of the wrong type makes the JSON library throw.
void from_json(const json& in, RewardData& value) {
    value.rewardType = in.value("rewardType", std::string());
    value.name = in.value("name", std::string());
    value.count = in.value("count", std::int64_t{0});
    value.source = in.value("source", std::string());
    value.countBeforeAdd = in.value("countBeforeAdd", std::int64_t{0});
    value.countAfterAdd = in.value("countAfterAdd", std::int64_t{0});
}

// The source stays empty, which lets GrantRewards fill in the one of its call.
RewardData RewardOf(const TableReward& reward) {
    RewardData data;
    data.rewardType = reward.rewardType;
    data.name = reward.name;
    data.count = reward.count;
    return data;
}

std::vector<RewardData> GrantRewards(ITitleStore& store, const std::string& playerId, std::vector<RewardData> rewards,
                                     std::string_view source) {
    const auto tables = store.Tables();
    rewards = OpenChests(store, playerId, *tables, std::move(rewards));
    json inventory;
    bool inventoryChanged = false;
    for (RewardData& reward : rewards) {
        // Contents of a chest already carry the chest's id and keep it.
        if (reward.source.empty()) reward.source = std::string(source);
        if (reward.count <= 0) throw GrantError("a reward of \"" + reward.name + "\" grants nothing");
        if (reward.rewardType == RewardTypeCurrency) {
            GrantCurrency(store, playerId, *tables, reward);
        } else if (reward.rewardType == RewardTypeItem) {
            // The record is read once and written once, however many items the list holds.
            if (!inventoryChanged) {
                // The flag also marks the copy as loaded; loading again for a later item would
                // lose the copies added so far.
                inventory = LoadRecord(store, playerId, InventoryRecordKey);
                InventoryRecord::Fill(inventory, tables->inventory);
                inventoryChanged = true;
            }
            GrantItem(store, playerId, *tables, inventory, reward);
        } else if (reward.rewardType == RewardTypeToken) {
            GrantToken(store, playerId, *tables, reward);
        } else {
            throw GrantError("rewards of type \"" + reward.rewardType + "\" are not granted here");
        }
    }
    // A throw in the loop skips this save, so no item change is written for a list that fails.
    if (inventoryChanged) SaveRecord(store, playerId, InventoryRecordKey, inventory);
    return rewards;
}

}  // namespace Server::Economy
