/*
 * Exercises the validation of Google Play receipts from three sides: through the function host on
 * a fake store, through the receipt check alone, and through the title's own store with a session
 * ticket. Receipts are built and signed by the helpers of StoreKey.h, whose public half is handed
 * to GooglePlaySettings, so a receipt passes or fails by real RSA signatures. The settings and the
 * title's content source are shared by the whole process, so tests that change them put them back
 * at their end. The common thread is the purchase token: the first player to validate it owns it,
 * a repeat gets the first answer, and a refusal leaves no trace.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/codec/Base64.h"
#include "server/FunctionHost.h"
#include "server/TitleFunctions.h"
#include "server/purchases/GooglePlayReceipt.h"
#include "server/purchases/PurchaseCalls.h"
#include "server/FakeTitleStore.h"
#include "server/purchases/StoreKey.h"
#include "server/title/TitleFixture.h"

namespace {

using Server::FunctionHost;
using Server::Purchases::GooglePlaySettings;
using Server::Testing::FakeTitleStore;
using ServerTests::Receipt;
using ServerTests::StoreKey;
using ServerTests::TheStoreKey;

// Runs the call by name through a FunctionHost against a FakeTitleStore, so a test can compare the
// complete account state before and after a call. The host and store are new for each test, while
// the key and product list live in GooglePlaySettings and are set and cleared around it.
class ValidateGooglePlayPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server::RegisterTitleCalls(host);
        GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
        // Maps a store product id to the title's item id and its real-money price. The entry with
        // price 0 is listed on purpose: it must be refused in the same words as a product that is
        // missing from the map.
        GooglePlaySettings::SetRealMoneyProducts({{"gp.bowling_gems_1", {"bowling_gems_1", 99}},
                                                  {"gp.bowling_gems_2", {"bowling_gems_2", 199}},
                                                  {"gp.bowling_free", {"bowling_free", 0}}});
        store.AddAccount("P1");
        store.AddAccount("P2");
    }
    // GooglePlaySettings holds its values statically, so without this the key and the three
    // products would still be set for the next test in the same process.
    void TearDown() override { GooglePlaySettings::Reset(); }

    // Packs the four fields into the JSON text the call takes and parses the answer back. A
    // refusal is also an answer, with success false and a reason, so the other alternative of the
    // outcome fails the test. The null JSON returned in that case makes a later value() throw,
    // which ends the test instead of letting it go on with made-up fields.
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

    // The restored receipt of the same purchase, acknowledged since, is the same purchase.
    const auto restored = Receipt("gp.bowling_gems_1", "tok-a", 1, true);
    // The acknowledged field differs, so the text and its signature differ from the first call
    // too. Comparing the whole answer with the first shows that the purchase is recognised by its
    // token and not by the receipt's bytes.
    EXPECT_EQ(Validate("P1", restored, TheStoreKey().Sign(restored), "gp.bowling_gems_1", "tok-a"), first);
    // Taken after P1's repeat, so the comparison below isolates what P2's attempt does to the
    // accounts.
    const auto kept = store.State.Accounts;

    // P2 sends a receipt that is correctly signed and names the right product and token, which
    // leaves P1's ownership of the token as the one ground for refusal.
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
    // A second freshly made key pair: its signature is well formed and fits the receipt, but not
    // under the public key the title holds.
    const StoreKey otherKey;
    const auto otherProduct = Receipt("gp.bowling_gems_2", "tok-b");
    const auto unsold = Receipt("gp.bowling_nothing", "tok-b");
    const auto free = Receipt("gp.bowling_free", "tok-b");
    const auto pending = Receipt("gp.bowling_gems_1", "tok-b", 2);
    // The object is never closed, so parsing fails. It is signed with the title's key below,
    // because otherwise the signature check would answer first and the JSON error would not be
    // reached.
    const std::string notJson = "{\"productId\": \"gp.bowling_gems_1\",";
    // One refused call: the four arguments in the order Validate takes them, then the exact reason
    // expected. The name labels a failure through SCOPED_TRACE.
    struct Case {
        const char* name;
        std::string receipt, signature, productId, token, reason;
    };
    // Receipts that must fail on their contents are signed with the right key, so they get past
    // the signature check and reach the rule under test. The forged signature is 256 bytes long,
    // the size of a 2048-bit RSA signature, so it is refused for its value and not for its length.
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
        // The default is the opposite of what is expected, so an answer without the success field
        // fails here as well.
        EXPECT_EQ(answer.value("success", true), false);
        EXPECT_EQ(answer.value("reason", ""), c.reason);
        // The reason must be a single line. With no reason in the answer the default newline is
        // found at position 0, which differs from npos and fails the check.
        EXPECT_EQ(answer.value("reason", "\n").find('\n'), std::string::npos);
        EXPECT_EQ(store.State.Accounts, before) << "nothing stored";
    }
    // Equal accounts could also result from writing the same values again; the commit count shows
    // that none of the refused calls committed a transaction.
    EXPECT_EQ(store.Committed, 0);

    GooglePlaySettings::SetPublicKey("");
    EXPECT_EQ(Validate("P1", receipt, signature, "gp.bowling_gems_1", "tok-b").value("reason", ""),
              "The title has no valid Google Play public key.");
    // The key has to be back before the last call. That call uses the token tok-b, which most of
    // the refused cases named, so its success shows that a refusal does not claim a token for the
    // player.
    GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
    EXPECT_EQ(Validate("P1", receipt, signature, "gp.bowling_gems_1", "tok-b").value("success", false), true)
        << "refusals kept nothing that blocks the genuine receipt";
}

TEST(GooglePlayReceiptTest, AcknowledgedReadsTheBooleanAndTheText) {
    const auto& key = TheStoreKey();
    // The flag goes into the receipt as JSON, so true is written bare and "true" in quotes. Both
    // read as acknowledged; the number 1 reads as not acknowledged, yet the receipt is still
    // accepted, which the ASSERT checks before std::get relies on it.
    for (const auto& [flag, expected] : std::vector<std::pair<nlohmann::json, bool>>{
             {true, true}, {false, false}, {"true", true}, {"false", false}, {1, false}}) {
        const auto receipt = Receipt("gp.x", "t", 1, flag);
        const auto checked = Server::Purchases::CheckGooglePlayReceipt(key.PublicKeyBase64(), receipt, key.Sign(receipt), "t", "gp.x");
        ASSERT_TRUE(std::holds_alternative<Server::Purchases::GooglePlayReceipt>(checked)) << flag.dump();
        EXPECT_EQ(std::get<Server::Purchases::GooglePlayReceipt>(checked).Acknowledged, expected) << flag.dump();
    }
}

// The title's content as it ships (ctest runs in the source folder and names it).
std::optional<std::string> ShippedContent(std::string_view path) {
    // Without the variable the path is taken from the working folder: "Core/config" becomes
    // ./resources/Core/config.json. A file that cannot be opened gives nullopt, not an empty text.
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/resources/" + std::string(path) + ".json", std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The title's own products are its catalogue's real-money items.
TEST(GooglePlaySettingsTest, TheTitleSellsItsOwnRealMoneyProductsUntilOthersAreSet) {
    // The source comes before the first read of the products, since after a Reset they are taken
    // from the catalogue it delivers.
    Server::TitleTables::SetContentSource(ShippedContent);
    GooglePlaySettings::Reset();
    const auto own = GooglePlaySettings::RealMoneyProducts();
    // Nine is the number of real-money items in the shipped catalogue, so adding or removing one
    // there changes this line too.
    EXPECT_EQ(own.size(), 9u);
    ASSERT_TRUE(own.contains("gp.bowling_gems_2"));
    EXPECT_EQ(own.at("gp.bowling_gems_2").ItemId, "gems_2");
    EXPECT_EQ(own.at("gp.bowling_gems_2").RealMoneyPrice, 499u);
    EXPECT_FALSE(GooglePlaySettings::FindRealMoneyProduct("gp.coins_1")) << "coins are sold for gems, not money";

    GooglePlaySettings::SetPublicKey("key");
    GooglePlaySettings::SetRealMoneyProducts({{"gp.only", {"only", 5}}});
    // Setting products replaces the title's own list and does not add to it: one product is left
    // and gp.bowling_gems_2 can no longer be found.
    EXPECT_EQ(GooglePlaySettings::RealMoneyProducts().size(), 1u);
    EXPECT_FALSE(GooglePlaySettings::FindRealMoneyProduct("gp.bowling_gems_2"));

    // Reset drops both the key and the replaced list, and the catalogue's products show through
    // again.
    GooglePlaySettings::Reset();
    EXPECT_EQ(GooglePlaySettings::PublicKey(), "");
    EXPECT_EQ(GooglePlaySettings::RealMoneyProducts().size(), own.size());
    EXPECT_EQ(GooglePlaySettings::FindRealMoneyProduct("gp.bowling_gems_2")->ItemId, "gems_2");
    // The content source is shared by the process too, so it is cleared for the tests that follow.
    Server::TitleTables::SetContentSource({});
}

// On the title's own store and products, reached by session ticket as the device reaches it: the
// tokens are kept across a restart of the title.
class ValidateGooglePlayPurchaseTitleTest : public ServerTests::TitleTest {
protected:
    using Result = PlayFab::ClientModels::ValidateGooglePlayPurchaseResult;

    void SetUp() override {
        TitleTest::SetUp();
        // The title's products are its catalogue's real-money items.
        Server::TitleTables::SetContentSource(ShippedContent);
        // No products are set here, so the catalogue's apply: gp.bowling_gems_1 gives gems_1 in
        // this fixture, where the fake-store fixture above maps it to bowling_gems_1.
        GooglePlaySettings::SetPublicKey(TheStoreKey().PublicKeyBase64());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the settings first, then the title below them.
        GooglePlaySettings::Reset();
        TitleTest::TearDown();
    }
    // Signs whatever receipt it is given, so the signature is right by construction. A test that
    // needs a mismatch has to call ValidateGooglePlayPurchase directly with its own signature.
    static Result Validate(const std::string& ticket, const std::string& receipt, const std::string& productId,
                           const std::string& token) {
        const auto outcome = Server::Purchases::ValidateGooglePlayPurchase(
            ticket, {nullptr, receipt, TheStoreKey().Sign(receipt), productId, token});
        EXPECT_TRUE(std::holds_alternative<Result>(outcome));
        return std::holds_alternative<Result>(outcome) ? std::get<Result>(outcome) : Result{};
    }
    // Flattens each kept purchase into one line of token, product, item, order and repeat count,
    // so one comparison covers the fields and the order of the list together.
    static std::vector<std::string> Listed(const std::string& playerId) {
        std::vector<std::string> lines;
        for (const auto& p : Server::Purchases::ValidatedPurchases(playerId))
            lines.push_back(p.PurchaseToken + " " + p.ProductId + " " + p.ItemId + " " + p.OrderId + " " +
                            std::to_string(p.Repeats));
        return lines;
    }
};

TEST_F(ValidateGooglePlayPurchaseTitleTest, TokensAreKeptOnceAcrossARestartAndListedWithTheirRepeats) {
    const auto [ticket, me] = LoggedIn(Kind::AndroidDeviceId, "device-me");
    // Validated in an order other than the tokens' own.
    const auto gems = Receipt("gp.bowling_gems_1", "tok-b");
    const auto first = Validate(ticket, gems, "gp.bowling_gems_1", "tok-b");
    EXPECT_TRUE(first.Success) << first.Reason;
    EXPECT_EQ(first.ItemId, "gems_1");
    // Receipt writes the same order id every time, so these two purchases share it and are told
    // apart by their tokens.
    const auto pass = Receipt("gp.bowling_premium_pass", "tok-a");
    EXPECT_EQ(Validate(ticket, pass, "gp.bowling_premium_pass", "tok-a").ItemId, "premium_pass");

    ::Server::Title::Restart();
    // The same device id leads back to the same player after the restart, which is why the repeat
    // below is listed under the id from the first login.
    const auto restarted = LoggedIn(Kind::AndroidDeviceId, "device-me").first;
    const auto again = Validate(restarted, gems, "gp.bowling_gems_1", "tok-b");
    EXPECT_TRUE(again.Success);
    EXPECT_EQ(again.ItemId, first.ItemId);
    EXPECT_EQ(again.OrderId, first.OrderId);
    const auto [otherTicket, other] = LoggedIn(Kind::AndroidDeviceId, "device-other");
    const auto stolen = Validate(otherTicket, gems, "gp.bowling_gems_1", "tok-b");
    EXPECT_FALSE(stolen.Success);
    EXPECT_EQ(stolen.Reason, "The purchase token belongs to another player.");
    auto forged = gems;
    // The receipt ends in "false}", so the character at size - 2 is the last e and the text now
    // ends in "falsu}". The signature sent with it is still that of the unchanged receipt.
    forged[forged.size() - 2] = 'u';
    const auto outcome = Server::Purchases::ValidateGooglePlayPurchase(
        restarted, {nullptr, forged, TheStoreKey().Sign(gems), "gp.bowling_gems_1", "tok-b"});
    ASSERT_TRUE(std::holds_alternative<Result>(outcome));
    EXPECT_FALSE(std::get<Result>(outcome).Success);

    // The refusals counted no repeat.
    EXPECT_EQ(Listed(me), (std::vector<std::string>{"tok-b gp.bowling_gems_1 gems_1 GPA.1234-5678-9012-34567 1",
                                                    "tok-a gp.bowling_premium_pass premium_pass GPA.1234-5678-9012-34567 0"}));
    // The refused attempt with a foreign token leaves no entry under the player who made it.
    EXPECT_TRUE(Listed(other).empty());
}

}  // namespace
