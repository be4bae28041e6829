#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/codec/Base64.h"
#include "server/FunctionHost.h"
#include "server/TitleFunctions.h"
#include "server/purchases/GooglePlayReceipt.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/FakeTitleStore.h"
#include "server/title/TitleFixture.h"

namespace {

using Server::FunctionHost;
using Server::Purchases::GooglePlaySettings;
using Server::Testing::FakeTitleStore;

// A store key pair of the test's own: signs receipts as the store does.
class StoreKey {
public:
    StoreKey() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr),
                                                                           EVP_PKEY_CTX_free);
        EVP_PKEY* raw = nullptr;
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), 2048);
        EVP_PKEY_keygen(context.get(), &raw);
        key_.reset(raw);
    }
    std::string PublicKeyBase64() const {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_.get(), &der);
        auto text = Halvoran::Codec::Base64::Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(length)));
        OPENSSL_free(der);
        return text;
    }
    std::string Sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        std::size_t length = 0;
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get());
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        std::string signature(length, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        signature.resize(length);
        return Halvoran::Codec::Base64::Encode(signature);
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

const StoreKey& TheStoreKey() {
    static const StoreKey key;
    return key;
}

std::string Receipt(const std::string& productId, const std::string& token, int state = 1,
                    const nlohmann::json& acknowledged = false) {
    nlohmann::ordered_json receipt;
    receipt["orderId"] = "GPA.1234-5678-9012-34567";
    receipt["packageName"] = "com.halvoran.bowling";
    receipt["productId"] = productId;
    receipt["purchaseTime"] = 1767052800000;
    receipt["purchaseState"] = state;
    receipt["purchaseToken"] = token;
    receipt["acknowledged"] = acknowledged;
    return receipt.dump();
}

class ValidateGooglePlayPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server::RegisterTitleCalls(host);
        GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
        GooglePlaySettings::SetRealMoneyProducts({{"gp.bowling_gems_1", {"bowling_gems_1", 99}},
                                                  {"gp.bowling_gems_2", {"bowling_gems_2", 199}},
                                                  {"gp.bowling_free", {"bowling_free", 0}}});
        store.AddAccount("P1");
        store.AddAccount("P2");
    }
    void TearDown() override { GooglePlaySettings::Reset(); }

    nlohmann::json Validate(const std::string& player, const std::string& receipt, const std::string& signature,
                            const std::string& productId, const std::string& token) {
        const nlohmann::json parameter{
            {"ReceiptJson", receipt}, {"Signature", signature}, {"ProductId", productId}, {"PurchaseToken", token}};
        auto outcome = host.Execute(store, player, "ValidateGooglePlayPurchase", parameter.dump());
        EXPECT_TRUE(std::holds_alternative<std::string>(outcome)) << "answered, never a PlayFab error";
        return std::holds_alternative<std::string>(outcome) ? nlohmann::json::parse(std::get<std::string>(outcome))
                                                            : nlohmann::json();
    }

    FunctionHost host;
    FakeTitleStore store;
};

TEST_F(ValidateGooglePlayPurchaseTest, ValidReceiptIsAcceptedOnceAndRepeatedWithTheFirstAnswer) {
    const auto receipt = Receipt("gp.bowling_gems_1", "tok-a");
    const auto first = Validate("P1", receipt, TheStoreKey().Sign(receipt), "gp.bowling_gems_1", "tok-a");
    EXPECT_EQ(first.value("success", false), true) << first.dump();
    EXPECT_EQ(first.value("itemId", ""), "bowling_gems_1");
    EXPECT_EQ(first.value("purchaseToken", ""), "tok-a");
    EXPECT_EQ(first.value("orderId", ""), "GPA.1234-5678-9012-34567");
    const auto kept = store.State.Accounts;

    // The restored receipt of the same purchase, acknowledged since, is the same purchase.
    const auto restored = Receipt("gp.bowling_gems_1", "tok-a", 1, true);
    EXPECT_EQ(Validate("P1", restored, TheStoreKey().Sign(restored), "gp.bowling_gems_1", "tok-a"), first);
    EXPECT_EQ(store.State.Accounts, kept) << "a repeat keeps nothing new";

    const auto stolen = Validate("P2", receipt, TheStoreKey().Sign(receipt), "gp.bowling_gems_1", "tok-a");
    EXPECT_EQ(stolen.value("success", true), false);
    EXPECT_EQ(stolen.value("reason", ""), "The purchase token belongs to another player.");
    EXPECT_EQ(store.State.Accounts, kept);
}

TEST_F(ValidateGooglePlayPurchaseTest, CheatingReceiptsAreRefusedWithOneLineAndNothingKept) {
    const auto receipt = Receipt("gp.bowling_gems_1", "tok-b");
    const auto signature = TheStoreKey().Sign(receipt);
    auto altered = receipt;
    altered[altered.find("tok-b") + 3] = 'c';
    const StoreKey otherKey;
    const auto otherProduct = Receipt("gp.bowling_gems_2", "tok-b");
    const auto unsold = Receipt("gp.bowling_nothing", "tok-b");
    const auto free = Receipt("gp.bowling_free", "tok-b");
    const auto pending = Receipt("gp.bowling_gems_1", "tok-b", 2);
    const std::string notJson = "{\"productId\": \"gp.bowling_gems_1\",";
    struct Case {
        const char* name;
        std::string receipt, signature, productId, token, reason;
    };
    const std::vector<Case> cases = {
        {"forged signature", receipt, Halvoran::Codec::Base64::Encode(std::string(256, 'x')), "gp.bowling_gems_1", "tok-b",
         "The signature does not match the receipt."},
        {"altered byte", altered, signature, "gp.bowling_gems_1", "tok-c", "The signature does not match the receipt."},
        {"other key", receipt, otherKey.Sign(receipt), "gp.bowling_gems_1", "tok-b",
         "The signature does not match the receipt."},
        {"signature not Base64", receipt, "not*base64", "gp.bowling_gems_1", "tok-b", "The signature is not Base64."},
        {"signed text not JSON", notJson, TheStoreKey().Sign(notJson), "gp.bowling_gems_1", "tok-b",
         "The receipt is not valid JSON with the store's fields."},
        {"another product's receipt", otherProduct, TheStoreKey().Sign(otherProduct), "gp.bowling_gems_1", "tok-b",
         "The receipt's product is not the one named."},
        {"another token", receipt, signature, "gp.bowling_gems_1", "tok-z", "The receipt's purchase token is not the one named."},
        {"not sold", unsold, TheStoreKey().Sign(unsold), "gp.bowling_nothing", "tok-b",
         "The product is not sold for real money."},
        {"no RM price", free, TheStoreKey().Sign(free), "gp.bowling_free", "tok-b", "The product is not sold for real money."},
        {"pending payment", pending, TheStoreKey().Sign(pending), "gp.bowling_gems_1", "tok-b", "The purchase is not paid."},
        {"missing token", receipt, signature, "gp.bowling_gems_1", "", "Invalid parameters"},
    };
    const auto before = store.State.Accounts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = Validate("P1", c.receipt, c.signature, c.productId, c.token);
        EXPECT_EQ(answer.value("success", true), false);
        EXPECT_EQ(answer.value("reason", ""), c.reason);
        EXPECT_EQ(answer.value("reason", "\n").find('\n'), std::string::npos);
        EXPECT_EQ(store.State.Accounts, before) << "nothing stored";
    }
    EXPECT_EQ(store.Committed, 0);

    GooglePlaySettings::SetPublicKey("");
    EXPECT_EQ(Validate("P1", receipt, signature, "gp.bowling_gems_1", "tok-b").value("reason", ""),
              "The title has no valid Google Play public key.");
    GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
    EXPECT_EQ(Validate("P1", receipt, signature, "gp.bowling_gems_1", "tok-b").value("success", false), true)
        << "refusals kept nothing that blocks the genuine receipt";
}

TEST(GooglePlayReceiptTest, AcknowledgedReadsTheBooleanAndTheText) {
    const auto& key = TheStoreKey();
    for (const auto& [flag, expected] : std::vector<std::pair<nlohmann::json, bool>>{
             {true, true}, {false, false}, {"true", true}, {"false", false}, {1, false}}) {
        const auto receipt = Receipt("gp.x", "t", 1, flag);
        const auto checked = Server::Purchases::CheckGooglePlayReceipt(key.PublicKeyBase64(), receipt, key.Sign(receipt), "t", "gp.x");
        ASSERT_TRUE(std::holds_alternative<Server::Purchases::GooglePlayReceipt>(checked)) << flag.dump();
        EXPECT_EQ(std::get<Server::Purchases::GooglePlayReceipt>(checked).Acknowledged, expected) << flag.dump();
    }
}

// On the title's own store, reached by session ticket as the device reaches it: the token is kept
// across a restart of the title.
class ValidateGooglePlayPurchaseTitleTest : public ServerTests::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
        GooglePlaySettings::SetRealMoneyProducts({{"gp.bowling_gems_1", {"bowling_gems_1", 99}}});
    }
    void TearDown() override {
        GooglePlaySettings::Reset();
        TitleTest::TearDown();
    }
    Server::Purchases::ValidateGooglePlayPurchaseResult Validate(const std::string& ticket, const std::string& receipt) {
        const auto outcome = Server::Purchases::ValidateGooglePlayPurchase(
            ticket, {receipt, TheStoreKey().Sign(receipt), "gp.bowling_gems_1", "tok-sql"});
        EXPECT_TRUE(std::holds_alternative<Server::Purchases::ValidateGooglePlayPurchaseResult>(outcome));
        return std::get<Server::Purchases::ValidateGooglePlayPurchaseResult>(outcome);
    }
};

TEST_F(ValidateGooglePlayPurchaseTitleTest, TokenIsKeptOnceAcrossARestart) {
    const auto receipt = Receipt("gp.bowling_gems_1", "tok-sql");
    const auto first = Validate(LoggedIn(Kind::AndroidDeviceId, "device-me").first, receipt);
    EXPECT_TRUE(first.Success) << first.Reason;
    EXPECT_EQ(first.ItemId, "bowling_gems_1");

    ::Server::Title::Restart();
    const auto again = Validate(LoggedIn(Kind::AndroidDeviceId, "device-me").first, receipt);
    EXPECT_TRUE(again.Success);
    EXPECT_EQ(again.OrderId, first.OrderId);
    const auto other = Validate(LoggedIn(Kind::AndroidDeviceId, "device-other").first, receipt);
    EXPECT_FALSE(other.Success);
    EXPECT_EQ(other.Reason, "The purchase token belongs to another player.");

    auto forged = receipt;
    forged[forged.size() - 2] = 'u';
    const auto outcome = Server::Purchases::ValidateGooglePlayPurchase(
        LoggedIn(Kind::AndroidDeviceId, "device-me").first, {forged, TheStoreKey().Sign(receipt), "gp.bowling_gems_1", "tok-sql"});
    EXPECT_FALSE(std::get<Server::Purchases::ValidateGooglePlayPurchaseResult>(outcome).Success);
}

}  // namespace
