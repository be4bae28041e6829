/*
 * Runs the economy functions through the function host against a fake store and checks both the
 * answer and what the store holds afterwards. Two players are started first, so the tests begin
 * from the new-player wallet and inventory. Some tests then grant items or write records directly
 * to reach a state, and call a function on top of it. For refused calls the accounts are compared
 * as a whole before and after.
 */
#include "server/economy/EconomyFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/FakeTitleStore.h"
#include "server/economy/EconomyContent.h"
#include "server/economy/EconomyRules.h"
#include "server/economy/Grants.h"
#include "server/economy/Wallet.h"
#include "server/state/ServerStateFunctions.h"
#include "server/TitleFunctions.h"

namespace Server {
namespace {

using nlohmann::json;
using Testing::FakeTitleStore;

// A started player "P1" (wallet, starters, sets) and a second player "P2" on the shipped tables.
class EconomyFunctionsTest : public ::testing::Test {
protected:
    // The functions must be registered before the first call, and the start call must succeed for
    // both players, because it writes the wallet, starters and sets that the tests count on.
    void SetUp() override {
        store.TablesNow = ServerTests::ShippedTables();
        RegisterTitleFunctions(host);
        for (const char* player : {"P1", "P2"}) {
            store.AddAccount(player);
            EXPECT_TRUE(Envelope(player, "ApplicationStartClient", {}).value("success", false));
        }
    }

    json Envelope(const std::string& player, const std::string& function, json own) {
        // The caller may pass an empty value; setting the first field turns it into an object.
        own["serverVersion"] = 0;
        own["respComp"] = false;
        const auto outcome = host.Execute(store, player, function, own.dump());
        const auto* text = std::get_if<std::string>(&outcome);
        // An error of the host itself becomes an object without a success field, so reading
        // success from it yields the caller's default. Tests choose the default that makes them
        // fail in that case.
        if (!text) return json{{"error", std::get<FunctionError>(outcome).Message}};
        return json::parse(*text);
    }
    // Calls as P1 and unpacks the answer. The data field is text inside the envelope, so it is
    // parsed a second time, and a missing one becomes null.
    json Payload(const std::string& function, json own = json::object()) {
        const json envelope = Envelope("P1", function, std::move(own));
        EXPECT_TRUE(envelope.value("success", false)) << function << ": " << envelope.dump();
        const std::string data = envelope.value("data", std::string("null"));
        // TRUE in capitals is not valid JSON and would make the parser throw, so it is mapped by
        // hand.
        return data == "TRUE" ? json(true) : json::parse(data);
    }
    std::int64_t Balance(const char* code) { return Economy::Wallet::Balance(store, "P1", code); }
    json Inventory() { return json::parse(store.GetRecord("P1", "inventoryUserData").value_or("{}")); }
    // Gives the stored entry of an item, or null when the player does not own it.
    json Owned(const std::string& itemId) {
        const json inventory = Inventory();
        for (const json& entry : inventory["ownedItems"])
            if (entry["itemId"] == itemId) return entry;
        return nullptr;
    }

    FakeTitleStore store;
    FunctionHost host;
};

TEST_F(EconomyFunctionsTest, ANewPlayerHasTheNewWalletTheStartersAndThreeSets) {
    EXPECT_EQ(Balance("SC"), 500);
    EXPECT_EQ(Balance("HC"), 20);
    const json inventory = Inventory();
    EXPECT_EQ(inventory["equippedSet"], "0");
    EXPECT_EQ(inventory["equippedSets"].size(), 3u);
    EXPECT_EQ(inventory["ownedItems"].size(), store.TablesNow->inventory.Starters().size());
    EXPECT_EQ(Owned("heavy_ball_1"), (json{{"itemId", "heavy_ball_1"}, {"amount", 1}, {"level", 0}}));
    // The balls sit in slot 4 of a set; the tests below equip into that slot.
    EXPECT_EQ(inventory["equippedSets"]["1"][4], "heavy_ball_1") << "each set holds the starters by slot";
}

TEST_F(EconomyFunctionsTest, AnExchangeTakesTheGemsAndPaysTheTitlesRatio) {
    EXPECT_EQ(Payload("CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", 5}}), json(true));
    EXPECT_EQ(Balance("HC"), 15);
    // The ratio is 100 coins for a gem, so 5 gems add 500 to the starting 500.
    EXPECT_EQ(Balance("SC"), 1000);
    // The profile also keeps count of the gems spent.
    EXPECT_EQ(json::parse(*store.GetRecord("P1", "PlayerProfileServerData"))["spentHard"], 5);
}

TEST_F(EconomyFunctionsTest, AnUpgradeTakesCopiesAndCoinsInOneStep) {
    // With the starter copy this makes 4 copies, enough for the first upgrade.
    Economy::GrantRewards(store, "P1", {{"Item", "heavy_ball_1", 3, "", 0, 0}}, "test");
    const json answer = Payload("InventoryUpgradeItem", {{"itemId", "heavy_ball_1"}});
    // A step is indexed by the level it leads to, so steps[1] holds the price of going from level
    // 0 to 1.
    const auto& steps = store.TablesNow->inventory.Upgrades(store.TablesNow->inventory.Item("heavy_ball_1")->upgradeType);
    // The answer reports the change of the balance, hence the negative amount.
    EXPECT_EQ(answer["modifyCurrencyResponse"], (json{{"currency", "SC"}, {"amount", -steps[1].softCurrencyNeeded}}));
    EXPECT_EQ(answer["ownedItemData"], Owned("heavy_ball_1"));
    EXPECT_EQ(Owned("heavy_ball_1")["level"], 1);
    EXPECT_EQ(Owned("heavy_ball_1")["amount"], 4 - steps[1].itemsNeeded);
    EXPECT_EQ(Balance("SC"), 500 - steps[1].softCurrencyNeeded);
}

TEST_F(EconomyFunctionsTest, EquipAndChangeSetAnswerTheWholeInventory) {
    // An item must be owned before it can be equipped.
    Economy::GrantRewards(store, "P1", {{"Item", "heavy_ball_2", 1, "", 0, 0}}, "test");
    const json equipped = Payload("InventoryEquipItem", {{"setId", nullptr}, {"itemId", "heavy_ball_2"}, {"slotId", 4}});
    EXPECT_EQ(equipped, Inventory());
    EXPECT_EQ(equipped["equippedSets"]["0"][4], "heavy_ball_2") << "null names the current set";
    // Only the current set changes; the other one still holds the starter.
    EXPECT_EQ(equipped["equippedSets"]["1"][4], "heavy_ball_1");
    EXPECT_EQ(Payload("InventoryChangeSet", {{"setId", "2"}})["equippedSet"], "2");
}

// Grants apply in the client's order: a currency, then an item whose surplus converts.
TEST_F(EconomyFunctionsTest, TheGrantRoutineConvertsCopiesAboveTheCap) {
    const auto& inventory = store.TablesNow->inventory;
    const CatalogueItem* item = inventory.Item("heavy_ball_1");
    // The number of copies the player may hold at level 0; anything above it is turned into coins.
    const std::int64_t cap = Economy::Rules::CopyCap(inventory.Upgrades(item->upgradeType), 0);
    const auto rewards = Economy::GrantRewards(
        store, "P1", {{"Currency", "SC", 100, "league", 0, 0}, {"Item", "heavy_ball_1", cap + 9, "", 0, 0}}, "chest");
    // The size is asserted first because the checks below index both entries.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].source, "league");
    EXPECT_EQ(rewards[0].countBeforeAdd, 500);
    EXPECT_EQ(rewards[0].countAfterAdd, 600);
    // A reward without a source of its own takes the one passed to the call, while the first
    // reward kept its own.
    EXPECT_EQ(rewards[1].source, "chest");
    EXPECT_EQ(rewards[1].countBeforeAdd, 1);
    EXPECT_EQ(rewards[1].countAfterAdd, cap);
    // The player had 1 copy and receives cap + 9, which is 10 above the cap. Those 10 are paid at
    // the conversion rate of the item's type, on top of the 600 coins left by the first reward.
    EXPECT_EQ(Balance("SC"), 600 + 10 * *inventory.Conversion(item->upgradeType));
}

// One refused call: the name appears in failure messages, own holds the parameters, and debugOn
// sets the debug switch before the call.
struct Cheat {
    std::string name;
    std::string function;
    json own;
    bool debugOn = false;
};

// Every forged or out-of-rule call is refused and leaves the whole title as it was.
TEST_F(EconomyFunctionsTest, ACheatingClientIsRefusedAndTheTitleIsUnchanged) {
    // The amounts sit at the edges of the rules. 21 is one gem more than the starting 20, and
    // INT64_MAX / 10 still fits in 64 bits but no longer does once multiplied by the ratio of 100.
    const std::vector<Cheat> cheats = {
        {"exchange 0", "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", 0}}},
        {"exchange negative", "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", -5}}},
        {"exchange above the balance", "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", 21}}},
        {"exchange overflowing", "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", INT64_MAX / 10}}},
        {"exchange as text", "CurrenciesExchangeHardCurrencyForSoftCurrency", {{"amount", "5"}}},
        {"upgrade unowned", "InventoryUpgradeItem", {{"itemId", "heavy_ball_3"}}},
        {"upgrade unknown", "InventoryUpgradeItem", {{"itemId", "no_such_item"}}},
        {"upgrade short of copies", "InventoryUpgradeItem", {{"itemId", "heavy_ball_1"}}},
        {"equip unowned", "InventoryEquipItem", {{"setId", "0"}, {"itemId", "heavy_ball_3"}, {"slotId", 4}}},
        {"equip into the wrong slot", "InventoryEquipItem", {{"setId", "0"}, {"itemId", "heavy_ball_1"}, {"slotId", 0}}},
        {"equip into an unknown set", "InventoryEquipItem", {{"setId", "7"}, {"itemId", "heavy_ball_1"}, {"slotId", 4}}},
        {"change to an unknown set", "InventoryChangeSet", {{"setId", "7"}}},
        {"debug with the gate off", "InventoryUnlockAllItemsDebug", json::object()},
        {"debug reset with the gate off", "ResetComponentsToOnlyStartersDebug", json::object()},
        {"another player's id in the parameters", "CurrenciesExchangeHardCurrencyForSoftCurrency",
         {{"amount", 21}, {"PlayFabId", "P2"}, {"playerId", "P2"}}},
    };
    for (const Cheat& cheat : cheats) {
        store.DebugSwitch = cheat.debugOn;
        // A copy of the accounts, including P2's, so a change to the other player is noticed too.
        const auto before = store.State.Accounts;
        const json envelope = Envelope("P1", cheat.function, cheat.own);
        // The default is true, so an answer without a success field fails the test: the refusal
        // has to be stated explicitly.
        EXPECT_FALSE(envelope.value("success", true)) << cheat.name << ": " << envelope.dump();
        EXPECT_EQ(store.State.Accounts, before) << cheat.name;
    }
}

// Plenty of copies and coins rule out a shortage, so the refusal can only come from level 4 having
// no further step.
TEST_F(EconomyFunctionsTest, AnUpgradeAtTheTopIsRefused) {
    json inventory = Inventory();
    for (json& entry : inventory["ownedItems"])
        if (entry["itemId"] == "heavy_ball_1") entry = json{{"itemId", "heavy_ball_1"}, {"amount", 1000}, {"level", 4}};
    store.PutRecord("P1", "inventoryUserData", inventory.dump());
    store.SetBalance("P1", "SC", 1'000'000);
    // Taken after the preparation, so only the effect of the refused call is compared.
    const auto before = store.State.Accounts;
    EXPECT_FALSE(Envelope("P1", "InventoryUpgradeItem", {{"itemId", "heavy_ball_1"}}).value("success", true));
    EXPECT_EQ(store.State.Accounts, before);
}

// An account an older title started holds placeholders: the next start fills what they lack and
// keeps what the player earned.
TEST_F(EconomyFunctionsTest, TheNextStartFillsAnOlderAccountsPlaceholdersAndKeepsWhatWasEarned) {
    store.AddAccount("OLD");
    // Placeholders are written as default records, while the earned item below goes in as an
    // ordinary record.
    for (const auto key : ServerState::UserDataKeys) store.PutDefaultRecord("OLD", std::string(key), "{}");
    store.PutDefaultRecord("OLD", "inventoryUserData", R"({"equippedSet":null,"equippedSets":null,"ownedItems":[]})");
    // Earned before: a rare item at level 2 and coins of a grant.
    store.PutRecord("OLD", "inventoryUserData",
                    R"({"equippedSet":null,"equippedSets":null,"ownedItems":[{"itemId":"hat_2","amount":3,"level":2}]})");
    // Only the coins get a balance. The gems stay missing on purpose, so the start has something
    // to fill in.
    store.SetBalance("OLD", "SC", 1234);

    EXPECT_TRUE(Envelope("OLD", "ApplicationStartClient", {}).value("success", false));

    const json inventory = json::parse(*store.GetRecord("OLD", "inventoryUserData"));
    // The earned item keeps its place, copies and level; the starters follow after it.
    EXPECT_EQ(inventory["ownedItems"][0], (json{{"itemId", "hat_2"}, {"amount", 3}, {"level", 2}}));
    EXPECT_EQ(inventory["ownedItems"].size(), 1 + store.TablesNow->inventory.Starters().size()) << "the starters were added";
    EXPECT_EQ(inventory["equippedSet"], "0");
    EXPECT_EQ(inventory["equippedSets"].size(), 3u);
    // The coins stay at 1234 instead of falling back to the 500 of a new player.
    EXPECT_EQ(Economy::Wallet::Balance(store, "OLD", "SC"), 1234);
    EXPECT_EQ(store.GetBalance("OLD", "HC"), 20) << "the missing gems were written";
    EXPECT_NE(*store.GetRecord("OLD", "matchmakingUserData"), "{}");
}

}  // namespace
}  // namespace Server
