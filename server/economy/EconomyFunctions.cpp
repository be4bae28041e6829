/*
 * Answers the player's wallet and inventory calls and ties both records into the server's state. A
 * handler reads its parameters, checks them against the title's tables and the stored record, and
 * only then charges or saves; a refusal returns before the inventory is written. ChangeSet,
 * EquipItem and the debug functions run as bodies inside InventoryChange, which loads, saves and
 * answers the whole record, while ExchangeHardForSoft and UpgradeItem touch the wallet and build
 * their own answers. RegisterEconomyFunctions connects the handlers to their call names, and
 * supplies the default and completed forms of the inventory record.
 */
#include "server/economy/EconomyFunctions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/economy/EconomyRules.h"
#include "server/economy/InventoryRecord.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/Wallet.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

namespace {

using nlohmann::json;

// A 64-bit integer key ("amount" is a long on the client); nothing when missing or not one.
std::optional<std::int64_t> IntegerKey(const json& parameter, const char* key) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_number_integer()) return std::nullopt;
    // The JSON library keeps large positive integers as unsigned, so a value past INT64_MAX would
    // turn negative in the cast below. It is treated like a missing key instead; a number with a
    // fraction part, even 5.0, has already been turned away above.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return found->get<std::int64_t>();
}

// A key that is missing and one that holds another type look the same to the caller. An empty
// string does count as given, so it is left to the later lookups to find nothing for it.
std::optional<std::string> TextKey(const json& parameter, const char* key) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The player's inventory with what it lacks filled in (as every answer carries it).
json Inventory(const FunctionCall& call, const TitleTables& tables) {
    json record = LoadRecord(call.Store, call.PlayerId, InventoryRecordKey);
    // The fill works on the loaded copy and reaches the store only if the caller saves the record
    // afterwards.
    InventoryRecord::Fill(record, tables.inventory);
    return record;
}

// The frame of the inventory functions that answer the whole inventory: the common keys, then
// the body changes the record (or refuses), which is kept and answered.
template <typename Body>
FunctionResult InventoryChange(const FunctionCall& call, bool debug, Body body) {
    // The result holds either a ready refusal or the common parameters. Returning the refusal here
    // is what lets std::get take the parameters at the end without throwing.
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    if (debug && !call.Store.DebugFunctionsEnabled())
        return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto tables = call.Store.Tables();
    json record = Inventory(call, *tables);
    // The body may return false after changing part of the record: the record is a local copy, so
    // without the save below those changes are dropped.
    if (!body(record, *tables)) return ResponseData::InvalidParameters();
    SaveRecord(call.Store, call.PlayerId, InventoryRecordKey, record);
    return ResponseData::Answer(record, std::get<CommonParameters>(common).RespComp);
}

}  // namespace

FunctionResult ExchangeHardForSoft(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    // The amount is in gems. With a ratio of 5, an amount of 10 takes 10 gems and adds 50 coins.
    const auto amount = IntegerKey(call.Parameter, "amount");
    if (!amount) return ResponseData::InvalidParameters();
    const auto coins = Rules::ExchangeCoins(*amount, call.Store.Tables()->wallet.hardCurrencyToSoftExchangeRatio);
    // Checked before the gems are charged. ExchangeCoins already turns down an amount of zero or
    // less and an overflow, so the second test catches a ratio that would pay nothing or a
    // negative sum.
    if (!coins || *coins <= 0) return ResponseData::InvalidParameters();
    if (!Wallet::Charge(call.Store, call.PlayerId, HardCurrency, *amount)) return ResponseData::InvalidParameters();
    // A refusal keeps nothing, so the gems taken above come back with it.
    if (!Wallet::Add(call.Store, call.PlayerId, SoftCurrency, *coins)) return ResponseData::InvalidParameters();
    return ResponseData::Answer(std::string("TRUE"), std::get<CommonParameters>(common).RespComp);
}

// The checks run from cheap to final: the item must be in the catalogue, be owned, and pass
// CanUpgrade with the copies and coins held now. Coins are charged before the record is changed,
// so a failed charge leaves the inventory as it was.
FunctionResult UpgradeItem(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto itemId = TextKey(call.Parameter, "itemId");
    if (!itemId) return ResponseData::InvalidParameters();
    // Held for the whole call, because item, steps and next all point into these tables.
    const auto tables = call.Store.Tables();
    const CatalogueItem* item = tables->inventory.Item(*itemId);
    if (!item) return ResponseData::InvalidParameters();
    json record = Inventory(call, *tables);
    // Points into record, so the edits made through it below are part of what is saved and
    // answered. Adding to or replacing the owned items in between could leave it dangling.
    json* owned = InventoryRecord::Owned(record, *itemId);
    if (!owned) return ResponseData::InvalidParameters();
    const auto& steps = tables->inventory.Upgrades(item->upgradeType);
    const std::int64_t level = owned->value("level", std::int64_t{0});
    const std::int64_t copies = owned->value("amount", std::int64_t{0});
    const std::int64_t coins = Wallet::Balance(call.Store, call.PlayerId, SoftCurrency);
    if (!Rules::CanUpgrade(steps, level, copies, coins)) return ResponseData::InvalidParameters();
    // The price of a level stands in that level's own entry, one past the current one. With 5
    // entries, an item at level 2 pays entry 3 and becomes level 3, where CanUpgrade refuses any
    // further step. CanUpgrade has also proved that this index lies inside the table.
    const UpgradeStep& next = steps[static_cast<std::size_t>(level) + 1];
    // A step without a coin price leaves the wallet alone and costs copies only.
    if (next.softCurrencyNeeded > 0 && !Wallet::Charge(call.Store, call.PlayerId, SoftCurrency, next.softCurrencyNeeded))
        return ResponseData::InvalidParameters();
    (*owned)["amount"] = copies - next.itemsNeeded;
    (*owned)["level"] = level + 1;
    SaveRecord(call.Store, call.PlayerId, InventoryRecordKey, record);
    // The currency part is a change, not a balance: a step costing 200 coins is answered as -200.
    // The item part is read after the edits, so it shows the new level and the copies left.
    const json answer{{"itemId", *itemId},
                      {"modifyCurrencyResponse", {{"currency", SoftCurrency}, {"amount", -next.softCurrencyNeeded}}},
                      {"ownedItemData", *owned}};
    return ResponseData::Answer(answer, std::get<CommonParameters>(common).RespComp);
}

// Switches the set in use; the id must name a set the record already has, and the sets' contents
// stay as they are.
FunctionResult ChangeSet(const FunctionCall& call) {
    return InventoryChange(call, false, [&](json& record, const TitleTables&) {
        const auto setId = TextKey(call.Parameter, "setId");
        if (!setId || !InventoryRecord::HasSet(record, *setId)) return false;
        record["equippedSet"] = *setId;
        return true;
    });
}

FunctionResult EquipItem(const FunctionCall& call) {
    return InventoryChange(call, false, [&](json& record, const TitleTables& tables) {
        const auto itemId = TextKey(call.Parameter, "itemId");
        const auto slotId = IntegerKey(call.Parameter, "slotId");
        if (!itemId || !slotId) return false;
        const CatalogueItem* item = tables.inventory.Item(*itemId);
        // The slot sent by the caller has to agree with the catalogue and is not used beyond that;
        // the call to Equip takes the catalogue's slot.
        if (!item || item->slotId != *slotId || !InventoryRecord::Owned(record, *itemId)) return false;
        std::string setId;
        const auto given = call.Parameter.find("setId");
        // A missing setId and an explicit null both mean the set in use. Any other type than a
        // string is refused rather than read as null.
        if (given == call.Parameter.end() || given->is_null()) {
            if (!record["equippedSet"].is_string()) return false;
            setId = record["equippedSet"].get<std::string>();
        } else if (given->is_string()) {
            setId = given->get<std::string>();
        } else {
            return false;
        }
        // Applies to the record's own equippedSet as well, so a stored name without a matching set
        // is refused before Equip runs.
        if (!InventoryRecord::HasSet(record, setId)) return false;
        InventoryRecord::Equip(record, setId, item->slotId, *itemId, tables.inventory);
        return true;
    });
}

FunctionResult UnlockAllItemsDebug(const FunctionCall& call) {
    return InventoryChange(call, true, [](json& record, const TitleTables& tables) {
        // Items already owned keep their level and copies; the others start with one copy at the
        // stored level 0.
        for (const auto& item : tables.inventory.items)
            if (!InventoryRecord::Owned(record, item.itemId))
                record["ownedItems"].push_back(json{{"itemId", item.itemId}, {"amount", 1}, {"level", 0}});
        return true;
    });
}

FunctionResult GiveAllUnlockedItemsMaxAmountDebug(const FunctionCall& call) {
    return InventoryChange(call, true, [](json& record, const TitleTables& tables) {
        // "Max" is what the item can still use: more would be converted at the next grant anyway.
        for (json& owned : record["ownedItems"]) {
            // An owned id that the catalogue does not list has no upgrade table to take a cap
            // from, so its entry stays unchanged.
            const CatalogueItem* item = tables.inventory.Item(owned.value("itemId", std::string()));
            if (!item) continue;
            const std::int64_t cap =
                Rules::CopyCap(tables.inventory.Upgrades(item->upgradeType), owned.value("level", std::int64_t{0}));
            // Raises the copies but never lowers them: with a cap of 30, 12 copies become 30 and
            // 45 stay 45. At the top level the cap is 0, so the amount held is kept.
            owned["amount"] = std::max(owned.value("amount", std::int64_t{0}), cap);
        }
        return true;
    });
}

FunctionResult RevertToLevel1Debug(const FunctionCall& call) {
    // The first level is shown as 1 and stored as 0.
    return InventoryChange(call, true, [](json& record, const TitleTables&) {
        // Only the level goes back; copies and equipped sets stay, and nothing spent on upgrades
        // is paid back.
        for (json& owned : record["ownedItems"]) owned["level"] = 0;
        return true;
    });
}

FunctionResult ResetToStartersDebug(const FunctionCall& call) {
    return InventoryChange(call, true, [](json& record, const TitleTables& tables) {
        // Replaces the whole record, so sets and the equipped choice are reset together with the
        // owned items.
        record = InventoryRecord::New(tables.inventory);
        return true;
    });
}

}  // namespace Server::Economy

namespace Server {

// The debug functions are registered whatever the debug switch says, since InventoryChange asks
// the store on each call.
void RegisterEconomyFunctions(FunctionHost& host) {
    using namespace Economy;
    ServerState::SetApplicationRecordSource("currencyConfig", [](const TitleTables& tables) { return tables.CurrencyConfig(); });
    // The first callback builds the record of a player who has none; the second completes a stored
    // one. Both go through InventoryRecord, as the handlers do, so a plain read of the state and
    // an inventory answer fill gaps by the same rules.
    ServerState::SetUserRecordSource(
        InventoryRecordKey,
        {[](const TitleTables& tables) { return InventoryRecord::New(tables.inventory); },
         [](const TitleTables& tables, const json& stored) -> std::optional<json> {
             // The stored record is const here, so the gaps are filled in a copy.
             json filled = stored;
             InventoryRecord::Fill(filled, tables.inventory);
             return filled;
         }});
    // A player who started before the wallet existed holds the new account's amounts from now on.
    ServerState::SetStartStep("wallet", [](ITitleStore& store, const std::string& playerId) {
        Wallet::FillNewAccount(store, playerId);
    });
    host.Register(std::string(ExchangeHardCurrencyForSoftCurrency), &ExchangeHardForSoft);
    host.Register(std::string(InventoryUpgradeItem), &UpgradeItem);
    host.Register(std::string(InventoryChangeSet), &ChangeSet);
    host.Register(std::string(InventoryEquipItem), &EquipItem);
    host.Register(std::string(InventoryUnlockAllItemsDebug), &UnlockAllItemsDebug);
    host.Register(std::string(InventoryGiveAllUnlockedItemsMaxAmountDebug), &GiveAllUnlockedItemsMaxAmountDebug);
    host.Register(std::string(RevertOwnedComponentsToLevel1Debug), &RevertToLevel1Debug);
    host.Register(std::string(ResetComponentsToOnlyStartersDebug), &ResetToStartersDebug);
}

}  // namespace Server
