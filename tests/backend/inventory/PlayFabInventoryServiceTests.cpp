/*
 * Exercises the inventory service's look-ups, its intake of user data, its reaction to config
 * patches and the problem checks of its config node. Each test gets a fresh config parsed from one
 * JSON catalogue, a fake backend whose signals the test fires by hand, and a service wired to
 * both. Data enters through the config tree or the user data signal and is read back through the
 * service's getters. The type registration has to come first, and it runs ahead of the first
 * fixture of a suite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "support/FakeBackendServiceBase.h"

namespace InventoryTests {
namespace {

using Halvoran::GameBackend::PlayFabInventoryConfigNode;
using Halvoran::GameBackend::PlayFabInventoryService;

// Joins the service base with the fake's signals, so one shared pointer can stand as the service's
// backend. The hooks are empty because nothing has to be started: tests invoke the signals
// themselves.
class TestBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Two types, the second holding an id the first holds too, and one upgrade table.
constexpr const char* Catalogue = R"({"PlayFabInventoryConfig": {"inventory": {
    "typeItems": [
        {"type": "hat", "slotId": 1, "items": [{"itemId": "hat_1", "type": "hat", "upgradeType": "starter"}]},
        {"type": "glove", "slotId": 2, "items": [{"itemId": "glove_1", "type": "glove", "upgradeType": "rare"},
                                                 {"itemId": "hat_1", "type": "glove", "rarity": "second"}]}],
    "typesUpgradeData": [{"type": "rare", "upgradeData": [{"itemsNeeded": 0}, {"itemsNeeded": 2, "softCurrencyNeeded": 20}]}],
    "typesConversionData": [{"type": "rare", "scConversion": 5}]}}})";

// Callers use the result unchecked, some dereferencing it at once, so pass well-formed JSON.
std::shared_ptr<Halvoran::PropertyTree> Tree(const std::string& json) {
    return Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
}

class PlayFabInventoryServiceTest : public ::testing::Test {
protected:
    // Runs once per suite, before the first fixture object exists, because the members below
    // already parse the catalogue. The parameterised suite further down inherits it and runs it
    // again on the same registry, so registering twice has to be harmless.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
    }

    void SetUp() override { service.Initialize(); }

    // Members are built in this order and the service takes both pointers, so config and backend
    // must stay above it.
    std::shared_ptr<Halvoran::Config::Config> config = std::make_shared<Halvoran::Config::Config>(*Tree(Catalogue));
    std::shared_ptr<TestBackend> backend = std::make_shared<TestBackend>();
    PlayFabInventoryService service{{.module = {.backendService = backend, .dataService = nullptr}, .config = config}};
};

TEST_F(PlayFabInventoryServiceTest, LookUpsSearchTheTypesInCatalogueOrder) {
    // hat_1 is listed under hat and again under glove. The search walks typeItems from the front,
    // so the hat entry is returned and the glove one with rarity "second" is not.
    const auto* hat = service.GetItemData("hat_1");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->type, "hat") << "the first type's definition wins";
    EXPECT_EQ(service.GetItemData("shoes_1"), nullptr);
    // glove_1 and the second hat_1: a look-up by type keeps an id that an earlier type also holds.
    EXPECT_EQ(service.GetItemDataByType("glove").size(), 2U);
    EXPECT_TRUE(service.GetItemDataByType("shoes").empty());
    EXPECT_EQ(service.GetSlotIdByType("glove"), 2);
    EXPECT_EQ(service.GetSlotIdByType("shoes"), -1);

    // The item overload goes by the item's upgradeType: glove_1 is "rare", whose table has two
    // rows.
    ASSERT_EQ(service.GetItemUpgradeData(*service.GetItemData("glove_1")).size(), 2U);
    EXPECT_EQ(service.GetItemUpgradeData("rare")[1].softCurrencyNeeded, 20);
    EXPECT_TRUE(service.GetItemUpgradeData("starter").empty()) << "a type without a table has an empty one";
}

TEST_F(PlayFabInventoryServiceTest, EachUserDataAnswerReplacesTheInventory) {
    EXPECT_FALSE(service.InventoryUserData()) << "absent before the first answer";
    EXPECT_EQ(service.GetCurrentEquippedSet(), nullptr);
    EXPECT_EQ(service.GetOwnedItemData("hat_1"), nullptr);

    // glove_1 is in the equipped set but not among the owned items, and the set still comes back
    // as listed.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"inventoryUserData": {"equippedSet": "default_1",
        "equippedSets": {"default_1": ["hat_1", "glove_1"]},
        "ownedItems": [{"itemId": "hat_1", "amount": 3, "level": 2}, {"itemId": "hat_1", "amount": 9}]}})"));
    ASSERT_NE(service.GetCurrentEquippedSet(), nullptr);
    EXPECT_EQ(*service.GetCurrentEquippedSet(), (std::vector<std::string>{"hat_1", "glove_1"}));
    ASSERT_NE(service.GetOwnedItemData("hat_1"), nullptr);
    EXPECT_EQ(service.GetOwnedItemData("hat_1")->level, 2) << "the first owned entry";

    backend->UserDataEntryReceived().Invoke(Tree(R"({"otherUserData": {}})"));
    ASSERT_TRUE(service.InventoryUserData()) << "a tree without the key leaves an empty inventory";
    EXPECT_TRUE(service.InventoryUserData()->ownedItems.empty());
    EXPECT_EQ(service.GetCurrentEquippedSet(), nullptr) << "an inventory without sets has no current set";
}

TEST_F(PlayFabInventoryServiceTest, APatchOfTheNodeIsPassedOnUntilDeinitialize) {
    int updates = 0;
    auto subscription = service.ConfigUpdatedExternally().Subscribe([&updates] { ++updates; });
    // The patched entry has no type name, yet hat_9 is found, since the look-up by id compares
    // only item ids.
    config->Update(Tree(R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{"items": [{"itemId": "hat_9"}]}]}}})"));
    EXPECT_EQ(updates, 1);
    EXPECT_NE(service.GetItemData("hat_9"), nullptr) << "the patched catalogue is read in place";

    service.Deinitialize();
    // Patches the same config node once more, so a count still at 1 shows that the service stopped
    // listening.
    config->Update(Tree(R"({"PlayFabInventoryConfig": {"googleSheetUrl": "x"}})"));
    EXPECT_EQ(updates, 1);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The expected text is matched as a substring.
struct ProblemCase {
    std::string name;
    std::string patch;
    std::string expected;
};

// Takes WithParamInterface alone because the fixture already derives from Test.
class InventoryConfigProblemsTest : public PlayFabInventoryServiceTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(InventoryConfigProblemsTest, ANegativeCountIsNamedByItsPath) {
    config->Update(Tree(GetParam().patch));
    std::vector<std::string> problems;
    service.ConfigNode()->CollectProblems(problems);
    // Each patch holds one negative number, so one problem is due; the assertion also guards the
    // index below.
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find(GetParam().expected), std::string::npos) << problems[0];
}

// Paths carry the array indexes, so the first item of the first type reads typeItems[0].items[0].
// The name generator yields tests such as
// Fields/InventoryConfigProblemsTest.ANegativeCountIsNamedByItsPath/Slot.
INSTANTIATE_TEST_SUITE_P(
    Fields, InventoryConfigProblemsTest,
    ::testing::Values(
        ProblemCase{"Slot", R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{"type": "hat", "slotId": -1}]}}})",
                    "PlayFabInventoryConfig: inventory.typeItems[0].slotId"},
        ProblemCase{"Arena",
                    R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{"type": "hat", "items": [{"itemId": "a", "arenaChests": -2}]}]}}})",
                    "inventory.typeItems[0].items[0].arenaChests"},
        ProblemCase{"Copies",
                    R"({"PlayFabInventoryConfig": {"inventory": {"typesUpgradeData": [{"type": "rare", "upgradeData": [{"itemsNeeded": -1}]}]}}})",
                    "inventory.typesUpgradeData[0].upgradeData[0].itemsNeeded"},
        ProblemCase{"Coins",
                    R"({"PlayFabInventoryConfig": {"inventory": {"typesUpgradeData": [{"type": "rare", "upgradeData": [{"softCurrencyNeeded": -5}]}]}}})",
                    "inventory.typesUpgradeData[0].upgradeData[0].softCurrencyNeeded"},
        ProblemCase{"Rate", R"({"PlayFabInventoryConfig": {"inventory": {"typesConversionData": [{"type": "rare", "scConversion": -1}]}}})",
                    "inventory.typesConversionData[0].scConversion"}),
    [](const ::testing::TestParamInfo<ProblemCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace InventoryTests
