#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/purchases/StoreKey.h"

namespace PlayFabTests {
namespace store {

using namespace ::PlayFab;
using ::Server::Purchases::GooglePlaySettings;
using ServerTests::Receipt;
using ServerTests::TheStoreKey;

// PlayFab's store calls as the device makes them, over the wire to the embedded
// title and its shipped catalogue.
class StoreCallsTest : public LocalTitleTest {
protected:
  void SetUp() override {
    LocalTitleTest::SetUp();
    GooglePlaySettings::Reset();
    GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
    Answer<ClientModels::LoginResult> login;
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = "shopper";
    request.CreateAccount = true;
    PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(),
                                        login.OnError());
    Settle();
    ASSERT_TRUE(login.result);
  }
  void TearDown() override {
    GooglePlaySettings::Reset();
    LocalTitleTest::TearDown();
  }

  static Answer<ClientModels::PurchaseItemResult>
  Purchase(const std::string &item, const std::string &currency, int price) {
    Answer<ClientModels::PurchaseItemResult> answer;
    PlayFabClientAPI::PurchaseItem({nullptr, item, currency, price, {}},
                                   answer.OnSuccess(), answer.OnError());
    Settle();
    return answer;
  }
  static Answer<ClientModels::ConsumeItemResult>
  Consume(const std::string &instance) {
    Answer<ClientModels::ConsumeItemResult> answer;
    PlayFabClientAPI::ConsumeItem({nullptr, instance, 1}, answer.OnSuccess(),
                                  answer.OnError());
    Settle();
    return answer;
  }
  static Answer<ClientModels::GetUserInventoryResult> Inventory() {
    Answer<ClientModels::GetUserInventoryResult> answer;
    PlayFabClientAPI::GetUserInventory({}, answer.OnSuccess(),
                                       answer.OnError());
    Settle();
    return answer;
  }
};

TEST_F(StoreCallsTest,
       TheCatalogueAPurchaseItsConsumptionAndTheInventoryTravelTheWire) {
  Answer<ClientModels::GetCatalogItemsResult> catalogue;
  PlayFabClientAPI::GetCatalogItems({}, catalogue.OnSuccess(),
                                    catalogue.OnError());
  Settle();
  ASSERT_TRUE(catalogue.result)
      << (catalogue.error ? catalogue.error->ErrorMessage : "");
  ASSERT_EQ(catalogue.result->Catalog.size(), 11u);
  const auto &coins = catalogue.result->Catalog[3];
  EXPECT_EQ(coins.ItemId, "coins_1");
  EXPECT_EQ(coins.VirtualCurrencyPrices.at("HC"), 20u);
  ASSERT_TRUE(coins.Bundle);
  EXPECT_EQ(coins.Bundle->BundledVirtualCurrencies.at("SC"), 1000u);
  EXPECT_TRUE(nlohmann::json::parse(coins.CustomData).is_object());

  EXPECT_EQ(Purchase("coins_1", "HC", 19).Code(), PlayFabErrorCode::WrongPrice);
  const auto bought = Purchase("coins_1", "HC", 20);
  ASSERT_TRUE(bought.result)
      << (bought.error ? bought.error->ErrorMessage : "");
  ASSERT_EQ(bought.result->Items.size(), 1u);
  const auto instance = bought.result->Items[0];
  EXPECT_EQ(instance.UnitCurrency, "HC");
  EXPECT_EQ(instance.UnitPrice, 20u);
  ASSERT_TRUE(instance.PurchaseDate);

  const auto held = Inventory();
  ASSERT_TRUE(held.result);
  ASSERT_EQ(held.result->Inventory.size(), 1u);
  EXPECT_EQ(held.result->Inventory[0].ItemInstanceId, instance.ItemInstanceId);
  EXPECT_EQ(held.result->VirtualCurrency.at("HC"), 0);
  EXPECT_EQ(held.result->VirtualCurrency.at("SC"), 1500);

  const auto used = Consume(instance.ItemInstanceId);
  ASSERT_TRUE(used.result);
  EXPECT_EQ(used.result->RemainingUses, 0);
  EXPECT_EQ(Consume(instance.ItemInstanceId).Code(),
            PlayFabErrorCode::NoRemainingUses);
  EXPECT_EQ(CallCount("PurchaseItem"), 2) << "the journal names the calls";
  EXPECT_EQ(CallCount("ConsumeItem"), 2);
}

TEST_F(StoreCallsTest, AValidatedReceiptAnswersTheGrantedInstances) {
  const auto receipt = Receipt("gp.bowling_gems_2", "tok-wire");
  Answer<ClientModels::ValidateGooglePlayPurchaseResult> answer;
  PlayFabClientAPI::ValidateGooglePlayPurchase(
      {nullptr, receipt, TheStoreKey().Sign(receipt), "gp.bowling_gems_2",
       "tok-wire"},
      answer.OnSuccess(), answer.OnError());
  Settle();
  ASSERT_TRUE(answer.result);
  ASSERT_TRUE(answer.result->Success) << answer.result->Reason;
  ASSERT_EQ(answer.result->Items.size(), 1u);
  EXPECT_EQ(answer.result->Items[0].ItemId, "gems_2");
  EXPECT_EQ(answer.result->Items[0].UnitCurrency, "RM");
  EXPECT_EQ(answer.result->Items[0].UnitPrice, 499u);
  const auto held = Inventory();
  ASSERT_TRUE(held.result);
  EXPECT_EQ(held.result->VirtualCurrency.at("HC"), 20 + 500);
}

} // namespace store
} // namespace PlayFabTests
