#include <gtest/gtest.h>

#include <string>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/purchases/StoreKey.h"

namespace PlayFabTests {
namespace purchases {

using namespace ::PlayFab;
using ::Server::Purchases::GooglePlaySettings;
using ServerTests::Receipt;
using ServerTests::TheStoreKey;

// The receipt check as the device makes it, over the wire to the embedded title, which sells its
// own real-money products and knows the test's store key.
class ValidateGooglePlayPurchaseCallTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        GooglePlaySettings::Reset();
        GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
    }
    void TearDown() override {
        GooglePlaySettings::Reset();
        LocalTitleTest::TearDown();
    }

    void LogIn() {
        Answer<ClientModels::LoginResult> login;
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "buyer";
        request.CreateAccount = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        Settle();
        ASSERT_TRUE(login.result);
        playFabId = login.result->PlayFabId;
    }
    static Answer<ClientModels::ValidateGooglePlayPurchaseResult> Validate(const std::string& receipt,
                                                                           const std::string& signature,
                                                                           const std::string& token) {
        Answer<ClientModels::ValidateGooglePlayPurchaseResult> answer;
        PlayFabClientAPI::ValidateGooglePlayPurchase({nullptr, receipt, signature, "gp.bowling_gems_1", token},
                                                     answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }

    std::string playFabId;
};

TEST_F(ValidateGooglePlayPurchaseCallTest, AValidReceiptIsGrantedOnceAndARepeatAnswersTheSame) {
    LogIn();
    const auto receipt = Receipt("gp.bowling_gems_1", "tok-1");
    const auto first = Validate(receipt, TheStoreKey().Sign(receipt), "tok-1");
    ASSERT_TRUE(first.result) << (first.error ? first.error->GenerateErrorReport() : "no answer");
    EXPECT_EQ(first.answers, 1);
    EXPECT_TRUE(first.result->Success) << first.result->Reason;
    EXPECT_EQ(first.result->Reason, "");
    EXPECT_EQ(first.result->ProductId, "gp.bowling_gems_1");
    EXPECT_EQ(first.result->ItemId, "gems_1");
    EXPECT_EQ(first.result->PurchaseToken, "tok-1");
    EXPECT_EQ(first.result->OrderId, "GPA.1234-5678-9012-34567");

    const auto again = Validate(receipt, TheStoreKey().Sign(receipt), "tok-1");
    ASSERT_TRUE(again.result);
    EXPECT_TRUE(again.result->Success);
    EXPECT_EQ(again.result->ItemId, first.result->ItemId);
    EXPECT_EQ(again.result->OrderId, first.result->OrderId);

    const auto kept = ::Server::Purchases::ValidatedPurchases(playFabId);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].PurchaseToken, "tok-1");
    EXPECT_EQ(kept[0].ItemId, "gems_1");
    EXPECT_EQ(kept[0].Repeats, 1);
    EXPECT_EQ(CallCount("ValidateGooglePlayPurchase"), 2) << "the journal names the call";
}

TEST_F(ValidateGooglePlayPurchaseCallTest, ARefusedReceiptIsAnAnswerAndNoSessionIsAnError) {
    const auto receipt = Receipt("gp.bowling_gems_1", "tok-2");
    const auto signature = TheStoreKey().Sign(receipt);
    const auto anonymous = Validate(receipt, signature, "tok-2");
    EXPECT_EQ(anonymous.answers, 1);
    EXPECT_EQ(anonymous.Code(), PlayFabErrorCode::NotAuthenticated);

    LogIn();
    auto altered = receipt;
    altered[altered.find("tok-2") + 4] = '3';
    const auto refused = Validate(altered, signature, "tok-3");
    ASSERT_TRUE(refused.result) << "the title answered; only the call's own failures are errors";
    EXPECT_EQ(refused.answers, 1);
    EXPECT_FALSE(refused.result->Success);
    EXPECT_EQ(refused.result->Reason, "The signature does not match the receipt.");
    EXPECT_EQ(refused.result->ItemId, "");
    EXPECT_TRUE(::Server::Purchases::ValidatedPurchases(playFabId).empty());

    // A title that failed to answer leaves the purchase to be validated later.
    LocalTitle::FailNext("ValidateGooglePlayPurchase", Error(PlayFabErrorCode::ServiceUnavailable));
    EXPECT_EQ(Validate(receipt, signature, "tok-2").Code(), PlayFabErrorCode::ServiceUnavailable);
    EXPECT_TRUE(::Server::Purchases::ValidatedPurchases(playFabId).empty());
    const auto later = Validate(receipt, signature, "tok-2");
    ASSERT_TRUE(later.result);
    EXPECT_TRUE(later.result->Success);
}

}  // namespace purchases
}  // namespace PlayFabTests
