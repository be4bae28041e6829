/*
 * Drives a RecordingStoreService through catalogue setup, purchase, finalization and restore, and
 * compares two records of each step: the events raised and the calls made to the store. The tests
 * play the store themselves by calling the On... callbacks, so an answer arrives exactly when a
 * test wants it. Reading the events with Take also empties them, so each check sees just what
 * happened since the previous one; storeCalls grows until a test clears it. The fixture hands over
 * an initialized service with an unbuilt catalogue, and tests that need store details call
 * InitializeCatalogue first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "services/purchases/PurchaseTestSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace InAppPurchasesServiceTests {
namespace {

using namespace PurchaseTests;
using Events = std::vector<std::string>;

class PurchaseServiceTest : public ::testing::Test {
protected:
    // Drops the events of Initialize, so the first Take in a test returns what the test itself
    // caused.
    void SetUp() override {
        service.node->products = {{"gems", "gp.gems", ProductType::Consumable},
                                  {"pass", "gp.pass", ProductType::NonConsumable},
                                  {"vip", "gp.vip", ProductType::Subscription}};
        service.Initialize();
        events.Take();
    }
    // The catalogue initialized with store details for gems, and the restore that follows.
    void InitializeCatalogue() {
        // The order matters: InitializeProducts creates the records and sends the query, Deliver
        // gives one of them a price, and the success answer then ends the wait. Without the
        // delivery the answer would count 0 details and fail. Both records are emptied at the end,
        // which removes queryInventory and queryPurchases from later expectations.
        service.InitializeProducts();
        service.Deliver("gems", "€0,99");
        service.OnQueryInventorySucceeded();
        events.Take();
        service.storeCalls.clear();
    }

    // Declared first, so it is already capturing when the service is constructed and still there
    // when the service is destroyed.
    TestSupport::LogCapture log;
    RecordingStoreService service;
    // Built from service, so it has to stay declared after it; members are constructed in
    // declaration order.
    EventLog events{service};
};

// Uses a second service for the first half, because SetUp has already discarded the events of the
// fixture's own Initialize.
TEST_F(PurchaseServiceTest, InitializeReportsSuccessAndDeinitializeEmptiesEverything) {
    RecordingStoreService fresh;
    EventLog freshEvents(fresh);
    // The fixture's service logs under the same class name, so its Initialize line must go before
    // the count of 1 can hold for the fresh one.
    log.Clear();
    fresh.Initialize();
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(freshEvents.Take(), (Events{"WillInitialize", "InitializationSucceeded"}));
    EXPECT_EQ(log.Count("RecordingStoreService::Initialize"), 1);

    // Puts a product, a purchase and a subscription group in place first, so the null and empty
    // checks after Deinitialize show that something was removed.
    InitializeCatalogue();
    service.Cache("gems", "t1");
    service.node->subscriptionGroups = {{{"vip"}}};
    // The catalogue is already built at this point and groups are cached while building it, so the
    // entry is put in by hand.
    service.SubscriptionCache().Set("vip", {"vip"});
    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.ProductsInitialized());
    EXPECT_EQ(service.GetProduct("gems"), nullptr);
    EXPECT_EQ(service.GetPurchase("t1"), nullptr);
    EXPECT_TRUE(service.SubscriptionCache().Empty());
    EXPECT_EQ(events.Take(), (Events{"Deinitialized"}));
}

TEST_F(PurchaseServiceTest, InitializeProductsBuildsTheCatalogueAndQueriesOnce) {
    // Added after Initialize and still counted below, since the configured products are read when
    // InitializeProducts runs. A product of type None is logged but kept: three from SetUp plus
    // this one give 4.
    service.node->products.push_back({"free", "gp.free", ProductType::None});
    service.InitializeProducts();
    EXPECT_EQ(events.Take(), (Events{"WillInitializeProducts"}));
    EXPECT_EQ(service.storeCalls, (Events{"queryInventory"}));
    ASSERT_EQ(service.Products().Count(), 4U);
    const auto gems = service.GetProduct("gems");
    ASSERT_NE(gems, nullptr);
    // The record exists as soon as the query is sent, but stays uninitialized and without a price
    // until the store delivers its details.
    EXPECT_FALSE(gems->Initialized());
    EXPECT_EQ(gems->Price(), "");
    EXPECT_EQ(log.Count(Engine::LogType::Log,
                        "RecordingStoreService::InitializeProducts Product with ProductId: free was configured without "
                        "its type (ProductType = None). Check your config if it was not intended."),
              1);

    // Details for one of the four products are enough for the whole catalogue to count as
    // initialized. The restore then starts by itself, which is where queryPurchases comes from.
    service.Deliver("gems", "€0,99");
    service.OnQueryInventorySucceeded();
    EXPECT_EQ(events.Take(), (Events{"ProductsInitializationSucceeded", "WillRestorePurchases"}));
    EXPECT_TRUE(service.ProductsInitialized());
    EXPECT_EQ(service.storeCalls, (Events{"queryInventory", "queryPurchases"}));

    service.storeCalls.clear();
    // A repeated call answers at once from the existing catalogue and keeps the same record
    // objects, so pointers handed out earlier still refer to the current products.
    service.InitializeProducts();
    EXPECT_EQ(events.Take(), (Events{"WillInitializeProducts", "ProductsInitializationSucceeded"}));
    EXPECT_TRUE(service.storeCalls.empty()) << "an initialized catalogue is not queried again";
    EXPECT_EQ(service.GetProduct("gems"), gems);
}

TEST_F(PurchaseServiceTest, InventoryAnswersWithoutDetailsOrFailingEndTheWaitWithAFailure) {
    service.InitializeProducts();
    events.Take();
    // A successful answer that brought 0 details is reported as a failure, and the catalogue stays
    // uninitialized.
    service.OnQueryInventorySucceeded();  // no product got details
    EXPECT_EQ(events.Take(), (Events{"ProductsInitializationFailed"}));
    EXPECT_EQ(log.Count("RecordingStoreService::OnQueryInventorySucceeded Successfully returned 0 details."), 1);

    // A failed query used to raise nothing, and the price labels waited for ever.
    service.OnQueryInventoryFailed();
    EXPECT_EQ(events.Take(), (Events{"ProductsInitializationFailed"}));
    EXPECT_FALSE(service.ProductsInitialized());

    // The next attempt rebuilds the records and queries again.
    const auto before = service.GetProduct("gems");
    service.storeCalls.clear();
    service.InitializeProducts();
    // The old record is still held by before, so its address cannot be reused and a different
    // pointer proves a new record.
    EXPECT_NE(service.GetProduct("gems"), before);
    EXPECT_EQ(service.storeCalls, (Events{"queryInventory"}));
}

// Once the catalogue is initialized, a further inventory answer with new details must not announce
// success again or start a second restore.
TEST_F(PurchaseServiceTest, ASecondInventoryAnswerRaisesNothingAndRestoresNothing) {
    InitializeCatalogue();
    service.Deliver("pass", "€9,99");
    service.OnQueryInventorySucceeded();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(service.storeCalls.empty());
}

TEST_F(PurchaseServiceTest, WithoutAutomaticRestorationTheCatalogueRestoresNothing) {
    service.node->enableAutomaticPurchaseRestoration = false;
    // Compared with the default path, both the WillRestorePurchases event and the queryPurchases
    // call are absent; the catalogue itself still succeeds.
    service.InitializeProducts();
    service.Deliver("gems", "€0,99");
    service.OnQueryInventorySucceeded();
    EXPECT_EQ(events.Take(), (Events{"WillInitializeProducts", "ProductsInitializationSucceeded"}));
    EXPECT_EQ(service.storeCalls, (Events{"queryInventory"}));
}

TEST_F(PurchaseServiceTest, ASecondProductWithTheSameStoreIdIsLeftOut) {
    // Definitions are taken in order. gems holds gp.gems when gems_copy asks for it, so the copy
    // is dropped with an error. The second gems then replaces the first and moves to gp.gems2,
    // after which gp.gems leads to no product, and the copy is not brought back.
    service.node->products.push_back({"gems_copy", "gp.gems", ProductType::Consumable});
    service.node->products.push_back({"gems", "gp.gems2", ProductType::Consumable});
    service.InitializeProducts();
    EXPECT_EQ(service.GetProduct("gems_copy"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "ProductId: gems_copy has the StoreProductId gp.gems of ProductId: gems"), 1);
    ASSERT_NE(service.GetProduct("gems"), nullptr);
    EXPECT_EQ(service.GetProduct("gems")->StoreId(), "gp.gems2") << "a later definition of one id replaces it";
    EXPECT_EQ(service.GetProductId("gp.gems2"), "gems");
    EXPECT_EQ(service.GetProductId("gp.gems"), "");
    EXPECT_EQ(service.GetProductId("GP.PASS"), "") << "store ids compare exactly";
}

TEST_F(PurchaseServiceTest, SubscriptionGroupsAreKeptForTheirCatalogueProducts) {
    // A group is stored under those of its ids that are in the catalogue, but its list is kept
    // whole. vip therefore finds both vip and ghost, while ghost gets no entry of its own and the
    // group with ghost2 leaves nothing, so the count is 1.
    service.node->subscriptionGroups = {{{"vip", "ghost"}}, {{"ghost2"}}};
    service.InitializeProducts();
    const auto* group = service.SubscriptionCache().Find("vip");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(*group, (std::vector<std::string>{"vip", "ghost"}));
    EXPECT_EQ(service.SubscriptionCache().Count(), 1U);
    EXPECT_EQ(log.Count("RecordingStoreService::InitializeProducts Subscription group: vip, ghost"), 1);
}

// One row for OnPurchaseUpdated: automatic, state and finalized are set up before the call,
// expected and storeCalls are compared after it.
struct UpdateCase {
    std::string name;
    bool automatic;
    PurchaseState state;
    bool finalized;
    Events expected;
    Events storeCalls;
};

// GoogleTest finds this overload through the namespace of the type and prints the row's name
// instead of its raw bytes.
void PrintTo(const UpdateCase& param, std::ostream* out) { *out << param.name; }

class PurchaseUpdateTest : public PurchaseServiceTest, public ::testing::WithParamInterface<UpdateCase> {};

// With automatic finalization a succeeded purchase is finalized before anyone sees it; pending,
// failed and already finalized ones are reported at once in both modes.
TEST_P(PurchaseUpdateTest, ReportsOrFinalizesByTheSetting) {
    const auto& param = GetParam();
    service.node->shouldFinalizePurchasesAutomatically = param.automatic;
    InitializeCatalogue();
    auto purchase = service.Cache("gems", "t1");
    purchase->SetState(param.state);
    purchase->SetFinalized(param.finalized);
    service.OnPurchaseUpdated(purchase);
    EXPECT_EQ(events.Take(), param.expected);
    EXPECT_EQ(service.storeCalls, param.storeCalls);
}

// In the "automatic succeeded" row PurchaseUpdated is missing on purpose: the service only asks
// the store to finalize t1, and the update follows with the store's answer, as the
// FinalizeOutcomeTest rows show. A purchase that is already finalized skips that round and is
// reported directly.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseUpdateTest,
    ::testing::Values(
        UpdateCase{"manual succeeded", false, PurchaseState::Succeeded, false, {"PurchaseUpdated Succeeded gems"}, {}},
        UpdateCase{"manual pending", false, PurchaseState::Pending, false, {"PurchaseUpdated Pending gems"}, {}},
        UpdateCase{"manual failed", false, PurchaseState::Failed, false, {"PurchaseUpdated Failed gems"}, {}},
        UpdateCase{"automatic succeeded", true, PurchaseState::Succeeded, false, {"WillFinalizePurchase t1"}, {"finalize t1"}},
        UpdateCase{"automatic pending", true, PurchaseState::Pending, false, {"PurchaseUpdated Pending gems"}, {}},
        UpdateCase{"automatic failed", true, PurchaseState::Failed, false, {"PurchaseUpdated Failed gems"}, {}},
        UpdateCase{"automatic already finalized", true, PurchaseState::Succeeded, true,
                   {"PurchaseUpdated Succeeded gems"}, {}}),
    TestSupport::NameField{});

struct FinalizeOutcomeCase {
    std::string name;
    bool automatic;
    bool succeeded;
    Events expected;
};

void PrintTo(const FinalizeOutcomeCase& param, std::ostream* out) { *out << param.name; }

class FinalizeOutcomeTest : public PurchaseServiceTest, public ::testing::WithParamInterface<FinalizeOutcomeCase> {};

TEST_P(FinalizeOutcomeTest, ReportsTheStoresAnswer) {
    const auto& param = GetParam();
    service.node->shouldFinalizePurchasesAutomatically = param.automatic;
    InitializeCatalogue();
    auto purchase = service.Cache("gems", "t1");
    // The two answers carry different things: success brings the purchase record, refusal just the
    // product id, which is why the refusal events name gems and not t1.
    if (param.succeeded) {
        // Marked before the callback, as the purchase must arrive finalized; the automatic row
        // then expects PurchaseUpdated and no further WillFinalizePurchase.
        purchase->SetFinalized(true);
        service.OnPurchaseFinalizationSucceeded(purchase);
    } else {
        service.OnPurchaseFinalizationFailed("gems");
    }
    EXPECT_EQ(events.Take(), param.expected);
    // With automatic finalization nobody has heard of the purchase yet, so a refusal also has to
    // produce a failed purchase, made from the product id and therefore without a token. The size
    // is asserted first because back() on an empty vector is undefined.
    if (param.automatic && !param.succeeded) {
        ASSERT_EQ(events.purchases.size(), 1U);
        EXPECT_EQ(events.purchases.back()->FailureReason(), PurchaseFailureReason::ConsumeFailed);
        EXPECT_EQ(events.purchases.back()->Token(), "");
    }
}

// Manual mode raises the finalization event alone. Automatic mode adds the PurchaseUpdated that
// was held back, always after the finalization event.
INSTANTIATE_TEST_SUITE_P(
    Answers, FinalizeOutcomeTest,
    ::testing::Values(FinalizeOutcomeCase{"manual success", false, true, {"PurchaseFinalizationSucceeded Succeeded gems"}},
                      FinalizeOutcomeCase{"manual refusal", false, false, {"PurchaseFinalizationFailed gems"}},
                      FinalizeOutcomeCase{"automatic success", true, true,
                                          {"PurchaseFinalizationSucceeded Succeeded gems", "PurchaseUpdated Succeeded gems"}},
                      FinalizeOutcomeCase{"automatic refusal", true, false,
                                          {"PurchaseFinalizationFailed gems", "PurchaseUpdated Failed gems"}}),
    TestSupport::NameField{});

TEST_F(PurchaseServiceTest, FinalizeByTokenFinalizesOnlyACachedUnfinalizedPurchaseWithProduct) {
    InitializeCatalogue();
    service.Cache("gems", "t1");
    service.Finalize("t1");
    EXPECT_EQ(events.Take(), (Events{"WillFinalizePurchase t1"}));
    EXPECT_EQ(service.storeCalls, (Events{"finalize t1"}));

    service.Cache("gems", "done")->SetFinalized(true);
    service.Cache("ghost", "orphan");
    service.storeCalls.clear();
    // Three ways to be refused: missing has no record, done is already finalized, and orphan
    // belongs to a product outside the catalogue. Each still announces itself before failing, and
    // none reaches the store.
    for (const std::string token : {"missing", "done", "orphan"}) {
        log.Clear();
        service.Finalize(token);
        EXPECT_EQ(events.Take(), (Events{"WillFinalizePurchase " + token, "PurchaseFinalizationFailed " + token}));
        EXPECT_EQ(log.Count(Engine::LogType::Error,
                            "RecordingStoreService::Finalize No finalizable purchases found with token: " + token),
                  1);
    }
    EXPECT_TRUE(service.storeCalls.empty());
    EXPECT_TRUE(service.GetPurchase("done")->Finalized());
}

TEST_F(PurchaseServiceTest, FinalizingAFinalizedPurchaseFailsWithItsToken) {
    InitializeCatalogue();
    auto purchase = service.Cache("gems", "t1");
    purchase->SetFinalized(true);
    // Converted to the interface pointer to pick the overload that takes a record. Its failure
    // event carries the token, unlike a refusal by the store, which carries the product id.
    service.Finalize(std::shared_ptr<IPurchase>(purchase));
    EXPECT_EQ(events.Take(), (Events{"WillFinalizePurchase t1", "PurchaseFinalizationFailed t1"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "RecordingStoreService::Finalize Provided purchase couldn't be finalized. Purchase.Token: t1"),
              1);
    EXPECT_TRUE(purchase->Finalized());
    EXPECT_TRUE(service.storeCalls.empty());
}

// Purchase only announces and asks; the result comes later through OnPurchaseUpdated, so no
// PurchaseUpdated is expected here.
TEST_F(PurchaseServiceTest, PurchaseAnnouncesTheProductBeforeTheStoreCall) {
    InitializeCatalogue();
    service.Purchase("gems");
    EXPECT_EQ(events.Take(), (Events{"WillPurchase gems"}));
    EXPECT_EQ(service.storeCalls, (Events{"purchase gems"}));
}

TEST_F(PurchaseServiceTest, RestoreRaisesWillTwiceThenItsOutcome) {
    // Otherwise the succeeded purchase below would go to finalization and not be reported as
    // PurchaseUpdated.
    service.node->shouldFinalizePurchasesAutomatically = false;
    InitializeCatalogue();
    service.RestorePurchases();
    // RestorePurchases raises the first WillRestorePurchases and this callback the second, yet the
    // store is queried once.
    service.OnRestorePurchasesStarted();
    auto owned = service.Cache("gems", "t1");
    owned->SetRestored(true);
    service.OnPurchaseUpdated(owned);
    service.OnRestorePurchasesSucceeded();
    EXPECT_EQ(events.Take(), (Events{"WillRestorePurchases", "WillRestorePurchases", "PurchaseUpdated Succeeded gems",
                                     "RestorePurchasesSucceeded"}));
    EXPECT_EQ(service.storeCalls, (Events{"queryPurchases"}));

    // No started callback follows this time, so the announcement appears once before the failure.
    service.RestorePurchases(false);
    service.OnRestorePurchasesFailed();
    EXPECT_EQ(events.Take(), (Events{"WillRestorePurchases", "RestorePurchasesFailed"}));
}

TEST_F(PurchaseServiceTest, LookupsOfMissingKeysGiveNullAndLogNothing) {
    InitializeCatalogue();
    // Removes the lines logged while building the catalogue, so any message left comes from the
    // lookups.
    log.Clear();
    EXPECT_EQ(service.GetProduct("nothing"), nullptr);
    EXPECT_EQ(service.GetPurchase("nothing"), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace InAppPurchasesServiceTests
