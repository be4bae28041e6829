/*
 * Checks the two ways a GooglePlayStoreConfigNode gets its content: an import from the key and
 * value pairs of a settings file, and reading JSON through Config and the registered types. The
 * import tests start from a node that already has a product and a group, so they show both what is
 * replaced and what is left alone. Describe and Groups turn the node's lists into plain strings
 * for comparison, in order. The last tests read the game's own config.json and check the product
 * selector attribute.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/PurchasesTypes.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace PurchaseConfigurationTests {
namespace {

using namespace Halvoran::InAppPurchases;

// The SDK settings file as the configuration tooling reads it: Android keys and values.
class FakeImporter : public Halvoran::Config::ITksdkConfigurationImporter {
public:
    explicit FakeImporter(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    bool ContainsKeyAndroid(const std::string& key) const override { return values_.contains(key); }
    // at throws for an absent key, so an import that reads a value without asking
    // ContainsKeyAndroid first fails its test.
    std::string GetValueAndroid(const std::string& key) const override { return values_.at(key); }

private:
    std::map<std::string, std::string> values_;
};

// "id=store:Kind" per product, in order.
std::vector<std::string> Describe(const std::vector<ProductDefinition>& products) {
    std::vector<std::string> described;
    for (const auto& product : products)
        described.push_back(product.productId + "=" + product.storeProductId + ":" +
                            Halvoran::Reflection::EnumMemberName(product.productType));
    return described;
}

// Reduces the groups to nested vectors of ids, which GoogleTest can compare and print.
std::vector<std::vector<std::string>> Groups(const std::vector<SubscriptionGroupDefinition>& groups) {
    std::vector<std::vector<std::string>> ids;
    for (const auto& group : groups) ids.push_back(group.productIds);
    return ids;
}

struct ImportCase {
    std::string name;
    // A comma-separated list of settings keys for consumable products; the value of each key is
    // the store id. " gems , ,coins,missing" gives gems and coins: the spaces are trimmed, the
    // blank piece is dropped, and missing has no key.
    std::string supportingData;
    std::map<std::string, std::string> settings;
    // The expected products in the form Describe returns.
    std::vector<std::string> products;
    // A semicolon separates groups and a comma the ids inside one, so "month,year;week" gives
    // {month, year} and {week}. A group keeps ids that have no settings key; such ids just do not
    // become products.
    std::vector<std::vector<std::string>> groups;
    // Left out by the rows that do not touch the restore setting, which expect it to stay on.
    bool automaticRestoration = true;
};

void PrintTo(const ImportCase& param, std::ostream* out) { *out << param.name; }

class ImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportTest, FillsTheNodeFromTheSettings) {
    const auto& param = GetParam();
    GooglePlayStoreConfigNode node;
    // Filled before the import: each list is replaced only when the settings provide something for
    // it, and the two are decided separately.
    node.products = {{"kept", "gp.kept", ProductType::Consumable}};
    node.subscriptionGroups = {{{"kept_group"}}};
    node.plistImportSupportingData = param.supportingData;
    // The import reports true in every row, even when it found nothing to take over.
    EXPECT_TRUE(node.ImportConfigurationFromTksdk(FakeImporter(param.settings)));
    EXPECT_EQ(Describe(node.products), param.products);
    EXPECT_EQ(Groups(node.subscriptionGroups), param.groups);
    EXPECT_EQ(node.enableAutomaticPurchaseRestoration, param.automaticRestoration);
}

// What the test puts into the node beforehand, in the compared form; rows expect it back when the
// import leaves that list alone.
const std::vector<std::string> Kept{"kept=gp.kept:Consumable"};
const std::vector<std::vector<std::string>> KeptGroups{{"kept_group"}};

// In "pass; noads" the second piece keeps its leading space, matches no key and is left out,
// unlike the consumable keys, which are trimmed. In "vip,gems" vip is first taken as a Consumable,
// then SubscriptionIaps turns it into a Subscription without moving it behind gems. For the manual
// restore key, TRUE and true switch automatic restoration off, while an empty value or yes
// switches it on.
INSTANTIATE_TEST_SUITE_P(
    Settings, ImportTest,
    ::testing::Values(
        ImportCase{"nothing found keeps both lists", "", {{"other", "x"}}, Kept, KeptGroups},
        ImportCase{"consumable keys are trimmed", " gems , ,coins,missing", {{"gems", "gp.gems"}, {"coins", "gp.coins"}},
                   {"gems=gp.gems:Consumable", "coins=gp.coins:Consumable"}, KeptGroups},
        ImportCase{"nonconsumable pieces are not trimmed",
                   "",
                   {{"NonconsumableIaps", "pass; noads"}, {"pass", "gp.pass"}, {"noads", "gp.noads"}},
                   {"pass=gp.pass:NonConsumable"},
                   KeptGroups},
        ImportCase{"a later kind replaces in the first position",
                   "vip,gems",
                   {{"vip", "gp.vip"}, {"gems", "gp.gems"}, {"SubscriptionIaps", "vip"}},
                   {"vip=gp.vip:Subscription", "gems=gp.gems:Consumable"},
                   KeptGroups},
        ImportCase{"groups keep ids that are no settings key",
                   "",
                   {{"Subscriptions", "month,year;week"}, {"month", "gp.month"}, {"SubscriptionGroups", "ghost"}},
                   {"month=gp.month:Subscription"},
                   {{"month", "year"}, {"week"}, {"ghost"}}},
        ImportCase{"groups without products leave the products", "", {{"Subscriptions", "ghost"}}, Kept, {{"ghost"}}},
        ImportCase{"manual restore TRUE turns restoration off", "", {{"PM_FORCE_MANUAL_IAP_RESTORE", "TRUE"}}, Kept,
                   KeptGroups, false},
        ImportCase{"manual restore true turns restoration off", "", {{"PM_FORCE_MANUAL_IAP_RESTORE", "true"}}, Kept,
                   KeptGroups, false},
        ImportCase{"manual restore empty turns restoration on", "", {{"PM_FORCE_MANUAL_IAP_RESTORE", ""}}, Kept,
                   KeptGroups, true},
        ImportCase{"manual restore yes turns restoration on", "", {{"PM_FORCE_MANUAL_IAP_RESTORE", "yes"}}, Kept,
                   KeptGroups, true}),
    TestSupport::NameField{});

TEST(ImportTest, ManualRestoreOffIsTurnedBackOnByAnyOtherValue) {
    GooglePlayStoreConfigNode node;
    // Starts from off, because from the default an import that ignored the key would pass as well.
    node.enableAutomaticPurchaseRestoration = false;
    node.ImportConfigurationFromTksdk(FakeImporter(std::map<std::string, std::string>{{"PM_FORCE_MANUAL_IAP_RESTORE", "false"}}));
    EXPECT_TRUE(node.enableAutomaticPurchaseRestoration);
    node.ImportConfigurationFromTksdk(FakeImporter(std::map<std::string, std::string>{}));
    EXPECT_TRUE(node.enableAutomaticPurchaseRestoration) << "an absent key changes nothing";
}

class PurchaseNodeTest : public ::testing::Test {
protected:
    // The node is deserialized through the registry, so the framework's types and the purchase
    // types must be registered before Read is called.
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        RegisterPurchasesTypes(registry);
    }
    // Takes the node found under ConfigKey at the top level of the JSON. The Config is kept in the
    // fixture, so it lives as long as the test uses the node.
    std::shared_ptr<GooglePlayStoreConfigNode> Read(const std::string& json) {
        config = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json));
        return config->GetDeserializedPropertyTree<GooglePlayStoreConfigNode>(GooglePlayStoreConfigNode::ConfigKey);
    }
    std::shared_ptr<Halvoran::Config::Config> config;
};

TEST_F(PurchaseNodeTest, AnEmptyNodeHasTheDefaults) {
    // The key has to be present even with nothing in it; the flags then both default to true and
    // the lists to empty.
    const auto node = Read(R"({"iapsAndroidGooglePlayStore": {}})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Key(), "iapsAndroidGooglePlayStore");
    EXPECT_TRUE(node->products.empty());
    EXPECT_TRUE(node->subscriptionGroups.empty());
    EXPECT_TRUE(node->shouldFinalizePurchasesAutomatically);
    EXPECT_TRUE(node->enableAutomaticPurchaseRestoration);
}

TEST_F(PurchaseNodeTest, ReadsProductsGroupsAndFlags) {
    // Both flags are set against their defaults, so a flag that was not read would show. Type 3
    // reads as Subscription, and product b, which has just an id, gets an empty store id and the
    // type Consumable. The group keeps c although no product has that id.
    const auto node = Read(R"({"iapsAndroidGooglePlayStore": {
        "shouldFinalizePurchasesAutomatically": false, "enableAutomaticPurchaseRestoration": false,
        "products": [{"productId": "a", "storeProductId": "gp.a", "productType": 3}, {"productId": "b"}],
        "subscriptionGroups": [{"productIds": ["a", "c"]}]}})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Describe(node->products), (std::vector<std::string>{"a=gp.a:Subscription", "b=:Consumable"}));
    EXPECT_EQ(Groups(node->subscriptionGroups), (std::vector<std::vector<std::string>>{{"a", "c"}}));
    EXPECT_FALSE(node->shouldFinalizePurchasesAutomatically);
    EXPECT_FALSE(node->enableAutomaticPurchaseRestoration);
}

// The shipped catalogue: every product is bought again (the pass and the offers too), named in
// the store with the "gp." prefix; the store module finalizes itself, owned purchases come back
// at each start.
TEST_F(PurchaseNodeTest, TheShippedCatalogueSellsEveryProductAsConsumable) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    // Stops the test here when the variable is not set, since building a std::string from a null
    // pointer is undefined.
    ASSERT_NE(root, nullptr) << "HALVORAN_SOURCE_DIR names the source tree";
    std::ifstream file(std::string(root) + "/resources/Core/config.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto node = Read(text.str());
    ASSERT_NE(node, nullptr);
    std::vector<std::string> expected;
    // Listed in the order of the file, since the comparison includes the order. bowling_gems_1,
    // for example, must come out as "bowling_gems_1=gp.bowling_gems_1:Consumable". Adding,
    // removing or moving a product in config.json needs the same change here.
    for (const char* id : {"bowling_gems_1", "bowling_gems_2", "bowling_gems_3", "bowling_premium_pass",
                           "bowling_next_skillshot_1", "bowling_next_skillshot_2", "bowling_recharge_offer",
                           "bowling_offer_starter", "bowling_offer_arena"})
        expected.push_back(std::string(id) + "=gp." + id + ":Consumable");
    EXPECT_EQ(Describe(node->products), expected);
    EXPECT_TRUE(node->subscriptionGroups.empty());
    // The default is true, so this holds only while config.json switches it off explicitly.
    EXPECT_FALSE(node->shouldFinalizePurchasesAutomatically);
    EXPECT_TRUE(node->enableAutomaticPurchaseRestoration);
}

// The attribute still remembers the product type it was given, although its list of choices is
// empty.
TEST(ProductIdSelectorTest, OffersNoChoicesInTheRunningGame) {
    ProductIdSelectorAttribute mark(ProductType::Subscription);
    EXPECT_TRUE(mark.Elements().empty());
    EXPECT_EQ(mark.Type(), ProductType::Subscription);
}

}  // namespace
}  // namespace PurchaseConfigurationTests
