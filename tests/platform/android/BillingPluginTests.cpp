#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/codec/Base64.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "platform/android/plugins/JavaArrays.h"
#include "platform/android/plugins/ReceiptSigner.h"
#include "support/LogCapture.h"

namespace {

using Android::JavaArgs;
using Android::JavaClass;
using Android::JavaObject;
using Android::JavaValue;
using Billing = Android::Plugins::BillingPlugin;
using Outcome = Billing::PurchaseOutcome;

// One report of the plug-in: the callback's name and its arguments (a purchase object as its
// fields "state", "billingResponseCode", "productId").
struct BillingReport {
    std::string callback;
    std::vector<std::string> arguments;
    JavaObject purchase;
};

class BillingListener : public Android::JavaProxy {
public:
    BillingListener() : JavaProxy(std::string(Billing::ListenerInterfaceName)) {
        for (auto name : {Billing::InitializeSucceededCallback, Billing::InitializeFailedCallback,
                          Billing::QueryInventorySucceededCallback, Billing::QueryInventoryFailedCallback,
                          Billing::QueryPurchasesStartedCallback, Billing::QueryPurchasesSucceededCallback,
                          Billing::QueryPurchasesFailedCallback, Billing::PurchaseUpdatedCallback,
                          Billing::ConsumeSucceededCallback, Billing::ConsumeFailedCallback,
                          Billing::AcknowledgeSucceededCallback, Billing::AcknowledgeFailedCallback}) {
            Implement(std::string(name), [this, name](const JavaArgs& args) {
                BillingReport report{std::string(name), {}, {}};
                for (const auto& argument : args) {
                    if (argument.TypeName() == "java.lang.String")
                        report.arguments.push_back(argument.As<std::string>());
                    else
                        report.purchase = JavaObject(argument);
                }
                std::lock_guard lock(mutex);
                reports.push_back(std::move(report));
                threads.push_back(std::this_thread::get_id());
            });
        }
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (const auto& report : reports) names.push_back(report.callback);
        return names;
    }
    BillingReport Last() {
        std::lock_guard lock(mutex);
        return reports.back();
    }
    void Clear() {
        std::lock_guard lock(mutex);
        reports.clear();
    }
    std::mutex mutex;
    std::vector<BillingReport> reports;
    std::vector<std::thread::id> threads;
};

// A String[] made the way the billing bridge makes it, through java.lang.reflect.Array.
JavaObject StringArray(const std::vector<std::string>& ids) {
    JavaClass arrays(Android::Plugins::JavaReflectArrayClassName);
    auto array = arrays.CallStatic<JavaObject>("newInstance", std::string(Android::Plugins::JavaStringClassName),
                                               static_cast<std::int32_t>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        arrays.CallStatic("set", array, static_cast<std::int32_t>(i),
                          JavaClass(Android::Plugins::JavaStringClassName).CallStatic<JavaValue>("<init>", ids[i]));
    return array;
}

bool Verifies(const std::string& publicKeyBase64, const std::string& data, const std::string& signatureBase64) {
    auto der = Halvoran::Codec::Base64::TryDecode(publicKeyBase64);
    auto signature = Halvoran::Codec::Base64::TryDecode(signatureBase64);
    if (!der || !signature) return false;
    const unsigned char* cursor = der->data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size()));
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = key && EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(context, signature->data(), signature->size(),
                                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}

const Android::Plugins::ReceiptKeyPair& Keys() {
    static const auto keys = Android::Plugins::ReceiptSigner::GenerateKeyPair();
    return keys;
}

class BillingPluginTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Billing::Uninstall(); }

    // A run of the game: the plug-in as installed at start, connected, with the store's products.
    void Start() {
        plugin = Billing::Install(ledger, [this](const std::string& line) {
            std::lock_guard lock(errorsMutex);
            errors.push_back(line);
        });
        plugin->SetSigningKey(Keys().PrivateKeyPem);
        plugin->AddProduct({"gp.gems_1", "€0.99", 0.99, "EUR", Billing::ProductKind::InApp});
        plugin->AddProduct({"gp.pass", "€4.99", 4.99, "EUR", Billing::ProductKind::InApp});
        plugin->AddProduct({"gp.vip", "€9.99", 9.99, "EUR", Billing::ProductKind::Subscription});
        listener = std::make_shared<BillingListener>();
        object = JavaClass(Billing::EntryClassName).CallStatic<JavaObject>(Billing::GetInstanceMethod);
        object.Call(Billing::SetEngineProxyListenerMethod, listener);
        object.Call(Billing::InitializeMethod);
        ASSERT_TRUE(plugin->WaitUntilIdle());
        listener->Clear();
    }

    BillingReport Purchase(const std::string& storeId) {
        object.Call(Billing::PurchaseMethod, storeId);
        EXPECT_TRUE(plugin->WaitUntilIdle());
        return listener->Last();
    }

    std::vector<JavaObject> Read(std::string_view getter) {
        std::vector<JavaObject> items;
        auto list = object.Call<JavaObject>(getter);
        for (std::int32_t i = 0; i < list.Call<std::int32_t>("size"); ++i) items.push_back(list.Call<JavaObject>("get", i));
        return items;
    }

    TestSupport::TempFolder folder;
    std::filesystem::path ledger = std::filesystem::path(folder.Path()) / "billing" / "ledger.json";
    std::shared_ptr<Billing> plugin;
    std::shared_ptr<BillingListener> listener;
    JavaObject object;
    std::mutex errorsMutex;
    std::vector<std::string> errors;
};

TEST_F(BillingPluginTest, InventoryAnswersLaterOnThePluginThreadWithTheRequestedProducts) {
    plugin->Thread().Hold();
    object.Call(Billing::QueryInventoryMethod, StringArray({"gp.gems_1", "gp.unknown"}), StringArray({"gp.vip"}));
    EXPECT_TRUE(listener->Names().empty()) << "never inside the call";
    plugin->Thread().Release();
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Names(), std::vector<std::string>{"QueryInventorySucceeded"});
    EXPECT_EQ(listener->threads.back(), plugin->Thread().Id());

    const auto products = Read(Billing::GetInventoryMethod);
    ASSERT_EQ(products.size(), 2u) << "an id the store does not sell is left out";
    EXPECT_EQ(products[0].Get<std::string>("productId"), "gp.gems_1");
    EXPECT_EQ(products[0].Get<std::string>("price"), "€0.99");
    EXPECT_DOUBLE_EQ(products[0].Get<double>("priceAmount"), 0.99);
    EXPECT_EQ(products[0].Get<std::string>("currencyCode"), "EUR");
    EXPECT_EQ(products[0].Get<std::string>("type"), "iap");
    EXPECT_FALSE(products[0].Get<std::string>("originalJson").empty());
    EXPECT_EQ(products[1].Get<std::string>("type"), "subscription");

    const auto calls = plugin->Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], (Billing::Call{"setEngineProxyListener", {std::string(Billing::ListenerInterfaceName)}}));
    EXPECT_EQ(calls[1], (Billing::Call{"initialize", {}}));
    EXPECT_EQ(calls[2], (Billing::Call{"queryInventory", {"[gp.gems_1,gp.unknown]", "[gp.vip]"}}));
}

TEST_F(BillingPluginTest, EachPurchaseOutcomeAnswersAsTheStoreDoes) {
    struct Case {
        Outcome outcome;
        std::int32_t state;
        std::int32_t code;
        const char* response;
        bool restored;
        bool owned;  // in the account afterwards
    };
    const std::vector<Case> cases = {
        {Outcome::Cancel, -1, 1, "USER_CANCELED", false, false},
        {Outcome::Network, -1, -1, "SERVICE_DISCONNECTED", false, false},
        {Outcome::Unavailable, -1, 4, "ITEM_UNAVAILABLE", false, false},
        {Outcome::Owned, -1, 7, "ITEM_ALREADY_OWNED", true, false},
        {Outcome::Pending, 2, 0, "OK", false, true},
        {Outcome::Ok, 1, 0, "OK", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.response + std::string(" state ") + std::to_string(c.state));
        plugin->QueuePurchaseOutcome(c.outcome);
        const auto report = Purchase("gp.gems_1");
        ASSERT_EQ(report.callback, "PurchaseUpdated");
        EXPECT_EQ(report.purchase.Get<std::int32_t>("state"), c.state);
        EXPECT_EQ(report.purchase.Get<std::int32_t>("billingResponseCode"), c.code);
        EXPECT_EQ(report.purchase.Get<std::string>("billingResponse"), c.response);
        EXPECT_EQ(report.purchase.Get<bool>("restored"), c.restored);
        EXPECT_EQ(report.purchase.Get<std::string>("productId"), "gp.gems_1");
        EXPECT_EQ(report.purchase.Get<std::string>("purchaseToken").empty(), !c.owned);
        EXPECT_EQ(plugin->Ledger().size(), c.owned ? 1u : 0u);
        if (c.owned) {
            // The account holds it unconsumed now: another flow for it answers "owned" at once.
            plugin->QueuePurchaseOutcome(Outcome::Ok);
            EXPECT_EQ(Purchase("gp.gems_1").purchase.Get<std::int32_t>("billingResponseCode"), 7);
            const auto token = plugin->Ledger()[0].PurchaseToken;
            if (c.state == 2) {
                EXPECT_TRUE(plugin->Settle(token, false));
                ASSERT_TRUE(plugin->WaitUntilIdle());
            } else {
                object.Call(Billing::ConsumeMethod, std::string("gp.gems_1"), token);
                ASSERT_TRUE(plugin->WaitUntilIdle());
            }
            EXPECT_TRUE(plugin->Ledger().empty());
        }
    }
    EXPECT_EQ(Purchase("gp.nothing").purchase.Get<std::int32_t>("billingResponseCode"), 4)
        << "a product the store does not sell";
    EXPECT_EQ(Purchase("gp.pass").purchase.Get<std::int32_t>("state"), 1) << "an empty queue pays";
}

TEST_F(BillingPluginTest, PendingPurchaseIsSettledLater) {
    plugin->QueuePurchaseOutcome(Outcome::Pending);
    plugin->QueuePurchaseOutcome(Outcome::Pending);
    const auto first = Purchase("gp.gems_1").purchase.Get<std::string>("purchaseToken");
    const auto second = Purchase("gp.pass").purchase.Get<std::string>("purchaseToken");
    object.Call(Billing::ConsumeMethod, std::string("gp.gems_1"), first);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Last().callback, "ConsumeFailed") << "a pending purchase cannot be consumed";
    EXPECT_EQ(listener->Last().arguments, (std::vector<std::string>{"gp.gems_1", "ITEM_NOT_OWNED"}));

    EXPECT_TRUE(plugin->Settle(first, true));
    ASSERT_TRUE(plugin->WaitUntilIdle());
    auto report = listener->Last();
    EXPECT_EQ(report.purchase.Get<std::int32_t>("state"), 1);
    EXPECT_EQ(report.purchase.Get<std::string>("purchaseToken"), first);

    EXPECT_TRUE(plugin->Settle(second, false));
    ASSERT_TRUE(plugin->WaitUntilIdle());
    report = listener->Last();
    EXPECT_EQ(report.purchase.Get<std::int32_t>("state"), -1);
    EXPECT_EQ(report.purchase.Get<std::string>("productId"), "gp.pass");
    EXPECT_FALSE(plugin->Settle(second, true)) << "settled once";
    EXPECT_FALSE(plugin->Settle(first, true)) << "no longer pending";
    ASSERT_EQ(plugin->Ledger().size(), 1u);
    EXPECT_EQ(plugin->Ledger()[0].State, 1);
}

TEST_F(BillingPluginTest, ConsumeRemovesAndAcknowledgeMarksThePurchase) {
    const auto gems = Purchase("gp.gems_1").purchase.Get<std::string>("purchaseToken");
    const auto pass = Purchase("gp.pass").purchase.Get<std::string>("purchaseToken");

    object.Call(Billing::AcknowledgeMethod, std::string("gp.pass"), pass);
    object.Call(Billing::ConsumeMethod, std::string("gp.gems_1"), gems);
    object.Call(Billing::ConsumeMethod, std::string("gp.gems_1"), gems);
    object.Call(Billing::ConsumeMethod, std::string("gp.pass"), gems);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    std::vector<std::vector<std::string>> arguments;
    for (const auto& report : listener->reports) arguments.push_back(report.arguments);
    EXPECT_EQ(listener->Names(), (std::vector<std::string>{"PurchaseUpdated", "PurchaseUpdated", "AcknowledgeSucceeded",
                                                           "ConsumeSucceeded", "ConsumeFailed", "ConsumeFailed"}));
    EXPECT_EQ(arguments[2], (std::vector<std::string>{"gp.pass", pass}));
    EXPECT_EQ(arguments[3], (std::vector<std::string>{"gp.gems_1", gems}));
    EXPECT_EQ(arguments[4], (std::vector<std::string>{"gp.gems_1", "ITEM_NOT_OWNED"})) << "consumed twice";
    EXPECT_EQ(arguments[5], (std::vector<std::string>{"gp.pass", "ITEM_NOT_OWNED"})) << "token of another product";

    const auto account = plugin->Ledger();
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(account[0].PurchaseToken, pass);
    EXPECT_TRUE(account[0].Acknowledged);
}

TEST_F(BillingPluginTest, ScriptedAnswersFailSomeTimesOrStaySilent) {
    struct Case {
        const char* name;
        Billing::Operation operation;
        Billing::Answer answer;
        int times;
        std::vector<std::string> firstReports;   // of the first request
        std::vector<std::string> secondReports;  // of a second request
    };
    const auto token = Purchase("gp.gems_1").purchase.Get<std::string>("purchaseToken");
    const std::vector<Case> cases = {
        {"inventory fails once", Billing::Operation::QueryInventory, Billing::Answer::Fail, 1,
         {"QueryInventoryFailed"}, {"QueryInventorySucceeded"}},
        {"inventory fails twice", Billing::Operation::QueryInventory, Billing::Answer::Fail, 2,
         {"QueryInventoryFailed"}, {"QueryInventoryFailed"}},
        {"inventory silent", Billing::Operation::QueryInventory, Billing::Answer::Silent, 1, {}, {}},
        {"purchases fail", Billing::Operation::QueryPurchases, Billing::Answer::Fail, 1,
         {"QueryPurchasesStarted", "QueryPurchasesFailed"}, {"QueryPurchasesStarted", "QueryPurchasesSucceeded"}},
        {"purchases silent", Billing::Operation::QueryPurchases, Billing::Answer::Silent, 1, {}, {}},
        {"acknowledge fails", Billing::Operation::Acknowledge, Billing::Answer::Fail, 1, {"AcknowledgeFailed"},
         {"AcknowledgeSucceeded"}},
        {"consume fails", Billing::Operation::Consume, Billing::Answer::Fail, 1, {"ConsumeFailed"}, {"ConsumeSucceeded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plugin->SetAnswer(c.operation, c.answer, c.times);
        for (const auto* expected : {&c.firstReports, &c.secondReports}) {
            listener->Clear();
            switch (c.operation) {
                case Billing::Operation::QueryInventory:
                    object.Call(Billing::QueryInventoryMethod, StringArray({"gp.gems_1"}), StringArray({}));
                    break;
                case Billing::Operation::QueryPurchases: object.Call(Billing::QueryPurchasesMethod); break;
                case Billing::Operation::Acknowledge:
                    object.Call(Billing::AcknowledgeMethod, std::string("gp.gems_1"), token);
                    break;
                default: object.Call(Billing::ConsumeMethod, std::string("gp.gems_1"), token); break;
            }
            ASSERT_TRUE(plugin->WaitUntilIdle());
            EXPECT_EQ(listener->Names(), *expected);
        }
        plugin->SetAnswer(c.operation, Billing::Answer::Succeed);
    }
}

TEST_F(BillingPluginTest, FailedInitializationLeavesTheStoreUnreachable) {
    object.Call(Billing::DestroyMethod);
    EXPECT_FALSE(plugin->HasListener());
    object.Call(Billing::SetEngineProxyListenerMethod, listener);
    plugin->SetAnswer(Billing::Operation::Initialize, Billing::Answer::Fail);
    object.Call(Billing::InitializeMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Last().callback, "InitializeFailed");

    EXPECT_EQ(Purchase("gp.gems_1").purchase.Get<std::int32_t>("billingResponseCode"), -1);
    object.Call(Billing::QueryInventoryMethod, StringArray({"gp.gems_1"}), StringArray({}));
    object.Call(Billing::QueryPurchasesMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Names(), (std::vector<std::string>{"InitializeFailed", "PurchaseUpdated", "QueryInventoryFailed",
                                                           "QueryPurchasesStarted", "QueryPurchasesFailed"}));
    EXPECT_TRUE(plugin->Ledger().empty());
}

TEST_F(BillingPluginTest, AnswerOnItsWayWhenDestroyedStillReachesTheOldListener) {
    plugin->SetAnswerDelay(std::chrono::milliseconds(20));
    object.Call(Billing::PurchaseMethod, std::string("gp.gems_1"));
    object.Call(Billing::DestroyMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Names(), std::vector<std::string>{"PurchaseUpdated"});
    EXPECT_FALSE(plugin->HasListener());
    object.Call(Billing::QueryPurchasesMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Names().size(), 1u) << "nothing reaches anyone after destroy";
}

TEST_F(BillingPluginTest, ReceiptIsTheStoresJsonSignedWithThePluginKey) {
    const auto report = Purchase("gp.gems_1");
    const auto receipt = report.purchase.Get<std::string>("originalJson");
    const auto entry = plugin->Ledger().at(0);
    EXPECT_EQ(receipt, "{\"orderId\":\"" + entry.OrderId + "\",\"packageName\":\"com.halvoran.bowling\",\"productId\":"
                       "\"gp.gems_1\",\"purchaseTime\":" + std::to_string(entry.PurchaseTime) +
                       ",\"purchaseState\":1,\"purchaseToken\":\"" + entry.PurchaseToken + "\",\"acknowledged\":false}");
    EXPECT_EQ(report.purchase.Get<std::string>("orderId"), entry.OrderId);
    EXPECT_EQ(report.purchase.Get<std::int64_t>("purchaseTime"), entry.PurchaseTime);
    EXPECT_GT(entry.PurchaseTime, 0);
    const auto signature = report.purchase.Get<std::string>("signature");
    EXPECT_TRUE(Verifies(Keys().PublicKeyBase64, receipt, signature));
    auto altered = receipt;
    altered[altered.size() - 3] = 'X';
    EXPECT_FALSE(Verifies(Keys().PublicKeyBase64, altered, signature));
    const auto other = Android::Plugins::ReceiptSigner::GenerateKeyPair();
    EXPECT_FALSE(Verifies(other.PublicKeyBase64, receipt, signature));
    EXPECT_EQ(Android::Plugins::ReceiptSigner(Keys().PrivateKeyPem).PublicKeyBase64(), Keys().PublicKeyBase64);
    EXPECT_THROW(Android::Plugins::ReceiptSigner("not a key"), std::invalid_argument);

    // Acknowledged, the restored receipt says so as a JSON boolean, signed again.
    object.Call(Billing::AcknowledgeMethod, std::string("gp.gems_1"), entry.PurchaseToken);
    object.Call(Billing::QueryPurchasesMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    const auto restored = Read(Billing::GetPurchasesMethod);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_TRUE(restored[0].Get<bool>("restored"));
    const auto restoredReceipt = restored[0].Get<std::string>("originalJson");
    EXPECT_NE(restoredReceipt.find("\"acknowledged\":true}"), std::string::npos);
    EXPECT_TRUE(Verifies(Keys().PublicKeyBase64, restoredReceipt, restored[0].Get<std::string>("signature")));
}

TEST_F(BillingPluginTest, LedgerKeepsThePaidPurchaseForTheNextRun) {
    plugin->QueuePurchaseOutcome(Outcome::Pending);
    const auto pending = Purchase("gp.pass").purchase.Get<std::string>("purchaseToken");
    const auto paid = Purchase("gp.gems_1").purchase.Get<std::string>("purchaseToken");
    const auto before = plugin->Ledger();
    EXPECT_FALSE(std::filesystem::exists(ledger.string() + ".tmp")) << "written through a temporary file, renamed";

    Billing::Uninstall();  // the run ends without finalizing
    Start();
    EXPECT_EQ(plugin->Ledger(), before);
    object.Call(Billing::QueryPurchasesMethod);
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_EQ(listener->Names(), (std::vector<std::string>{"QueryPurchasesStarted", "QueryPurchasesSucceeded"}));
    const auto purchases = Read(Billing::GetPurchasesMethod);
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0].Get<std::string>("purchaseToken"), pending);
    EXPECT_EQ(purchases[0].Get<std::int32_t>("state"), 2);
    EXPECT_EQ(purchases[1].Get<std::string>("purchaseToken"), paid);
    EXPECT_EQ(purchases[1].Get<std::int32_t>("state"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BillingPluginTest, UnreadableLedgerIsMovedAsideWithAnErrorLine) {
    Purchase("gp.gems_1");
    Billing::Uninstall();
    for (const char* damaged : {"{\"purchases\":[{\"productId\":", "[]", "{\"purchases\":[{\"productId\":\"gp.gems_1\"}]}"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(ledger, std::ios::trunc) << damaged;
        errors.clear();
        Start();
        EXPECT_TRUE(plugin->Ledger().empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Error: the billing ledger", 0), 0u) << errors[0];
        std::ifstream aside(ledger.string() + ".unreadable");
        std::string text((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, damaged) << "kept as it was";
        EXPECT_FALSE(std::filesystem::exists(ledger));
        Billing::Uninstall();
    }
}

}  // namespace

namespace {

TEST(ReceiptSignerTest, KeyPairIsMadeOnceAndKeptForTheOwnerOnly) {
    TestSupport::TempFolder folder;
    const auto path = std::filesystem::path(folder.Path()) / "keys" / "billing.pem";
    const auto made = Android::Plugins::ReceiptSigner::LoadOrCreateKeyPair(path);
    const auto read = Android::Plugins::ReceiptSigner::LoadOrCreateKeyPair(path);
    EXPECT_EQ(read.PrivateKeyPem, made.PrivateKeyPem);
    EXPECT_EQ(read.PublicKeyBase64, made.PublicKeyBase64);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    std::ofstream(path, std::ios::trunc) << "damaged";
    EXPECT_THROW(Android::Plugins::ReceiptSigner::LoadOrCreateKeyPair(path), std::runtime_error);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged") << "left as it was";
}

}  // namespace
