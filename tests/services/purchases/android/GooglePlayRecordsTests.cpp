/*
 * Checks how purchase, failed purchase and product records are filled from the objects the Google
 * plug-in hands over. The plain tests run tables of codes, state numbers, kind texts and receipts
 * through the resolver functions. The fixture tests build a Java object with the two helpers, pass
 * it to a record's constructor or to Update, and read the record back. A record finds its product
 * by store id among the products the service knows, so SetUp caches one product before any record
 * is built.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "platform/android/JavaInstance.h"
#include "platform/android/JavaObject.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/android/google/GoogleFailedPurchase.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"
#include "services/purchases/android/google/GoogleProduct.h"
#include "services/purchases/android/google/GooglePurchase.h"
#include "support/LogCapture.h"

namespace GooglePlayRecordsTests {

using namespace Halvoran::InAppPurchases;
using namespace Halvoran::InAppPurchases::Android::Google;
using Halvoran::DateTime;
using ::Android::JavaInstance;
using ::Android::JavaObject;
using ::Android::JavaValue;

// Replaces only the config node; the product cache, CreateProduct and GetProduct that the tests
// call are inherited unchanged.
class RecordsService : public GoogleInAppPurchasesService {
public:
    std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const override { return node; }
    std::shared_ptr<GooglePlayStoreConfigNode> node = std::make_shared<GooglePlayStoreConfigNode>();
};

// A plug-in object with the given fields.
JavaObject MakeJavaObject(const std::vector<std::pair<std::string, JavaValue>>& fields) {
    auto instance = std::make_shared<JavaInstance>("com.halvoran.inapppurchases.google.Test");
    // The callers wrap text in std::string, so a string and not a char pointer reaches JavaValue.
    for (const auto& [name, value] : fields) instance->DefineField(name, value);
    return JavaObject(instance);
}

// The defaults describe a restored, signed purchase of the one cached product. State -1, which
// ResolveState maps to Failed, gets an empty token; any other state gets "token-1". The restored
// field is true whatever the state.
JavaObject MakeJavaPurchase(std::int32_t state, std::int64_t purchaseTime, const std::string& originalJson,
                            const std::string& storeId = "gp.gems_1", std::int32_t code = 0) {
    return MakeJavaObject({{"state", state},
                           {"purchaseToken", std::string(state == -1 ? "" : "token-1")},
                           {"restored", true},
                           {"originalJson", originalJson},
                           {"signature", std::string("c2lnbmF0dXJl")},
                           {"orderId", std::string("GPA.1")},
                           {"productId", storeId},
                           {"purchaseTime", purchaseTime},
                           {"billingResponseCode", code},
                           {"billingResponse", std::string("NAME")},
                           {"debugMessage", std::string("message")}});
}

class GooglePlayRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache key is the game's id, while plug-in objects carry the store id "gp.gems_1".
        // Because the two differ, a record that looked up the wrong one would end without a
        // product.
        service->ProductCache().Set("bowling_gems_1",
                                    service->CreateProduct("bowling_gems_1", "gp.gems_1", ProductType::Consumable));
    }
    // Declared before the service, so it exists before the service is built and until after it is
    // destroyed.
    TestSupport::LogCapture log;
    std::shared_ptr<RecordsService> service = std::make_shared<RecordsService>();
};

TEST(GooglePlayCodes, BillingResponseCodesGiveTheirFailureReasons) {
    // None is the answer for 0 but also for -3, 5, 6, 8 and 12, so a reason of None does not by
    // itself mean that the purchase went through.
    const std::vector<std::pair<std::int32_t, PurchaseFailureReason>> table = {
        {-3, PurchaseFailureReason::None},
        {-2, PurchaseFailureReason::PurchasingUnavailable},
        {-1, PurchaseFailureReason::PurchasingUnavailable},
        {0, PurchaseFailureReason::None},
        {1, PurchaseFailureReason::UserCancelled},
        {2, PurchaseFailureReason::PurchasingUnavailable},
        {3, PurchaseFailureReason::PurchasingUnavailable},
        {4, PurchaseFailureReason::ProductNotConfigured},
        {5, PurchaseFailureReason::None},
        {6, PurchaseFailureReason::None},
        {7, PurchaseFailureReason::AlreadyOwned},
        {8, PurchaseFailureReason::None},
        {12, PurchaseFailureReason::None},
    };
    for (const auto& [code, reason] : table)
        EXPECT_EQ(GoogleFailedPurchase::ResolvePurchaseFailureReason(code), reason) << code;
}

TEST(GooglePlayCodes, PluginStatesAndProductKinds) {
    // Only -1, 1 and 2 have a meaning. The 0 between them and the neighbours -2 and 3 must fall
    // back to Unspecified, so an unknown number is never taken for a success.
    const std::vector<std::pair<std::int32_t, PurchaseState>> states = {
        {-2, PurchaseState::Unspecified}, {-1, PurchaseState::Failed},  {0, PurchaseState::Unspecified},
        {1, PurchaseState::Succeeded},    {2, PurchaseState::Pending},  {3, PurchaseState::Unspecified}};
    for (const auto& [javaState, state] : states) EXPECT_EQ(GooglePurchase::ResolveState(javaState), state) << javaState;

    const GoogleProduct product("id", "gp.id");
    // Letter case is ignored, as "iap" and "IAP" show. A text that is not recognised, "inapp"
    // included, gives None and not a default kind.
    const std::vector<std::pair<std::string, ProductType>> kinds = {{"iap", ProductType::Consumable},
                                                                    {"IAP", ProductType::Consumable},
                                                                    {"Subscription", ProductType::Subscription},
                                                                    {"inapp", ProductType::None},
                                                                    {"", ProductType::None}};
    for (const auto& [text, kind] : kinds) EXPECT_EQ(product.ResolveProductType(text), kind) << text;
}

TEST(GooglePlayCodes, AcknowledgedIsTheBooleanOrTheTextTrue) {
    // The text form matches in either case, but the number 1 does not count as true. A missing
    // key, cut-off JSON, an empty receipt and plain text all read as false, without an exception
    // reaching the caller.
    const std::vector<std::pair<std::string, bool>> receipts = {
        {R"({"acknowledged":true})", true},     {R"({"acknowledged":"true"})", true},
        {R"({"acknowledged":"True"})", true},   {R"({"acknowledged":false})", false},
        {R"({"acknowledged":"false"})", false}, {R"({"acknowledged":1})", false},
        {R"({"orderId":"GPA.1"})", false},      {R"({"acknowledged":tr)", false},
        {"", false},                            {"not json", false},
    };
    for (const auto& [receipt, acknowledged] : receipts)
        EXPECT_EQ(GooglePurchase::ReadAcknowledged(receipt), acknowledged) << receipt;
}

TEST_F(GooglePlayRecordsTest, PurchaseFromThePluginTakesItsFieldsAndTime) {
    struct Case {
        std::int64_t purchaseTime;
        DateTime date;
    };
    // The time is in Unix milliseconds and keeps its last three digits. Zero and negative times
    // give MinValue, not a date at or before the start of the Unix epoch.
    const std::vector<Case> cases = {{1'700'000'000'123, DateTime::FromUnixTimeMilliseconds(1'700'000'000'123)},
                                     {0, DateTime::MinValue},
                                     {-5, DateTime::MinValue}};
    for (const auto& testCase : cases) {
        const GooglePurchase purchase(*service, MakeJavaPurchase(1, testCase.purchaseTime, R"({"acknowledged":false})"));
        EXPECT_EQ(purchase.Date(), testCase.date) << testCase.purchaseTime;
        EXPECT_EQ(purchase.State(), PurchaseState::Succeeded);
        EXPECT_EQ(purchase.Token(), "token-1");
        EXPECT_TRUE(purchase.Restored());
        EXPECT_EQ(purchase.Signature(), "c2lnbmF0dXJl");
        EXPECT_EQ(purchase.OrderId(), "GPA.1");
        // Compares pointers, so the record has to refer to the cached product itself and not to an
        // equal copy.
        EXPECT_EQ(purchase.Product(), service->GetProduct("bowling_gems_1"));
        // Being succeeded and restored is not enough: the receipt says acknowledged is false, so
        // the purchase still counts as unfinished.
        EXPECT_FALSE(purchase.Finalized());
    }
    // A restored purchase the store reports acknowledged was finished in an earlier run.
    const GooglePurchase acknowledged(*service, MakeJavaPurchase(1, 1, R"({"acknowledged":true})"));
    EXPECT_TRUE(acknowledged.Acknowledged());
    EXPECT_TRUE(acknowledged.Finalized());
    EXPECT_NE(acknowledged.Dump().find("Acknowledged=True"), std::string::npos);
    // One for a store id the catalogue lacks has no product, and logs nothing itself.
    const GooglePurchase unknown(*service, MakeJavaPurchase(1, 1, "{}", "gp.other"));
    EXPECT_EQ(unknown.Product(), nullptr);
}

TEST_F(GooglePlayRecordsTest, MergeKeepsAcknowledgedAndSignature) {
    GooglePurchase cached(*service, MakeJavaPurchase(1, 1, R"({"acknowledged":true})"));
    // Built from ids alone, with the same token as the cached purchase but no receipt, signature
    // or order id. Merging it must not blank what the cached record already has.
    const GooglePurchase later(*service, ProductIdAndToken{"bowling_gems_1", "token-1"});
    // The cast makes overload resolution see a plain Purchase, so the Update for the base type is
    // the one tested.
    cached.Update(static_cast<const Purchase&>(later));
    EXPECT_TRUE(cached.Acknowledged());
    EXPECT_EQ(cached.Signature(), "c2lnbmF0dXJl");
    EXPECT_EQ(cached.OrderId(), "GPA.1");
}

TEST_F(GooglePlayRecordsTest, FailedAttemptFromThePlugin) {
    // Code 7 becomes AlreadyOwned, as in the table above, and state -1 makes the helper leave the
    // token empty.
    const GoogleFailedPurchase owned(*service, MakeJavaPurchase(-1, 0, "", "gp.gems_1", 7));
    EXPECT_EQ(owned.State(), PurchaseState::Failed);
    EXPECT_EQ(owned.FailureReason(), PurchaseFailureReason::AlreadyOwned);
    EXPECT_TRUE(owned.Restored());
    EXPECT_EQ(owned.BillingResponseCode(), 7);
    EXPECT_EQ(owned.BillingResponse(), "NAME");
    EXPECT_EQ(owned.DebugMessage(), "message");
    EXPECT_EQ(owned.Product(), service->GetProduct("bowling_gems_1"));
    EXPECT_TRUE(owned.Token().empty());

    // A store id the catalogue lacks: no product, and the record's error line.
    const GoogleFailedPurchase unknown(*service, MakeJavaPurchase(-1, 0, "", "", 6));
    EXPECT_EQ(unknown.Product(), nullptr);
    EXPECT_EQ(unknown.FailureReason(), PurchaseFailureReason::None);
    // The plug-in object says restored here too, yet this record reports false. It differs from
    // the first one in its empty store id and in its code, 6 instead of 7.
    EXPECT_FALSE(unknown.Restored());
    // The capture covers the whole test, so a count of one also shows that the first record, whose
    // product was found, did not log this line.
    EXPECT_EQ(log.Count("No initialized products found"), 1);

    // This constructor takes the game's id and a ready reason. No plug-in object is involved, so
    // the response text stays empty.
    const GoogleFailedPurchase coded(*service, "bowling_gems_1", PurchaseFailureReason::UserCancelled, 1);
    EXPECT_EQ(coded.BillingResponseCode(), 1);
    EXPECT_TRUE(coded.BillingResponse().empty());
}

TEST_F(GooglePlayRecordsTest, ProductKeepsTheFirstDetailsItReceived) {
    auto product = std::dynamic_pointer_cast<GoogleProduct>(service->GetProduct("bowling_gems_1"));
    ASSERT_NE(product, nullptr);
    // SetUp created the product as Consumable. Clearing the type first proves that the Consumable
    // checked at the end came from the "iap" in the details.
    product->SetType(ProductType::None);
    product->Update(MakeJavaObject({{"price", std::string("€0.99")},
                                    {"priceAmount", 0.99},
                                    {"currencyCode", std::string("EUR")},
                                    {"originalJson", std::string("{}")},
                                    {"type", std::string("iap")}}));
    // Every field differs from the first call, so a single one overwritten here would fail a check
    // below.
    product->Update(MakeJavaObject({{"price", std::string("$5")},
                                    {"priceAmount", 5.0},
                                    {"currencyCode", std::string("USD")},
                                    {"originalJson", std::string("{\"x\":1}")},
                                    {"type", std::string("subscription")}}));
    EXPECT_TRUE(product->Initialized());
    EXPECT_EQ(product->Price(), "€0.99");
    // The currency sign is dropped: "€0.99" becomes "0.99".
    EXPECT_EQ(product->TrimmedPrice(), "0.99");
    EXPECT_DOUBLE_EQ(product->PriceAmount(), 0.99);
    EXPECT_EQ(product->CurrencyCode(), "EUR");
    EXPECT_EQ(product->OriginalJson(), "{}");
    EXPECT_EQ(product->Type(), ProductType::Consumable);
}

}  // namespace GooglePlayRecordsTests
