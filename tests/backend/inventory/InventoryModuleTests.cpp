/*
 * Exercises the inventory service together with a real currency service, both on the same backend
 * and the same recorded cloud. Tests put items in place with a user-data record, then send a
 * broadcast, a local grant or a cloud answer. Item events and wallet changes are collected in two
 * separate lists, so their order and their absence can both be checked. The expected numbers
 * follow from the small catalogue below, which each test gets through the configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "framework/config/Config.h"

namespace InventoryModuleTests {
namespace {

using Halvoran::GameBackend::PlayFabCurrencyService;
using Halvoran::GameBackend::PlayFabInventoryService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::PlayFabErrorOf;
using ModuleTests::Tree;

// Two types; tables of six entries (common, epic), one of five ("five", no conversion rate for
// "norate", which shares its table).
constexpr const char* Catalogue = R"({"PlayFabInventoryConfig": {"inventory": {
    "typeItems": [
        {"type": "hat", "slotId": 0, "items": [
            {"itemId": "hat_1", "type": "hat", "upgradeType": "common", "setId": "a", "tags": ["x", "y"]},
            {"itemId": "hat_2", "type": "hat", "upgradeType": "five", "setId": "b", "arenaChests": 1, "tags": ["y", "z"]}]},
        {"type": "glove", "slotId": 1, "items": [
            {"itemId": "glove_1", "type": "glove", "upgradeType": "epic", "setId": "a", "arenaChests": 1},
            {"itemId": "glove_2", "type": "glove", "upgradeType": "norate", "setId": "b"}]}],
    "typesUpgradeData": [
        {"type": "common", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 2, "softCurrencyNeeded": 50},
            {"itemsNeeded": 4, "softCurrencyNeeded": 150}, {"itemsNeeded": 8, "softCurrencyNeeded": 400},
            {"itemsNeeded": 16, "softCurrencyNeeded": 1000}, {"itemsNeeded": 32, "softCurrencyNeeded": 2500}]},
        {"type": "epic", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 1, "softCurrencyNeeded": 200},
            {"itemsNeeded": 2, "softCurrencyNeeded": 600}, {"itemsNeeded": 4, "softCurrencyNeeded": 1500},
            {"itemsNeeded": 6, "softCurrencyNeeded": 4000}, {"itemsNeeded": 12, "softCurrencyNeeded": 10000}]},
        {"type": "five", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 2, "softCurrencyNeeded": 20},
            {"itemsNeeded": 4, "softCurrencyNeeded": 50}, {"itemsNeeded": 8, "softCurrencyNeeded": 150},
            {"itemsNeeded": 16, "softCurrencyNeeded": 400}]},
        {"type": "norate", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 2}, {"itemsNeeded": 4}]}],
    "typesConversionData": [{"type": "common", "scConversion": 5}, {"type": "five", "scConversion": 3},
                            {"type": "epic", "scConversion": 40}]}}})";

// hat_2 is worn in set 1 but missing from the owned items, so it can still arrive as a new item.
constexpr const char* StarterInventory = R"({"inventoryUserData": {"equippedSet": "0",
    "equippedSets": {"0": ["hat_1", "glove_1"], "1": ["hat_2", "glove_1"]},
    "ownedItems": [{"itemId": "hat_1", "amount": 1, "level": 0}, {"itemId": "glove_1", "amount": 1, "level": 0}]}})";

class InventoryModuleTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
        currency->Initialize();
        inventory->Initialize();
        // The login fills the wallet before anything is subscribed, so the opening 500 SC and 20
        // HC do not appear in coins.
        backend->LoginSucceeded().Invoke(ModuleTests::WalletLogin({{"SC", 500}, {"HC", 20}}));
        Record("changed", inventory->OnInventoryChanged());
        subscriptions.push_back(inventory->OnItemUnlocked().Subscribe(
            [this](const std::string& id, const std::string& source) { events.push_back("unlocked " + id + " " + source); }));
        subscriptions.push_back(inventory->OnItemReceived().Subscribe(
            [this](const std::string& id, int count) { events.push_back("received " + id + " " + std::to_string(count)); }));
        subscriptions.push_back(inventory->OnItemReceivedDetailed().Subscribe(
            [this](const std::string& id, int count, const std::string& source, int amount, bool isNew) {
                // The whole event is flattened into one line, so a single comparison covers its
                // arguments: item, count granted, source, amount and whether the item is new.
                events.push_back("detailed " + id + " " + std::to_string(count) + " " + source + " " +
                                 std::to_string(amount) + (isNew ? " new" : " owned"));
            }));
        subscriptions.push_back(inventory->OnItemUpgraded().Subscribe([this](const std::string& id) { events.push_back("upgraded " + id); }));
        // Wallet changes go to a list of their own, which keeps events purely about items.
        subscriptions.push_back(currency->OnCurrencyChangedDetailed().Subscribe(
            [this](const std::string& code, std::int64_t, std::int64_t change, const std::string& source) {
                coins.push_back(code + " " + std::to_string(change) + " " + source);
            }));
    }
    // The name is captured by value because the handler lives on after this call returns.
    void Record(const std::string& name, Halvoran::Event<>& event) {
        subscriptions.push_back(event.Subscribe([this, name] { events.push_back(name); }));
    }
    // Takes the JSON array of owned items as text. A record raises none of the events listened to
    // here, so both lists are still empty after it.
    void Own(const std::string& ownedItems) {
        backend->UserDataEntryReceived().Invoke(
            Tree(R"({"inventoryUserData": {"equippedSet": "0", "equippedSets": {"0": ["hat_1", "glove_1"]}, "ownedItems": )" +
                 ownedItems + "}}"));
    }
    // A missing item fails the test but yields an empty entry instead of a null dereference, so
    // the checks after it still run. The reference points into the service's own data and is meant
    // to be read at once, before the next answer.
    const Halvoran::GameBackend::OwnedItemData& Owned(const std::string& itemId) {
        static const Halvoran::GameBackend::OwnedItemData none{};
        const auto* owned = inventory->GetOwnedItemData(itemId);
        EXPECT_NE(owned, nullptr) << itemId;
        return owned ? *owned : none;
    }

    std::shared_ptr<Halvoran::Config::Config> config = std::make_shared<Halvoran::Config::Config>(*Tree(Catalogue));
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<PlayFabCurrencyService> currency = std::make_shared<PlayFabCurrencyService>(
        PlayFabCurrencyService::Environment{.module = {.backendService = backend, .dataService = nullptr},
                                            .sendFunction = cloud.Sender(),
                                            .modifyVirtualCurrency = {}});
    // Shares the currency object, so coins from conversions and upgrades show up in its events.
    // Both services send through one cloud, so the indexes into cloud.calls would count the
    // requests of both.
    std::shared_ptr<PlayFabInventoryService> inventory = std::make_shared<PlayFabInventoryService>(
        PlayFabInventoryService::Environment{.module = {.backendService = backend, .dataService = data},
                                             .config = config,
                                             .currencyService = currency,
                                             .sendFunction = cloud.Sender()});
    std::vector<std::string> events;
    std::vector<std::string> coins;
    // Declared last and therefore destroyed first, while the lists the handlers write to and the
    // services they listen to still exist.
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

TEST_F(InventoryModuleTest, ABroadcastUnlocksANewItemAndTellsOnce) {
    backend->UserDataEntryReceived().Invoke(Tree(StarterInventory));
    RewardData sc("Currency", "SC", 100);
    RewardData hat("Item", "hat_2", 1);
    // The hat's own source wins over the broadcast's "chest", as the expected events show.
    hat.source = "chest_common";
    backend->HandleRewards({sc, hat, RewardData("Item", "no_such_item", 4)}, "chest");
    // The item's events come in this order, with changed last, after the whole broadcast. The
    // unknown item adds no event.
    EXPECT_EQ(events, (std::vector<std::string>{"unlocked hat_2 chest_common", "received hat_2 1",
                                                "detailed hat_2 1 chest_common 1 new", "changed"}));
    EXPECT_EQ(Owned("hat_2").amount, 1);
    EXPECT_EQ(Owned("hat_2").level, 0);
    // 500 from the login plus the 100 of the broadcast. The currency service hears the same
    // broadcast and books it, so the inventory must not add it again.
    EXPECT_EQ(currency->SoftCurrency(), 600) << "the currency reward is the wallet's";
    EXPECT_EQ(inventory->InventoryUserData()->ownedItems.size(), 3U) << "a name outside the catalogue changes nothing";

    events.clear();
    backend->HandleRewards({}, "chest");
    EXPECT_EQ(events, (std::vector<std::string>{"changed"})) << "once per broadcast, even an empty one";
}

// One grant: held copies at a level plus granted ones, of which kept remain under the cap. The
// coins list what the wallet reports, as code, change and source; it is empty when nothing was
// converted.
struct CapCase {
    std::string name;
    std::string itemId;
    int level = 0;
    int held = 0;
    int granted = 0;
    int kept = 0;
    std::vector<std::string> coins;
};

// Adds the row to the inventory fixture, which brings no parameter of its own.
class CopyCapTest : public InventoryModuleTest, public ::testing::WithParamInterface<CapCase> {};

// The cap rows are worked out by hand from the tables above: Σ itemsNeeded[level .. entries − 2].
TEST_P(CopyCapTest, SurplusCopiesAreConvertedIntoCoins) {
    const CapCase& c = GetParam();
    Own(R"([{"itemId": ")" + c.itemId + R"(", "amount": )" + std::to_string(c.held) + R"(, "level": )" +
        std::to_string(c.level) + "}]");
    // Not const, because the call writes the counts before and after the grant back into the
    // reward.
    RewardData reward("Item", c.itemId, c.granted);
    inventory->AddItemToLocalState(reward, true, "league");
    EXPECT_EQ(Owned(c.itemId).amount, c.kept);
    EXPECT_EQ(reward.countBeforeAdd, c.held);
    // The count after the grant is the one left by the cap, while the detailed event further down
    // reports the sum before it: 10 held and 30 granted give 40 there, but 12 here.
    EXPECT_EQ(reward.countAfterAdd, c.kept);
    EXPECT_EQ(coins, c.coins);
    EXPECT_EQ(events.back(), "changed");
    // The event before the closing changed. It gives the full granted count even when a part of it
    // was turned into coins.
    EXPECT_EQ(events[events.size() - 2],
              "detailed " + c.itemId + " " + std::to_string(c.granted) + " league " + std::to_string(c.held + c.granted) + " owned")
        << "the copies held before the cap";
}

// Surplus is held + granted - kept, paid at the rate of the item's upgrade type: 10 + 30 - 12 = 28
// copies at 3 make 84 coins. The top level is a case of its own with a cap of 0, so hat_2 at level
// 3 keeps none of its 5 copies and gets 15. WithinTheCap meets its cap exactly, 8 + 16 = 24.
// glove_2 keeps 1 + 2 = 3, and without a rate the other 6 vanish unpaid.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopyCapTest,
    ::testing::Values(
        // 4 + 8 = 12 (the unreachable last entry, 16, is not counted): 28 copies convert at 3.
        CapCase{"FiveEntriesAtLevelTwo", "hat_2", 2, 10, 30, 12, {"SC 84 ItemConversion"}},
        CapCase{"FiveEntriesAtTheTop", "hat_2", 3, 0, 5, 0, {"SC 15 ItemConversion"}},
        // 1 + 2 + 4 + 8 + 16 = 31.
        CapCase{"SixEntriesAtLevelZero", "hat_1", 0, 1, 40, 31, {"SC 50 ItemConversion"}},
        CapCase{"WithinTheCap", "hat_1", 3, 20, 4, 24, {}},
        // 2 + 4 + 6 = 12, the surplus paid at 40.
        CapCase{"EpicAtLevelTwo", "glove_1", 2, 12, 3, 12, {"SC 120 ItemConversion"}},
        CapCase{"NoRateDropsTheSurplus", "glove_2", 0, 0, 9, 3, {}}),
    [](const ::testing::TestParamInfo<CapCase>& testCase) { return testCase.param.name; });

TEST_F(InventoryModuleTest, UpgradesNeedTheNextEntrysCopiesAndCoinsBelowTheTop) {
    // Level 0 looks at entry 1 of the table: hat_1 needs 2 copies and 50 coins and holds exactly 2
    // copies, while glove_1 needs 1 copy and has none.
    Own(R"([{"itemId": "hat_1", "amount": 2, "level": 0}, {"itemId": "hat_2", "amount": 100, "level": 3},
            {"itemId": "glove_1", "amount": 0, "level": 0}])");
    EXPECT_TRUE(inventory->CanUpgradeItem("hat_1")) << "exactly the copies, and coins to spare";
    EXPECT_FALSE(inventory->CanUpgradeItem("hat_2")) << "level 3 is the top of five entries, whatever is held";
    EXPECT_FALSE(inventory->CanUpgradeItem("glove_1")) << "a copy short";
    EXPECT_FALSE(inventory->CanUpgradeItem("glove_2")) << "not owned";
    EXPECT_EQ(inventory->GetAvailableUpgrades(), (std::vector<std::string>{"hat_1"}));

    // Leaves 500 - 451 = 49 coins against a price of 50, so the copies alone no longer suffice.
    currency->AddCurrencyToLocalState("SC", -451, "test");
    EXPECT_FALSE(inventory->CanUpgradeItem("hat_1")) << "one coin short";
    EXPECT_EQ(inventory->GetAvailableUpgradesCount(), 0);
}

TEST_F(InventoryModuleTest, AnUpgradeAnswerIsAppliedWhole) {
    Own(R"([{"itemId": "hat_1", "amount": 3, "level": 0}])");
    std::vector<std::pair<bool, std::string>> outcomes;
    const auto record = [&](bool success, const Halvoran::GameBackend::ItemUpgradeResponseData* answer,
                            const std::string& text) {
        // Notes the item from the answer if there is one and otherwise the error text, so one list
        // serves both outcomes.
        outcomes.emplace_back(success, answer ? answer->itemId : text);
    };
    inventory->UpgradeItem("hat_1", record);
    // Compares the whole request text, so the names, order and values of its fields are all fixed
    // by this test.
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"itemId":"hat_1"})");
    // The answer carries the new state itself: 50 coins off, 3 - 2 = 1 copy left and level 1.
    cloud.AnswerLast(R"({"itemId": "hat_1", "modifyCurrencyResponse": {"currency": "SC", "amount": -50},
                         "ownedItemData": {"itemId": "hat_1", "amount": 1, "level": 1}})");
    EXPECT_EQ(Owned("hat_1").amount, 1);
    EXPECT_EQ(Owned("hat_1").level, 1);
    EXPECT_EQ(coins, (std::vector<std::string>{"SC -50 Upgrade"}));
    // The upgrade is announced before the general change, and no received or unlocked event
    // accompanies it.
    EXPECT_EQ(events, (std::vector<std::string>{"upgraded hat_1", "changed"}));
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, std::string>>{{true, "hat_1"}}));
}

struct BadAnswerCase {
    std::string name;
    std::string answer;
};

class UpgradeAnswerTest : public InventoryModuleTest, public ::testing::WithParamInterface<BadAnswerCase> {};

// An answer has to be checked as a whole before a part of it is applied; otherwise coins could be
// taken without the level rising, or the level could rise for free.
TEST_P(UpgradeAnswerTest, AnAnswerThatCannotBeAppliedWholeFailsAndChangesNothing) {
    Own(R"([{"itemId": "hat_1", "amount": 3, "level": 0}])");
    // Starts without a value, so a callback that was never called is told apart from one that
    // reported failure.
    std::optional<bool> success;
    inventory->UpgradeItem("hat_1", [&](bool s, const auto*, const std::string&) { success = s; });
    cloud.AnswerLast(GetParam().answer);
    EXPECT_EQ(success, false);
    EXPECT_EQ(Owned("hat_1").amount, 3);
    EXPECT_EQ(Owned("hat_1").level, 0);
    EXPECT_TRUE(coins.empty());
    EXPECT_TRUE(events.empty());
}

// The first answer is complete but concerns an item missing from the inventory. The next two each
// leave out one half of the change, the item's new state or the price.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpgradeAnswerTest,
    ::testing::Values(
        BadAnswerCase{"UnownedItem", R"({"itemId": "glove_1", "modifyCurrencyResponse": {"currency": "SC", "amount": -200},
                                        "ownedItemData": {"itemId": "glove_1", "amount": 0, "level": 1}})"},
        BadAnswerCase{"NoOwnedItemData", R"({"itemId": "hat_1", "modifyCurrencyResponse": {"currency": "SC", "amount": -50}})"},
        BadAnswerCase{"NoCurrencyChange", R"({"itemId": "hat_1", "ownedItemData": {"itemId": "hat_1", "amount": 1, "level": 1}})"},
        BadAnswerCase{"Unreadable", ""}),
    [](const ::testing::TestParamInfo<BadAnswerCase>& testCase) { return testCase.param.name; });

TEST_F(InventoryModuleTest, EquipAndSetAnswersReplaceTheInventoryQuietly) {
    backend->UserDataEntryReceived().Invoke(Tree(StarterInventory));
    std::vector<std::pair<bool, std::string>> outcomes;
    const auto record = [&](bool success, const std::string& text) { outcomes.emplace_back(success, text); };

    // Called without a set, which is sent as a null setId; the slot 1 is the glove type's slot in
    // the catalogue.
    inventory->ChangeEquippedItem("glove_2", record);
    EXPECT_EQ(cloud.Parameter(0), R"({"serverVersion":0,"respComp":false,"setId":null,"itemId":"glove_2","slotId":1})");
    // The answer is a complete inventory and takes the place of the old one: set 1 and glove_1 are
    // gone afterwards, and glove_2 is both owned and worn.
    cloud.AnswerLast(R"({"equippedSet": "0", "equippedSets": {"0": ["hat_1", "glove_2"]},
                         "ownedItems": [{"itemId": "hat_1", "amount": 1}, {"itemId": "glove_2", "amount": 1}]})");
    EXPECT_TRUE(inventory->IsItemEquipped("glove_2"));
    EXPECT_EQ(inventory->GetCurrentEquippedItemIdByType("glove"), "glove_2");

    // This form names the set and slot itself, and both are sent as given. hat_2 is not owned, yet
    // the request goes out, and the refusal comes from the server.
    inventory->ChangeEquippedItem(std::string("1"), "hat_2", 0, record);
    EXPECT_EQ(cloud.Parameter(1), R"({"serverVersion":0,"respComp":false,"setId":"1","itemId":"hat_2","slotId":0})");
    cloud.Answer(1, ModuleTests::FailedEnvelope("Item not owned"));
    // No set 9 exists in the inventory. The service sends the request all the same and leaves the
    // decision to the server.
    inventory->ChangeEquippedSet("9", record);
    EXPECT_EQ(cloud.Parameter(2), R"({"serverVersion":0,"respComp":false,"setId":"9"})");
    cloud.Fail(2, PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    inventory->UnlockAllItemsDebug(record);
    EXPECT_EQ(cloud.calls[3].functionName, "InventoryUnlockAllItemsDebug");
    cloud.Answer(3, ModuleTests::FailedEnvelope("Debug functions are disabled"));

    // A refusal passes on the server's text and a transport failure its own message, so the caller
    // gets a text for each failure.
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, std::string>>{
                            {true, ""}, {false, "Item not owned"}, {false, "down"}, {false, "Debug functions are disabled"}}));
    EXPECT_EQ(log.Count("ChangeEquippedSet errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(inventory->GetCurrentEquippedSetId(), "0") << "failures keep the last answer";
    EXPECT_TRUE(events.empty()) << "no event: the callers refresh from the callback";
}

TEST_F(InventoryModuleTest, CatalogueQueriesKeepCatalogueOrder) {
    // hat_1 brings x and y, hat_2 y and z; the repeated y is listed once, where it first occurs.
    EXPECT_EQ(inventory->GetItemTags(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(inventory->GetItemDataByTag("y").size(), 2U);
    EXPECT_EQ(inventory->GetItemSetIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(inventory->GetItemDataBySetId("b").front().itemId, "hat_2");
    // The search runs across the types: one hat and one glove carry arena 1, listed in catalogue
    // order.
    EXPECT_EQ(inventory->GetItemsByArena(1), (std::vector<std::string>{"hat_2", "glove_1"}));
    EXPECT_EQ(inventory->GetCurrentEquippedItemIdByType("shoes"), "") << "no inventory yet and no such type";

    backend->UserDataEntryReceived().Invoke(Tree(StarterInventory));
    // Asks again with a record in place, since an unknown type has to give an empty id in both
    // states.
    EXPECT_EQ(inventory->GetCurrentEquippedItemIdByType("shoes"), "");
    EXPECT_EQ(inventory->GetCurrentEquippedItemIdByType("hat"), "hat_1");
    ASSERT_EQ(inventory->GetOwnedItemDataByType("glove").size(), 1U);
    // Asked for the glove first, yet the hat leads: the ids act as a filter and do not set the
    // order.
    EXPECT_EQ(inventory->GetOwnedItemData(std::vector<std::string>{"glove_1", "hat_1"}).front().itemId, "hat_1")
        << "in owned order";
}

TEST_F(InventoryModuleTest, SeenItemsAreKeptOnceInTheStoredList) {
    backend->UserDataEntryReceived().Invoke(Tree(StarterInventory));
    EXPECT_EQ(inventory->GetOwnedNotSeenItems(), (std::vector<std::string>{"hat_1", "glove_1"}));
    inventory->MarkAsSeen("hat_1");
    // The repeated mark must not add a second entry, which the stored list at the end confirms.
    inventory->MarkAsSeen("hat_1");
    EXPECT_TRUE(inventory->WasItemSeen("hat_1"));
    EXPECT_EQ(inventory->GetOwnedNotSeenItems(), (std::vector<std::string>{"glove_1"}));
    Halvoran::Data::IDataService& store = *data;
    // Reads the list from the data service itself, which shows that the marks are stored there
    // under the service's key and not merely remembered by the service.
    const auto stored = store.GetProperty<std::vector<std::string>>(PlayFabInventoryService::SeenItemsPropertyKey,
                                                                    std::string(BackendServiceTests::FlagsDataService::LocalKey));
    EXPECT_EQ(stored->Value(), (std::vector<std::string>{"hat_1"}));
}

}  // namespace
}  // namespace InventoryModuleTests
