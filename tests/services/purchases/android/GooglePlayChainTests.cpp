#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/reflection/EnumDescription.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaInstance.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "services/purchases/android/AndroidInAppPurchasesNativeProxy.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"
#include "services/purchases/android/google/GooglePurchase.h"
#include "support/LogCapture.h"

namespace GooglePlayChainTests {

using Halvoran::Reflection::EnumMemberName;
using Halvoran::Utility::ThreadUtility;
using namespace Halvoran::InAppPurchases;
using Halvoran::InAppPurchases::Android::Google::GoogleInAppPurchasesService;
using Halvoran::InAppPurchases::Android::Google::GooglePurchase;
using Plugin = ::Android::Plugins::BillingPlugin;

// The Google Play service over a node of the test's own instead of the configuration tree.
class TestGoogleService : public GoogleInAppPurchasesService {
public:
    // Returns the live node, so a flag changed in the middle of a test applies to the next
    // operation; the automatic finalization test depends on this.
    std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const override { return node; }
    std::shared_ptr<GooglePlayStoreConfigNode> node = std::make_shared<GooglePlayStoreConfigNode>();
};

// The whole chain, service to bridge to the stand-in billing plug-in, with the events it raised
// in order.
class GooglePlayChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::SetMainThreadId();
        // Runs whatever an earlier test left in the queue before anything of this test exists.
        ThreadUtility::InvokeAwaitingCallbacks();
        plugin = Plugin::Install();
        plugin->AddProduct({"gp.gems_1", "€0.99", 0.99, "EUR", Plugin::ProductKind::InApp});
        // The comma is deliberate test data: the trimmed price must keep the store's own decimal
        // sign.
        plugin->AddProduct({"gp.gems_2", "€1,99", 1.99, "EUR", Plugin::ProductKind::InApp});
        plugin->AddProduct({"gp.pass", "€9.99", 9.99, "EUR", Plugin::ProductKind::InApp});
        service = MakeService();
    }
    void TearDown() override {
        // The service is null if the test released it, and may already be deinitialized.
        if (service && service->IsInitialized()) service->Deinitialize();
        Answer();
        Plugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
    }

    // Separate from SetUp because tests also use it to build the service of a second run. Handlers
    // of both services write to the same vectors, so such tests clear events and updates in
    // between. Automatic restoration is left at the node's default, and the tests expect a restore
    // after the first successful catalogue query.
    std::shared_ptr<TestGoogleService> MakeService() {
        auto made = std::make_shared<TestGoogleService>();
        made->node->shouldFinalizePurchasesAutomatically = false;
        made->node->products = {{"bowling_gems_1", "gp.gems_1", ProductType::Consumable},
                                {"bowling_gems_2", "gp.gems_2", ProductType::Consumable},
                                {"bowling_premium_pass", "gp.pass", ProductType::NonConsumable}};
        made->WillInitializeProducts().Add([this] { events.push_back("WillInitializeProducts"); });
        made->ProductsInitializationSucceeded().Add([this] { events.push_back("ProductsInitializationSucceeded"); });
        made->ProductsInitializationFailed().Add([this] { events.push_back("ProductsInitializationFailed"); });
        made->WillRestorePurchases().Add([this] { events.push_back("WillRestorePurchases"); });
        made->RestorePurchasesSucceeded().Add([this] { events.push_back("RestorePurchasesSucceeded"); });
        made->RestorePurchasesFailed().Add([this] { events.push_back("RestorePurchasesFailed"); });
        made->WillPurchase().Add([this](const std::string& id) { events.push_back("WillPurchase " + id); });
        made->PurchaseUpdated().Add([this](const std::shared_ptr<IPurchase>& purchase) {
            // Keeps the record itself next to its text. The text is fixed when the event is
            // raised, while the record may change afterwards, for example by being finalized.
            updates.push_back(purchase);
            events.push_back("PurchaseUpdated " + Describe(*purchase));
        });
        made->WillFinalizePurchase().Add([this](const std::string&) { events.push_back("WillFinalizePurchase"); });
        made->PurchaseFinalizationSucceeded().Add([this](const std::shared_ptr<IPurchase>& purchase) {
            events.push_back("PurchaseFinalizationSucceeded " + Describe(*purchase));
        });
        // The text is the purchase token if the service refuses a purchase that is already
        // finalized, but the product id if the store refuses it.
        made->PurchaseFinalizationFailed().Add(
            [this](const std::string& text) { events.push_back("PurchaseFinalizationFailed " + text); });
        return made;
    }

    // Gives texts such as "bowling_gems_1 Failed UserCancelled" or "bowling_gems_1 Succeeded
    // finalized", with "-" in place of a missing product. The reason is added for failed purchases
    // alone.
    static std::string Describe(const IPurchase& purchase) {
        std::string text = (purchase.Product() ? purchase.Product()->Id() : std::string("-")) + " " +
                           EnumMemberName(purchase.State());
        if (purchase.State() == PurchaseState::Failed) text += " " + EnumMemberName(purchase.FailureReason());
        if (purchase.Finalized()) text += " finalized";
        return text;
    }

    // Lets the plug-in answer and the answers reach the service, until both are quiet.
    void Answer() {
        // An answer can lead to another store call, as when the catalogue's answer starts a
        // restore, so waiting and running are repeated. Six rounds is a fixed limit.
        for (int round = 0; round < 6; ++round) {
            ASSERT_TRUE(plugin->WaitUntilIdle());
            ThreadUtility::InvokeAwaitingCallbacks();
        }
    }
    // Answers scripted for the plug-in's own start have to be set before this.
    void Start() {
        service->Initialize();
        Answer();
    }
    // Also lets the automatic restore finish, then forgets the events so far, so tests see just
    // their own. The plug-in's call list is not cleared and still holds the catalogue and restore
    // queries.
    void StartWithCatalogue() {
        Start();
        service->InitializeProducts();
        Answer();
        ASSERT_TRUE(service->ProductsInitialized());
        events.clear();
        updates.clear();
    }
    // Clears updates but not events, so the events of several purchases can be compared as one
    // sequence. Returns null if no update arrived.
    std::shared_ptr<IPurchase> Buy(const std::string& productId) {
        updates.clear();
        service->Purchase(productId);
        Answer();
        return updates.empty() ? nullptr : updates.back();
    }
    // Joins the method and its arguments with spaces, for example "consume gp.gems_1 " followed by
    // the token, so that a test can compare a whole call at once.
    std::vector<std::string> CallsOf(const std::string& method) const {
        std::vector<std::string> calls;
        for (const auto& call : plugin->Calls()) {
            if (call.Method != method) continue;
            std::string text = call.Method;
            for (const auto& argument : call.Arguments) text += " " + argument;
            calls.push_back(text);
        }
        return calls;
    }

    // Declared first and so destroyed last: messages written while the other members go away are
    // still captured.
    TestSupport::LogCapture log;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<TestGoogleService> service;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IPurchase>> updates;
};

using Events = std::vector<std::string>;

TEST_F(GooglePlayChainTest, CatalogueGetsStorePricesOnceAndRestoresAfterTheFirstAnswer) {
    Start();
    EXPECT_TRUE(service->IsInitialized());
    service->InitializeProducts();
    // Records exist at once, without prices.
    ASSERT_NE(service->GetProduct("bowling_gems_2"), nullptr);
    EXPECT_FALSE(service->GetProduct("bowling_gems_2")->Initialized());
    Answer();
    // WillRestorePurchases appears twice although it is a single restore: the store is asked for
    // purchases once, as the last check of this test shows.
    EXPECT_EQ(events, (Events{"WillInitializeProducts", "ProductsInitializationSucceeded", "WillRestorePurchases",
                              "WillRestorePurchases", "RestorePurchasesSucceeded"}));
    const auto product = service->GetProduct("bowling_gems_2");
    EXPECT_TRUE(product->Initialized());
    EXPECT_EQ(product->Price(), "€1,99");
    EXPECT_EQ(product->TrimmedPrice(), "1,99");
    EXPECT_DOUBLE_EQ(product->PriceAmount(), 1.99);
    EXPECT_EQ(product->CurrencyCode(), "EUR");
    // One-time products of both types share the first list, in catalogue order; the second is for
    // subscriptions and is empty here.
    EXPECT_EQ(CallsOf("queryInventory"), Events{"queryInventory [gp.gems_1,gp.gems_2,gp.pass] []"});

    // Again: answered from the catalogue, no store query, no restore.
    events.clear();
    service->InitializeProducts();
    Answer();
    EXPECT_EQ(events, (Events{"WillInitializeProducts", "ProductsInitializationSucceeded"}));
    EXPECT_EQ(CallsOf("queryInventory").size(), 1U);
    EXPECT_EQ(CallsOf("queryPurchases").size(), 1U);
}

// The cases run one after another on the same service, so each also shows that a failed catalogue
// can be requested again.
TEST_F(GooglePlayChainTest, CatalogueWithoutDetailsOrAFailedQueryFailsAndCanBeAskedAgain) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The effects differ in how long they last. The failing answer serves one query, while the
    // cleared product list stays empty, so the third case meets an empty store as well.
    const std::vector<Case> cases = {
        {"failed query", [this] { plugin->SetAnswer(Plugin::Operation::QueryInventory, Plugin::Answer::Fail); }},
        {"zero entries", [this] { plugin->ClearProducts(); }},
        {"all None", [this] {
             // With type None a product belongs to neither list, so the query goes out with both
             // empty.
             for (auto& definition : service->node->products) definition.productType = ProductType::None;
         }},
    };
    Start();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.arrange();
        events.clear();
        service->InitializeProducts();
        Answer();
        EXPECT_EQ(events, (Events{"WillInitializeProducts", "ProductsInitializationFailed"}));
        EXPECT_FALSE(service->ProductsInitialized());
        // Only a catalogue with every product of type None asks the store for nothing.
        service->node->products[0].productType = ProductType::Consumable;
        // Puts the types back for the next case. For the first two cases this changes nothing.
        service->node->products[1].productType = ProductType::Consumable;
        service->node->products[2].productType = ProductType::NonConsumable;
    }
    EXPECT_EQ(CallsOf("queryInventory").back(), "queryInventory [] []");

    // Once the store answers, the catalogue is ready.
    plugin->AddProduct({"gp.gems_1", "€0.99", 0.99, "EUR", Plugin::ProductKind::InApp});
    events.clear();
    service->InitializeProducts();
    Answer();
    // Restore events may follow, so just the minimum length and the second event are checked.
    ASSERT_GE(events.size(), 2U);
    EXPECT_EQ(events[1], "ProductsInitializationSucceeded");
    // Details for one product are enough for the catalogue to succeed; the other records stay in
    // it uninitialized.
    EXPECT_TRUE(service->GetProduct("bowling_gems_1")->Initialized());
    EXPECT_FALSE(service->GetProduct("bowling_gems_2")->Initialized());
}

TEST_F(GooglePlayChainTest, SilentStoreLeavesTheCatalogueWaiting) {
    Start();
    plugin->SetAnswer(Plugin::Operation::QueryInventory, Plugin::Answer::Silent);
    service->InitializeProducts();
    Answer();
    // No answer means neither success nor failure: the service does not give up by itself, and the
    // catalogue stays unready.
    EXPECT_EQ(events, (Events{"WillInitializeProducts"}));
    EXPECT_FALSE(service->ProductsInitialized());
}

TEST_F(GooglePlayChainTest, EachPurchaseOutcomeIsOneUpdate) {
    struct Case {
        Plugin::PurchaseOutcome outcome;
        const char* update;
        // True if the purchase has a token and can be found under it afterwards.
        bool cached;
        // True for the owned case alone: that update is a failure, but its record is marked as
        // restored.
        bool restored;
    };
    const std::vector<Case> cases = {
        {Plugin::PurchaseOutcome::Ok, "PurchaseUpdated bowling_gems_1 Succeeded", true, false},
        {Plugin::PurchaseOutcome::Cancel, "PurchaseUpdated bowling_gems_1 Failed UserCancelled", false, false},
        {Plugin::PurchaseOutcome::Owned, "PurchaseUpdated bowling_gems_1 Failed AlreadyOwned", false, true},
        {Plugin::PurchaseOutcome::Network, "PurchaseUpdated bowling_gems_1 Failed PurchasingUnavailable", false, false},
        {Plugin::PurchaseOutcome::Unavailable, "PurchaseUpdated bowling_gems_1 Failed ProductNotConfigured", false, false},
        {Plugin::PurchaseOutcome::Pending, "PurchaseUpdated bowling_gems_2 Pending", true, false},
    };
    StartWithCatalogue();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.update);
        const std::string productId =
            testCase.outcome == Plugin::PurchaseOutcome::Pending ? "bowling_gems_2" : "bowling_gems_1";
        events.clear();
        // The queued outcome is used up by the next purchase that reaches the store, so it is set
        // just before Buy.
        plugin->QueuePurchaseOutcome(testCase.outcome);
        const auto purchase = Buy(productId);
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(events, (Events{"WillPurchase " + productId, testCase.update}));
        EXPECT_EQ(purchase->Restored(), testCase.restored);
        // Compares the cached pointer with the one subscribers received, so for the cached cases
        // both must be the same record.
        EXPECT_EQ(service->GetPurchase(purchase->Token()) == purchase, testCase.cached);
        EXPECT_EQ(purchase->Token().empty(), !testCase.cached);
        // The bought gems are consumed before the next case, so the store does not call them owned.
        if (testCase.outcome == Plugin::PurchaseOutcome::Ok) {
            service->Finalize(purchase);
            Answer();
        }
    }
    // One store call per case shows that failures are not retried behind the caller's back.
    EXPECT_EQ(CallsOf("purchase").size(), cases.size());
    EXPECT_EQ(log.Count("BillingResponse: USER_CANCELED"), 1);
}

TEST_F(GooglePlayChainTest, PendingPurchaseIsSettledLater) {
    StartWithCatalogue();
    // The first Buy does not use this outcome up, because a product missing from the catalogue is
    // refused before the store is asked. It is still queued when bowling_gems_1 is bought below,
    // which is why that purchase is pending.
    plugin->QueuePurchaseOutcome(Plugin::PurchaseOutcome::Pending);
    const auto pending = Buy("bowling_gems_3_missing");  // not configured
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_3_missing", "PurchaseUpdated - Failed ProductNotConfigured"}));
    EXPECT_TRUE(CallsOf("purchase").empty());

    events.clear();
    const auto first = Buy("bowling_gems_1");
    ASSERT_EQ(first->State(), PurchaseState::Pending);
    // Settling works on the token, so the later answer arrives under the token the pending
    // purchase already has, and the cache lookup below finds the succeeded record with it.
    ASSERT_TRUE(plugin->Settle(first->Token(), true));
    Answer();
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_1", "PurchaseUpdated bowling_gems_1 Pending",
                              "PurchaseUpdated bowling_gems_1 Succeeded"}));
    const auto settled = service->GetPurchase(first->Token());
    ASSERT_NE(settled, nullptr);
    EXPECT_EQ(settled->State(), PurchaseState::Succeeded);
}

TEST_F(GooglePlayChainTest, ConsumableIsConsumedOthersAcknowledgedAndNeitherTwice) {
    StartWithCatalogue();
    const auto gems = Buy("bowling_gems_1");
    const auto pass = Buy("bowling_premium_pass");
    events.clear();
    // Both overloads are covered, by record and by token. No answer runs between the two calls, so
    // both WillFinalizePurchase events come before the first result.
    service->Finalize(gems);
    service->Finalize(pass->Token());
    Answer();
    EXPECT_EQ(events, (Events{"WillFinalizePurchase", "WillFinalizePurchase",
                              "PurchaseFinalizationSucceeded bowling_gems_1 Succeeded finalized",
                              "PurchaseFinalizationSucceeded bowling_premium_pass Succeeded finalized"}));
    EXPECT_EQ(CallsOf("consume"), Events{"consume gp.gems_1 " + gems->Token()});
    EXPECT_EQ(CallsOf("acknowledge"), Events{"acknowledge gp.pass " + pass->Token()});
    // A finalized purchase stays in the cache, which is how a repeated attempt can be recognised.
    EXPECT_TRUE(service->GetPurchase(gems->Token())->Finalized());

    // A second finalization fails with the token and leaves the purchase finalized.
    events.clear();
    service->Finalize(gems);
    service->Finalize(pass->Token());
    Answer();
    // Here the events alternate, unlike above, because each refusal is raised inside the Finalize
    // call itself.
    EXPECT_EQ(events, (Events{"WillFinalizePurchase", "PurchaseFinalizationFailed " + gems->Token(),
                              "WillFinalizePurchase", "PurchaseFinalizationFailed " + pass->Token()}));
    EXPECT_TRUE(gems->Finalized());
    // Still one consume and one acknowledge: the repeats did not reach the store.
    EXPECT_EQ(CallsOf("consume").size() + CallsOf("acknowledge").size(), 2U);
}

TEST_F(GooglePlayChainTest, RefusedFinalizationNamesTheProductAndKeepsThePurchaseOpen) {
    StartWithCatalogue();
    const auto gems = Buy("bowling_gems_1");
    // Serves one consume call; the retry below is answered normally without setting anything back.
    plugin->SetAnswer(Plugin::Operation::Consume, Plugin::Answer::Fail);
    events.clear();
    service->Finalize(gems);
    Answer();
    EXPECT_EQ(events, (Events{"WillFinalizePurchase", "PurchaseFinalizationFailed bowling_gems_1"}));
    EXPECT_FALSE(gems->Finalized());
    // The next attempt succeeds.
    service->Finalize(gems);
    Answer();
    EXPECT_TRUE(gems->Finalized());
}

TEST_F(GooglePlayChainTest, AutomaticFinalizationReportsOnlyFinishedPurchases) {
    StartWithCatalogue();
    // Changed after the start, which is enough because the flag takes effect with the next
    // purchase.
    service->node->shouldFinalizePurchasesAutomatically = true;
    Buy("bowling_gems_1");
    // PurchaseUpdated comes last: the update is held back until the finalization has ended, so
    // subscribers first see the purchase already finalized.
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_1", "WillFinalizePurchase",
                              "PurchaseFinalizationSucceeded bowling_gems_1 Succeeded finalized",
                              "PurchaseUpdated bowling_gems_1 Succeeded finalized"}));

    events.clear();
    plugin->SetAnswer(Plugin::Operation::Consume, Plugin::Answer::Fail);
    Buy("bowling_gems_1");
    // If the purchase cannot be consumed, the update turns into a failure with reason
    // ConsumeFailed, although the payment itself went through at the store.
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_1", "WillFinalizePurchase",
                              "PurchaseFinalizationFailed bowling_gems_1",
                              "PurchaseUpdated bowling_gems_1 Failed ConsumeFailed"}));

    // Cancelled and pending purchases are reported at once, as without automatic finalization.
    events.clear();
    // The second product is used from here on, since the first was just left unconsumed.
    plugin->QueuePurchaseOutcome(Plugin::PurchaseOutcome::Cancel);
    Buy("bowling_gems_2");
    plugin->QueuePurchaseOutcome(Plugin::PurchaseOutcome::Pending);
    Buy("bowling_gems_2");
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_2", "PurchaseUpdated bowling_gems_2 Failed UserCancelled",
                              "WillPurchase bowling_gems_2", "PurchaseUpdated bowling_gems_2 Pending"}));
}

// A purchase answer as the plug-in would send it, straight to the bridge's listener.
void SendPurchaseAnswer(const std::shared_ptr<TestGoogleService>& service, const std::string& storeId,
                        const std::string& token) {
    auto answer = std::make_shared<::Android::JavaInstance>("com.halvoran.inapppurchases.google.Purchase");
    // The Java types matter: state is a 32-bit and purchaseTime a 64-bit integer. With this state
    // the service reports the purchase as succeeded, as the test below expects.
    answer->DefineField("state", ::Android::JavaValue(std::int32_t{1}));
    answer->DefineField("purchaseToken", ::Android::JavaValue(token));
    answer->DefineField("restored", ::Android::JavaValue(false));
    answer->DefineField("originalJson", ::Android::JavaValue(std::string("{}")));
    answer->DefineField("signature", ::Android::JavaValue(std::string()));
    answer->DefineField("orderId", ::Android::JavaValue(std::string("GPA.9")));
    answer->DefineField("productId", ::Android::JavaValue(storeId));
    answer->DefineField("purchaseTime", ::Android::JavaValue(std::int64_t{5}));
    // The bridge is called from a second thread, as a plug-in callback would be, and nothing
    // reaches the service until the queue is run here. Joining at once keeps the captured
    // references valid and makes sure that the answer is queued before the next line runs.
    std::thread([&] { service->NativeProxy()->Invoke("PurchaseUpdated", {::Android::JavaValue(answer)}); }).join();
    ThreadUtility::InvokeAwaitingCallbacks();
}

TEST_F(GooglePlayChainTest, RepeatedAnswerReplacesTheRecordButKeepsItFinalized) {
    StartWithCatalogue();
    const auto gems = Buy("bowling_gems_1");
    service->Finalize(gems);
    Answer();
    ASSERT_TRUE(gems->Finalized());
    events.clear();
    SendPurchaseAnswer(service, "gp.gems_1", gems->Token());
    const auto replaced = service->GetPurchase(gems->Token());
    // The cache now holds a different object, so the finalized flag must have been carried over
    // from the old record; the answer itself says nothing about it.
    EXPECT_NE(replaced, gems);
    EXPECT_TRUE(replaced->Finalized());
    EXPECT_EQ(events, (Events{"PurchaseUpdated bowling_gems_1 Succeeded finalized"}));

    // A restore brings it back as the store still lists it: open for nobody.
    plugin->SetAnswer(Plugin::Operation::Consume, Plugin::Answer::Silent);
    const auto open = Buy("bowling_gems_2");
    // The consume call gets no answer, so the store goes on listing this purchase as unconsumed.
    service->Finalize(open);
    Answer();
    // Sets the flag by hand to create a mismatch: finalized for the service, still open at the
    // store. The restore must keep the service's view.
    std::dynamic_pointer_cast<Purchase>(service->GetPurchase(open->Token()))->SetFinalized(true);
    updates.clear();
    service->RestorePurchases();
    Answer();
    // Just bowling_gems_2 comes back; bowling_gems_1 was consumed earlier and the store no longer
    // lists it.
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0]->Token(), open->Token());
    EXPECT_TRUE(updates[0]->Finalized());

    // A paid answer for a store id the catalogue lacks is dropped with an error naming it.
    events.clear();
    SendPurchaseAnswer(service, "gp.retired", "token-retired");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->GetPurchase("token-retired"), nullptr);
    EXPECT_EQ(log.Count("StoreProductId: gp.retired PurchaseToken: token-retired"), 1);
}

TEST_F(GooglePlayChainTest, RestoreMergesIntoTheCachedRecordAndNeverUnfinalizes) {
    StartWithCatalogue();
    const auto gems = Buy("bowling_gems_1");
    const auto pass = Buy("bowling_premium_pass");
    // Acknowledging does not remove a purchase from the store's list, so the restore below returns
    // the pass as well as the gems.
    service->Finalize(pass);
    Answer();
    ASSERT_TRUE(pass->Finalized());

    events.clear();
    updates.clear();
    service->RestorePurchases();
    Answer();
    ASSERT_EQ(updates.size(), 2U);
    EXPECT_EQ(events.front(), "WillRestorePurchases");
    EXPECT_EQ(events.back(), "RestorePurchasesSucceeded");
    // Subscribers get the new records; the cache keeps the first ones, merged.
    for (const auto& update : updates) EXPECT_TRUE(update->Restored());
    // Compares pointers. A restored answer is merged into the cached record, in contrast to a
    // direct purchase answer, which replaces it.
    EXPECT_EQ(service->GetPurchase(gems->Token()), gems);
    EXPECT_TRUE(gems->Restored());
    // Restoring must not finalize either: the gems were never consumed, so they stay open.
    EXPECT_FALSE(gems->Finalized());
    EXPECT_EQ(service->GetPurchase(pass->Token()), pass);
    EXPECT_TRUE(pass->Finalized());
    // Acknowledgement is read from the cached record, so it has been set there by the finalization
    // or the merge.
    EXPECT_TRUE(std::dynamic_pointer_cast<GooglePurchase>(pass)->Acknowledged());
}

TEST_F(GooglePlayChainTest, NextRunFindsTheUnfinishedPurchaseAndTheAcknowledgedOneFinalized) {
    StartWithCatalogue();
    const auto gems = Buy("bowling_gems_1");
    const auto pass = Buy("bowling_premium_pass");
    service->Finalize(pass);
    Answer();
    // Ends the first run with the gems still open; the plug-in stays installed and remembers both
    // purchases.
    service->Deinitialize();

    service = MakeService();
    events.clear();
    updates.clear();
    Start();
    // Nobody calls RestorePurchases here: the two updates come from the automatic restore after
    // the catalogue's first answer.
    service->InitializeProducts();
    Answer();
    ASSERT_EQ(updates.size(), 2U);
    const auto restoredGems = service->GetPurchase(gems->Token());
    const auto restoredPass = service->GetPurchase(pass->Token());
    ASSERT_NE(restoredGems, nullptr);
    ASSERT_NE(restoredPass, nullptr);
    EXPECT_EQ(restoredGems->State(), PurchaseState::Succeeded);
    EXPECT_FALSE(restoredGems->Finalized());
    // The new service has no memory of the first run, so the finalized state can come just from
    // the store's acknowledgement.
    EXPECT_TRUE(restoredPass->Finalized());
    // A date later than the epoch shows that the purchase time sent by the store was taken over.
    EXPECT_GT(restoredGems->Date(), Halvoran::DateTime::UnixEpoch);
    // Fails just if signature and original JSON are both empty; one of them is enough.
    EXPECT_FALSE(std::dynamic_pointer_cast<GooglePurchase>(restoredGems)->Signature().empty() &&
                 std::dynamic_pointer_cast<GooglePurchase>(restoredGems)->OriginalJson().empty());
}

TEST_F(GooglePlayChainTest, RestoredPaidPurchaseOfAnUnknownProductIsReported) {
    StartWithCatalogue();
    const auto pass = Buy("bowling_premium_pass");
    service->Deinitialize();

    service = MakeService();
    // Removes the pass, which MakeService puts last in the list.
    service->node->products.pop_back();
    Start();
    events.clear();
    updates.clear();
    service->InitializeProducts();
    Answer();
    EXPECT_TRUE(updates.empty());
    // An entry that cannot be matched to a product is left out, but the restore as a whole still
    // succeeds.
    EXPECT_EQ(events.back(), "RestorePurchasesSucceeded");
    // The log entry has both the store id and the token, which is what still identifies the paid
    // purchase once no update is raised for it.
    EXPECT_EQ(log.Count("StoreProductId: gp.pass PurchaseToken: " + pass->Token()), 1);
}

TEST_F(GooglePlayChainTest, EmptyRestoreSucceedsWithoutUpdatesAndAFailedOneFails) {
    StartWithCatalogue();
    service->RestorePurchases();
    Answer();
    // An explicit restore raises the event twice as well, just like the automatic one. An empty
    // list counts as success.
    EXPECT_EQ(events, (Events{"WillRestorePurchases", "WillRestorePurchases", "RestorePurchasesSucceeded"}));
    events.clear();
    plugin->SetAnswer(Plugin::Operation::QueryPurchases, Plugin::Answer::Fail);
    service->RestorePurchases();
    Answer();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "RestorePurchasesFailed");
}

TEST_F(GooglePlayChainTest, PluginThatFailedToStartAnswersAtOnce) {
    // Must be set before Initialize, which sends the call it applies to.
    plugin->SetAnswer(Plugin::Operation::Initialize, Plugin::Answer::Fail);
    service->Initialize();
    // Started as soon as the plug-in was asked to start.
    EXPECT_TRUE(service->IsInitialized());
    Answer();
    EXPECT_EQ(log.Count("GoogleInAppPurchasesNativeProxy::OnInitializeFailed"), 1);

    service->InitializeProducts();
    // Checked before Answer runs, so the failure has to be raised inside InitializeProducts
    // itself. The same goes for the purchase below.
    EXPECT_EQ(events, (Events{"WillInitializeProducts", "ProductsInitializationFailed"}));
    events.clear();
    service->Purchase("bowling_gems_1");
    EXPECT_EQ(events, (Events{"WillPurchase bowling_gems_1", "PurchaseUpdated bowling_gems_1 Failed PurchasingUnavailable"}));
    Answer();
    // Checked after another round of answers, so a request sent late would be noticed too.
    EXPECT_TRUE(CallsOf("queryInventory").empty());
    EXPECT_TRUE(CallsOf("purchase").empty());
}

TEST_F(GooglePlayChainTest, AnswerAfterDeinitializeDoesNothing) {
    StartWithCatalogue();
    // Holds the plug-in's thread so that the purchase request is certain to be unanswered when the
    // service shuts down.
    plugin->Thread().Hold();
    service->Purchase("bowling_gems_1");
    service->Deinitialize();
    // Drops WillPurchase and whatever the shutdown raised, so anything recorded from here on would
    // come from the late answer.
    events.clear();
    plugin->Thread().Release();
    Answer();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(service->Purchases().Empty());

    // The service itself gone: the same.
    service->Initialize();
    service->InitializeProducts();
    plugin->Thread().Hold();
    // Releases the fixture's pointer without Deinitialize, while an answer may still be on its
    // way. Later callbacks must cope with a service that no longer exists.
    service.reset();
    plugin->Thread().Release();
    Answer();
    // WillInitializeProducts was raised before the service went away and may stand alone; a
    // success, failure or restore event would mean that the answer still got through.
    EXPECT_TRUE(events.empty() || events == Events{"WillInitializeProducts"});
}

}  // namespace GooglePlayChainTests
