/*
 * Exercises the store end to end: listing the catalogue, buying with wallet currency, validating
 * signed Google Play receipts, and consuming what was granted. The fixture's helpers come in two
 * kinds: Buy and Consume return the raw outcome so that a test can check an error code, while
 * Bought, Inventory and Validate expect success and unwrap the result. A typical test reads
 * balances or user data, makes a call, and compares the differences. Refusals are tested by taking
 * a snapshot of the title around the call and requiring the two to be equal. Repeated calls with
 * the same token or instance check that nothing is granted or charged twice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/purchases/PurchaseCalls.h"
#include "server/purchases/StoreKey.h"
#include "server/shop/ShopTitleFixture.h"
#include "server/store/StoreCalls.h"
#include "server/store/StoreItems.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;
using ::PlayFab::PlayFabErrorCode;
using ::Server::Purchases::GooglePlaySettings;
using ServerTests::Receipt;
using ServerTests::TheStoreKey;
namespace Models = ::PlayFab::ClientModels;

// The shipped catalogue on a real title, reached as the device reaches it:
// PlayFab's store calls and the receipt check by session ticket, the cloud
// functions by name.
class StoreTitleTest : public ShopTests::ShopTitleTest {
protected:
  // The title must hold the public half of TheStoreKey before a test validates a receipt, because
  // Validate signs its receipts with that key.
  void SetUp() override {
    ShopTitleTest::SetUp();
    GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
  }
  // The key is set through a static call rather than held by the fixture, so it is reset here and
  // does not carry over into the next test.
  void TearDown() override {
    GooglePlaySettings::Reset();
    ShopTitleTest::TearDown();
  }

public:
  // Reduces an outcome of any result type to one code: the error's own code if the variant holds
  // an error, otherwise Success. Tests can therefore compare refusals and successes in the same
  // way, and check the code before calling std::get.
  template <typename T>
  static PlayFabErrorCode CodeOf(const ::Server::TitleOutcome<T> &outcome) {
    const auto *error = std::get_if<::PlayFab::PlayFabError>(&outcome);
    return error ? error->Error : PlayFabErrorCode::Success;
  }
  ::Server::TitleOutcome<Models::PurchaseItemResult>
  Buy(const Player &caller, const std::string &item,
      const std::string &currency, int price) {
    // The price and currency are the caller's claim about the terms, which is what lets the
    // refusal tests send wrong ones.
    return ::Server::Store::PurchaseItem(caller.ticket,
                                         {nullptr, item, currency, price, {}});
  }
  Models::ItemInstance Bought(const Player &caller, const std::string &item,
                              const std::string &currency, int price) {
    auto outcome = Buy(caller, item, currency, price);
    EXPECT_EQ(CodeOf(outcome), PlayFabErrorCode::Success) << item;
    // std::get would throw on an outcome that holds an error, so a failed purchase is recorded
    // above and an empty instance goes back. ASSERT macros cannot be used here because they return
    // without a value and need a void function.
    if (CodeOf(outcome) != PlayFabErrorCode::Success)
      return {};
    const auto &items = std::get<Models::PurchaseItemResult>(outcome).Items;
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? Models::ItemInstance{} : items.front();
  }
  ::Server::TitleOutcome<Models::ConsumeItemResult>
  Consume(const Player &caller, const std::string &instance, int count = 1) {
    return ::Server::Store::ConsumeItem(caller.ticket,
                                        {nullptr, instance, count});
  }
  // Any call error is recorded as a test failure and yields an empty inventory, so an expectation
  // that the inventory is empty cannot quietly pass on a failed call.
  Models::GetUserInventoryResult Inventory(const Player &caller) {
    auto outcome = ::Server::Store::GetUserInventory(caller.ticket, {});
    EXPECT_EQ(CodeOf(outcome), PlayFabErrorCode::Success);
    return CodeOf(outcome) == PlayFabErrorCode::Success
               ? std::get<Models::GetUserInventoryResult>(outcome)
               : Models::GetUserInventoryResult{};
  }
  // Builds a receipt and sends it with matching arguments unless the test overrides them. An empty
  // product means the receipt's own product, and an empty signature means a genuine one, so a
  // caller spoils only the part it passes.
  Models::ValidateGooglePlayPurchaseResult
  Validate(const Player &caller, const std::string &receiptProduct,
           const std::string &token, std::string product = {},
           std::string signature = {}) {
    const auto receipt = Receipt(receiptProduct, token);
    if (product.empty())
      product = receiptProduct;
    // The signature covers the exact receipt text that is sent below. Signing any other text, as
    // the forged case does, gives a signature that does not fit this receipt.
    if (signature.empty())
      signature = TheStoreKey().Sign(receipt);
    auto outcome = ::Server::Purchases::ValidateGooglePlayPurchase(
        caller.ticket, {nullptr, receipt, signature, product, token});
    // A refused receipt is still a successful call: the refusal shows as Success false in the
    // result. Only a PlayFab error fails here, so tests of refusals can use this helper too.
    EXPECT_EQ(CodeOf(outcome), PlayFabErrorCode::Success);
    return CodeOf(outcome) == PlayFabErrorCode::Success
               ? std::get<Models::ValidateGooglePlayPurchaseResult>(outcome)
               : Models::ValidateGooglePlayPurchaseResult{};
  }
  json Profile(const Player &caller) {
    return UserData(caller)["PlayerProfileServerData"];
  }
  // A refusal of a PlayFab call that keeps nothing of the title's state.
  template <typename Call>
  void ExpectErrorUnchanged(Call call, PlayFabErrorCode code,
                            const std::string &what) {
    // The call arrives as a callable so that it runs after this snapshot. An outcome computed by
    // the caller beforehand would already have made its changes, and the comparison would miss
    // them.
    const std::string before = Snapshot();
    EXPECT_EQ(CodeOf(call()), code) << what;
    EXPECT_EQ(Snapshot(), before) << what << " changed the title";
  }
  // Builds the arguments of ConsumeViaServer from the terms recorded on the instance itself. Tests
  // of refusals start from this valid set and change one key.
  json ConsumeOwn(const Models::ItemInstance &instance, int count = 1) {
    return json{{"itemInstanceId", instance.ItemInstanceId},
                {"currencyKey", instance.UnitCurrency},
                {"currencyAmount", instance.UnitPrice},
                {"itemName", instance.ItemId},
                {"count", count}};
  }
};

// Ties the two views of the shop together: the list the client receives and the products the
// receipt check accepts.
TEST_F(
    StoreTitleTest,
    TheCatalogueIsTheShippedOneAndItsRealMoneyItemsAreWhatTheReceiptCheckSells) {
  auto outcome = ::Server::Store::GetCatalogItems(me.ticket, {});
  ASSERT_EQ(CodeOf(outcome), PlayFabErrorCode::Success);
  const auto &catalog =
      std::get<Models::GetCatalogItemsResult>(outcome).Catalog;
  std::vector<std::string> ids;
  for (const auto &item : catalog)
    ids.push_back(item.ItemId);
  // Comparing vectors fixes the order as well as the content. The checks below rely on it: index 0
  // is gems_1, 7 is skillshot_2 and 9 is offer_starter.
  EXPECT_EQ(ids,
            (std::vector<std::string>{"gems_1", "gems_2", "gems_3", "coins_1",
                                      "coins_2", "premium_pass", "skillshot_1",
                                      "skillshot_2", "bowling_recharge_offer",
                                      "offer_starter", "offer_arena"}));
  const auto &gems = catalog[0];
  EXPECT_EQ(gems.DisplayName, "bowling_gems_1");
  EXPECT_EQ(gems.VirtualCurrencyPrices,
            (std::map<std::string, std::uint32_t>{{"RM", 99}}));
  ASSERT_TRUE(gems.Bundle);
  EXPECT_EQ(gems.Bundle->BundledVirtualCurrencies.at("HC"), 80u);
  const json custom = json::parse(gems.CustomData);
  EXPECT_TRUE(custom.contains("nameLocaleKey") && custom.contains("icon") &&
              custom.contains("count"))
      << gems.CustomData;
  // The same 5 is what a validated purchase of this pack must add to premiumChargesLeft in a later
  // test, so the two have to change together.
  EXPECT_EQ(json::parse(catalog[7].CustomData)["count"], 5)
      << "the pack's charges";
  EXPECT_EQ(catalog[9].Tags, std::vector<std::string>{"server"});
  EXPECT_EQ(
      CodeOf(::Server::Store::GetCatalogItems(me.ticket, {nullptr, "other"})),
      PlayFabErrorCode::InvalidParams);

  const auto products = GooglePlaySettings::RealMoneyProducts();
  // Eleven items are listed above; without coins_1 and coins_2, nine remain.
  EXPECT_EQ(products.size(), 9u)
      << "every item with an RM price, none of the coin packs";
  // The store's product name cannot be derived from the item id by adding a prefix:
  // gp.bowling_next_skillshot_2 sells skillshot_2. The lookup has to go through the catalogue's
  // mapping.
  const auto pack =
      GooglePlaySettings::FindRealMoneyProduct("gp.bowling_next_skillshot_2");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->ItemId, "skillshot_2");
  EXPECT_EQ(pack->RealMoneyPrice, 399u);
  EXPECT_FALSE(GooglePlaySettings::FindRealMoneyProduct("gp.coins_1"));
}

TEST_F(
    StoreTitleTest,
    APurchaseTakesTheCataloguesPriceOnceGrantsTheBundleAndAnswersItsInstance) {
  // Both balances are read before buying, so the checks compare differences: 20 HC less and 1000
  // SC more, whatever the player starts with.
  const auto gems = Balance(me, "HC");
  const auto coins = Balance(me, "SC");
  const auto instance = Bought(me, "coins_1", "HC", 20);
  EXPECT_EQ(instance.ItemId, "coins_1");
  EXPECT_EQ(instance.UnitCurrency, "HC");
  EXPECT_EQ(instance.UnitPrice, 20u);
  EXPECT_EQ(instance.RemainingUses, 1);
  EXPECT_FALSE(instance.ItemInstanceId.empty());
  EXPECT_EQ(Balance(me, "HC"), gems - 20);
  EXPECT_EQ(Balance(me, "SC"), coins + 1000);
  EXPECT_EQ(Profile(me)["spentHard"], 20);

  // The coins are credited by the purchase itself, yet the instance stays in the inventory with
  // its one use until it is consumed.
  const auto held = Inventory(me);
  ASSERT_EQ(held.Inventory.size(), 1u);
  EXPECT_EQ(held.Inventory[0].ItemInstanceId, instance.ItemInstanceId);
  EXPECT_EQ(held.VirtualCurrency.at("HC"), gems - 20);
  EXPECT_EQ(held.VirtualCurrency.at("SC"), coins + 1000);
  EXPECT_TRUE(Inventory(other).Inventory.empty())
      << "another's inventory holds none of it";
}

// A cheating client: every purchase off the catalogue's terms is refused with
// the title unchanged.
TEST_F(StoreTitleTest,
       APurchaseOffTheCataloguesTermsIsRefusedAndChangesNothing) {
  // The valid terms are coins_1 for 20 HC, and most rows depart from them in one respect. The row
  // for gems_1 in RM names the catalogue's own price of 99 and is still refused, because RM cannot
  // be spent from a wallet.
  struct Case {
    const char *what;
    std::string item, currency;
    int price;
    PlayFabErrorCode code;
  } cases[] = {
      {"a lower price", "coins_1", "HC", 19, PlayFabErrorCode::WrongPrice},
      {"a higher price", "coins_1", "HC", 21, PlayFabErrorCode::WrongPrice},
      {"no price", "coins_1", "HC", 0, PlayFabErrorCode::WrongPrice},
      {"another currency", "coins_1", "SC", 20,
       PlayFabErrorCode::WrongVirtualCurrency},
      {"real money as a wallet currency", "gems_1", "RM", 99,
       PlayFabErrorCode::InvalidVirtualCurrency},
      {"a real-money item for gems", "gems_1", "HC", 99,
       PlayFabErrorCode::WrongVirtualCurrency},
      {"an unknown item", "coins_9", "HC", 20, PlayFabErrorCode::ItemNotFound},
      {"over the balance", "coins_2", "HC", 90,
       PlayFabErrorCode::InsufficientFunds},
  };
  // 89 is one short of the 90 that coins_2 costs, so that row fails on funds alone. It still
  // covers the 20 for coins_1, so the price rows cannot fail for lack of gems. The row asking 99
  // HC for gems_1 exceeds it too, but must be answered with the wrong currency rather than the
  // missing funds.
  SetBalance(me, "HC", 89);
  Shop(me);
  for (const auto &c : cases)
    ExpectErrorUnchanged([&] { return Buy(me, c.item, c.currency, c.price); },
                         c.code, c.what);
}

TEST_F(StoreTitleTest, ConsumingTakesOnlyTheCallersOwnInstancesWithUsesLeft) {
  const auto instance = Bought(me, "coins_1", "HC", 20);
  // Another player's instance gets the same ItemNotFound as an id that nobody holds, so the answer
  // does not reveal that it exists.
  ExpectErrorUnchanged([&] { return Consume(other, instance.ItemInstanceId); },
                       PlayFabErrorCode::ItemNotFound, "another's instance");
  // Asking for 2 uses of an instance that has 1 must fail as a whole; the use it does have is not
  // taken.
  ExpectErrorUnchanged([&] { return Consume(me, instance.ItemInstanceId, 2); },
                       PlayFabErrorCode::NoRemainingUses,
                       "more uses than it has");
  ExpectErrorUnchanged([&] { return Consume(me, instance.ItemInstanceId, 0); },
                       PlayFabErrorCode::InvalidParams, "no use");
  ExpectErrorUnchanged([&] { return Consume(me, "FFFFFFFFFFFFFFFF"); },
                       PlayFabErrorCode::ItemNotFound,
                       "an instance nobody holds");

  auto used = Consume(me, instance.ItemInstanceId);
  ASSERT_EQ(CodeOf(used), PlayFabErrorCode::Success);
  EXPECT_EQ(std::get<Models::ConsumeItemResult>(used).ItemInstanceId,
            instance.ItemInstanceId);
  EXPECT_EQ(std::get<Models::ConsumeItemResult>(used).RemainingUses, 0);
  EXPECT_TRUE(Inventory(me).Inventory.empty())
      << "a used-up instance is no longer held";
  // The instance has left the inventory, but the title still knows it: the answer is
  // NoRemainingUses, not the ItemNotFound given for an unknown id.
  ExpectErrorUnchanged([&] { return Consume(me, instance.ItemInstanceId); },
                       PlayFabErrorCode::NoRemainingUses, "a second consume");
}

// What each kind of item grants once its receipt is validated, once per token.
TEST_F(StoreTitleTest,
       AValidatedPurchaseGrantsItsItemOnceAndCountsTheRealMoney) {
  const auto gems = Balance(me, "HC");
  const auto first = Validate(me, "gp.bowling_gems_1", "tok-gems");
  ASSERT_TRUE(first.Success) << first.Reason;
  ASSERT_EQ(first.Items.size(), 1u);
  EXPECT_EQ(first.Items[0].ItemId, "gems_1");
  EXPECT_EQ(first.Items[0].UnitCurrency, "RM");
  EXPECT_EQ(first.Items[0].UnitPrice, 99u);
  EXPECT_EQ(Balance(me, "HC"), gems + 80);
  EXPECT_EQ(Profile(me)["spentRealMoney"], 99);

  // The token identifies the purchase. Sending tok-gems again must return the first instance id,
  // leaving the balance, the spending total and the inventory as they were.
  const auto again = Validate(me, "gp.bowling_gems_1", "tok-gems");
  ASSERT_EQ(again.Items.size(), 1u);
  EXPECT_EQ(again.Items[0].ItemInstanceId, first.Items[0].ItemInstanceId)
      << "a repeat answers the first grant";
  EXPECT_EQ(Balance(me, "HC"), gems + 80) << "and grants nothing";
  EXPECT_EQ(Profile(me)["spentRealMoney"], 99);
  EXPECT_EQ(Inventory(me).Inventory.size(), 1u);

  EXPECT_FALSE(
      UserData(me)["battlePassUserData"].value("isPremiumActive", false));
  ASSERT_TRUE(Validate(me, "gp.bowling_premium_pass", "tok-pass").Success);
  EXPECT_TRUE(
      UserData(me)["battlePassUserData"].value("isPremiumActive", false))
      << "the pass is premium";

  // The charges are read just before the purchase, so the check is for 5 more than the player had,
  // not for a fixed total.
  const int charges = UserData(me)["SS_UD"].value("premiumChargesLeft", 0);
  ASSERT_TRUE(Validate(me, "gp.bowling_next_skillshot_2", "tok-pack").Success);
  EXPECT_EQ(UserData(me)["SS_UD"].value("premiumChargesLeft", 0), charges + 5)
      << "the pack's charges";

  // The total is 1497: gems, pass and pack once each. The repeated gems receipt would have made it
  // 1596.
  EXPECT_EQ(Profile(me)["spentRealMoney"], 99 + 999 + 399);
}

TEST_F(
    StoreTitleTest,
    TheRechargeOfferIsActivatedByItsPurchaseAndGemBundlesThenCountTowardItsLadder) {
  ASSERT_TRUE(Validate(me, "gp.bowling_gems_1", "tok-before").Success);
  EXPECT_FALSE(
      UserData(me)["upsellingUserData"].value("UpsellingOfferActive", false));
  // The default of -1 separates a missing counter from one that is present and zero; with a
  // default of 0 this check would pass without the field.
  EXPECT_EQ(UserData(me)["upsellingUserData"].value("CurrentGems", -1), 0)
      << "gems before the offer count for nothing";

  ASSERT_TRUE(Validate(me, "gp.bowling_recharge_offer", "tok-offer").Success);
  EXPECT_TRUE(
      UserData(me)["upsellingUserData"].value("UpsellingOfferActive", false));
  ASSERT_TRUE(Validate(me, "gp.bowling_gems_2", "tok-after").Success);
  // Only gems_2, bought after the offer, is counted. The 80 gems of the earlier gems_1 are not
  // added later, or this would read 580.
  EXPECT_EQ(UserData(me)["upsellingUserData"].value("CurrentGems", -1), 500);
  Validate(me, "gp.bowling_gems_2", "tok-after");
  EXPECT_EQ(UserData(me)["upsellingUserData"].value("CurrentGems", -1), 500)
      << "a repeat counts nothing";
}

// A cheating client: a receipt the store did not sign for this player and
// product grants nothing.
TEST_F(StoreTitleTest,
       AForgedReusedOrOtherProductReceiptIsRefusedAndChangesNothing) {
  // Uses up tok-mine for this player first, so that the third case below can present a token that
  // already belongs to someone else.
  ASSERT_TRUE(Validate(me, "gp.bowling_gems_1", "tok-mine").Success);
  Shop(me);
  Shop(other);
  struct Case {
    const char *what;
    const Player *caller;
    // An empty product or signature selects Validate's matching default. Apart from the forged
    // row, every receipt here is therefore correctly signed and must be refused for another
    // reason.
    std::string receiptProduct, token, product, signature;
  } cases[] = {
      {"a forged signature", &me, "gp.bowling_gems_3", "tok-forged", "",
       TheStoreKey().Sign("something else")},
      {"another product than the receipt's", &me, "gp.bowling_gems_1",
       "tok-swap", "gp.bowling_gems_3", ""},
      {"another player's token", &other, "gp.bowling_gems_1", "tok-mine", "",
       ""},
      {"a product not sold for real money", &me, "gp.coins_1", "tok-coins", "",
       ""},
  };
  for (const auto &c : cases) {
    // Taken anew for each case, so a change is reported against the case that made it.
    const std::string before = Snapshot();
    const auto answer =
        Validate(*c.caller, c.receiptProduct, c.token, c.product, c.signature);
    EXPECT_FALSE(answer.Success) << c.what;
    EXPECT_TRUE(answer.Items.empty()) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what << " changed the title";
  }
}

TEST_F(StoreTitleTest, AServerItemIsConsumedOnceByTheTermsItWasSoldFor) {
  const auto granted =
      Validate(me, "gp.bowling_recharge_offer", "tok-recharge");
  ASSERT_EQ(granted.Items.size(), 1u);
  const auto &instance = granted.Items[0];
  Shop(me);
  struct Case {
    const char *what;
    const char *key;
    json value;
  } cases[] = {
      {"another currency", "currencyKey", "HC"},
      {"another price", "currencyAmount", 1},
      {"another count", "count", 5},
      {"another item", "itemName", "offer_arena"},
      {"an unknown instance", "itemInstanceId", "FFFFFFFFFFFFFFFF"},
      {"no count", "count", nullptr},
  };
  for (const auto &c : cases) {
    // Each round starts from a fresh copy of the valid terms, so exactly one key is wrong. In the
    // last case the count is present but null, which must not be read as a default of one.
    json own = ConsumeOwn(instance);
    own[c.key] = c.value;
    ExpectRefusedUnchanged(me, "ConsumeViaServer", own);
  }
  // The terms are entirely right here; only the caller is wrong.
  ExpectRefusedUnchanged(other, "ConsumeViaServer", ConsumeOwn(instance));

  // Succeeds after all the refusals above, which also shows that none of them used the instance
  // up.
  const json first = Payload(me, "ConsumeViaServer", ConsumeOwn(instance));
  // The recharge offer takes effect when its receipt is validated, so consuming it has no rewards
  // to list.
  EXPECT_EQ(first["Rewards"], json::array());
  // UserData travels as a string containing JSON inside the JSON answer, so it needs a second
  // parse.
  const json user = json::parse(first["UserData"].get<std::string>());
  EXPECT_TRUE(user.contains("upsellingUserData") &&
              user.contains("PlayerProfileServerData"))
      << "the whole user data";
  EXPECT_TRUE(Inventory(me).Inventory.empty());
  EXPECT_EQ(Payload(me, "ConsumeViaServer", ConsumeOwn(instance))["Rewards"],
            first["Rewards"])
      << "a repeat";
  // A server item is not consumed by PlayFab's call after the title consumed
  // it.
  EXPECT_EQ(CodeOf(Consume(me, instance.ItemInstanceId)),
            PlayFabErrorCode::NoRemainingUses);
}

TEST_F(StoreTitleTest,
       AnOfferItemPaysItsOfferOnceAtItsConsumptionAndIsUsedAtItsBuyLimit) {
  // The starter offer is not there from the beginning: three played and reported matches bring the
  // player to the point where it is the one current offer.
  for (int i = 0; i < 3; ++i) {
    PlayMatch();
    Report(me, 1);
  }
  ASSERT_EQ(UserData(me)["specialOffersUserData"]["currentOffers"].size(), 1u)
      << "the starter offer runs";
  const auto granted = Validate(me, "gp.bowling_offer_starter", "tok-starter");
  ASSERT_EQ(granted.Items.size(), 1u);
  // Read after the validation and before the consumption, so the increases checked below can only
  // come from ConsumeViaServer.
  const auto gems = Balance(me, "HC");
  const auto coins = Balance(me, "SC");

  const json paid =
      Payload(me, "ConsumeViaServer", ConsumeOwn(granted.Items[0]));
  ASSERT_GE(paid["Rewards"].size(), 2u);
  EXPECT_EQ(paid["Rewards"][0]["source"], "store");
  // The gems are exact, while the coins are checked only as a minimum of 3000 because the chest
  // adds an amount of its own.
  EXPECT_EQ(Balance(me, "HC"), gems + 200);
  EXPECT_GE(Balance(me, "SC"), coins + 3000)
      << "the coins and the rare chest's";
  const json run =
      json::parse(paid["UserData"].get<std::string>())["specialOffersUserData"];
  EXPECT_EQ(run.dump().find("\"BuyCount\":1") != std::string::npos, true)
      << run.dump();

  // A repeat returns the same reward list as the first time, so a client that lost the answer can
  // ask again, but the balance must not move.
  const json repeat =
      Payload(me, "ConsumeViaServer", ConsumeOwn(granted.Items[0]));
  EXPECT_EQ(repeat["Rewards"], paid["Rewards"]);
  EXPECT_EQ(Balance(me, "HC"), gems + 200) << "a repeat pays nothing";
}

TEST_F(StoreTitleTest,
       TheStatisticsBindMatchesAPurchaseOnceAndNeverChangesABalance) {
  Bought(me, "coins_1", "HC", 20);
  // Mirrors the purchase above, 20 HC for 1000 SC. The bind is matched on these terms, not on an
  // instance id.
  const json bind{{"currency", "HC"},
                  {"amount", 20},
                  {"rewardName", "SC"},
                  {"rewardCount", 1000}};
  Shop(me);
  const auto wallet = [&] {
    return std::vector<std::int64_t>{Balance(me, "HC"), Balance(me, "SC")};
  };
  const auto held = wallet();
  const json profile = Profile(me);
  const auto bound = [&](const Player &caller) {
    return Call(caller, "ExternalCurrencyBindToUserData", bind)["data"];
  };
  // The answer is the text TRUE or FALSE, not a JSON boolean. A well-formed bind that matches no
  // open purchase gets FALSE and is not treated as a refused call.
  EXPECT_EQ(bound(me), "TRUE");
  EXPECT_EQ(bound(me), "FALSE") << "bound once";
  EXPECT_EQ(bound(other), "FALSE") << "not another's purchase";
  EXPECT_EQ(wallet(), held);
  EXPECT_EQ(Profile(me), profile) << "the spending was counted at the purchase";
  // Malformed arguments are refused outright instead of answered with FALSE: an unknown currency,
  // an amount of zero, and a set that lacks rewardCount and carries a playerId.
  for (const json &wrong : {json{{"currency", "XX"},
                                 {"amount", 20},
                                 {"rewardName", "SC"},
                                 {"rewardCount", 1}},
                            json{{"currency", "HC"},
                                 {"amount", 0},
                                 {"rewardName", "SC"},
                                 {"rewardCount", 1}},
                            json{{"currency", "HC"},
                                 {"amount", 20},
                                 {"rewardName", "SC"},
                                 {"playerId", "x"}}})
    ExpectRefusedUnchanged(me, "ExternalCurrencyBindToUserData", wrong);
}

// Calls are registered with two separate hosts: PlayFab's own calls with CallHost, and the cloud
// functions, reached by name, with Host. A new store call has to be added to the list of the host
// that serves it.
TEST_F(StoreTitleTest, TheTitleServesEveryCallOfTheStore) {
  for (const char *name :
       {"GetCatalogItems", "GetUserInventory", "PurchaseItem", "ConsumeItem",
        "ValidateGooglePlayPurchase"})
    EXPECT_TRUE(::Server::SqliteTitleStore::CallHost().IsRegistered(name))
        << name << " is not served by the title";
  for (const char *name :
       {"ConsumeViaServer", "ExternalCurrencyBindToUserData"})
    EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name))
        << name << " is not served by the title";
}

} // namespace
