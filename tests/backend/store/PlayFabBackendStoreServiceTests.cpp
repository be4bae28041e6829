/*
 * Runs PlayFabBackendStoreService against a platform, wallet, data service and PlayFab calls that
 * answer only when the test says so. A purchase passes from the request to the granted item
 * instances, which are stored under a token, then for real money through the platform's
 * finalization, and on to consumption, wallet change, broadcast and callback. Paid tokens awaiting
 * a grant and granted items awaiting delivery are kept in the data service, which outlives the
 * store object, so a second Start within a test plays an app restart. The tests stop the flow at
 * its various stages and check that recovery delivers once and that a waiting caller hears back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "backend/store/PlayFabBackendStoreService.h"
#include "backend/store/StoreTypes.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "support/FakeInAppPurchasesServiceBase.h"
#include "services/purchases/Product.h"
#include "services/purchases/android/IAndroidPurchase.h"

namespace StoreTests {
namespace {

using Halvoran::GameBackend::CatalogItemData;
using Halvoran::GameBackend::ConsumeTypes;
using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::PlayFabBackendStoreService;
using Halvoran::GameBackend::PurchaseItemData;
using Halvoran::GameBackend::RewardData;
using Halvoran::InAppPurchases::IProduct;
using Halvoran::InAppPurchases::IPurchase;
using Halvoran::InAppPurchases::PurchaseFailureReason;
using Halvoran::InAppPurchases::PurchaseState;
namespace Models = ::PlayFab::ClientModels;

// ---- Fakes ----

class KnownProduct final : public Halvoran::InAppPurchases::Product {
public:
    // The two ids differ on purpose of comparison: for gp.gems_2 the second is gp.gp.gems_2, so a
    // request carrying the wrong one of them would not match.
    explicit KnownProduct(const std::string& productId) : Product(productId, "gp." + productId) {}
};

// A store purchase with its signed receipt.
class FakePurchase final : public IPurchase, public Halvoran::InAppPurchases::Android::IAndroidPurchase {
public:
    // Succeeded is the default state, so only the test of a platform failure has to name another.
    FakePurchase(std::shared_ptr<IProduct> product, std::string token, PurchaseState state = PurchaseState::Succeeded)
        : product_(std::move(product)), token_(std::move(token)), state_(state) {}

    // Set by the test through FinalizeSucceeds; Consumed and Finalized both report this one flag.
    bool finalized = false;
    PurchaseFailureReason failure = PurchaseFailureReason::None;

    PurchaseState State() const override { return state_; }
    std::shared_ptr<IProduct> Product() const override { return product_; }
    const std::string& Token() const override { return token_; }
    Halvoran::DateTime Date() const override { return Halvoran::DateTime::MinValue; }
    bool Restored() const override { return false; }
    bool Consumed() const override { return finalized; }
    bool Finalized() const override { return finalized; }
    PurchaseFailureReason FailureReason() const override { return failure; }
    std::string Dump() const override { return token_; }
    const std::string& OriginalJson() const override { return receipt_; }
    const std::string& Signature() const override { return signature_; }
    const std::string& OrderId() const override { return order_; }

private:
    std::shared_ptr<IProduct> product_;
    std::string token_;
    PurchaseState state_;
    // Receipt, signature and order id are the same for every fake purchase, so purchases are told
    // apart by token and product. The signature is expected unchanged in the grant request.
    std::string receipt_ = R"({"purchaseToken": "t"})";
    std::string signature_ = "c2lnbmVk";
    std::string order_ = "GPA.1";
};

// The platform as the test drives it: purchases, finalizations and restores answer when the test says.
class FakeInAppPurchases final : public TestSupport::FakeInAppPurchasesServiceBase {
public:
    // Stays empty when the store refuses a purchase before it reaches the platform, which is how
    // the tests prove such a refusal.
    std::vector<std::string> purchasesAsked;
    std::vector<std::string> finalizationsAsked;
    int restoresAsked = 0;
    int initializationsAsked = 0;
    // Purchases the platform knows, by token (a restore may add some).
    std::map<std::string, std::shared_ptr<FakePurchase>> known;

    void InitializeProducts() override { ++initializationsAsked; }
    // Only records the request. The result arrives later, when the test calls Succeed or raises
    // PurchaseUpdated itself.
    void Purchase(const std::string& productId) override { purchasesAsked.push_back(productId); }
    // Both overloads write the token to the same list, so the tests count finalizations without
    // depending on which form the store uses.
    void Finalize(const std::shared_ptr<IPurchase>& purchase) override { finalizationsAsked.push_back(purchase->Token()); }
    void Finalize(const std::string& token) override { finalizationsAsked.push_back(token); }
    void RestorePurchases() override { ++restoresAsked; }
    void RestorePurchases(bool) override { ++restoresAsked; }
    // Every id is known and each call makes a new object, so products can be matched by id but not
    // by pointer.
    std::shared_ptr<IProduct> GetProduct(const std::string& productId) const override {
        return std::make_shared<KnownProduct>(productId);
    }
    // Null for a token the platform has not heard of. Tests clear the known map to reach this
    // answer, which sends the recovery of a pending token into a restore.
    std::shared_ptr<IPurchase> GetPurchase(const std::string& token) const override {
        const auto found = known.find(token);
        return found == known.end() ? nullptr : found->second;
    }

    // The store's success: the purchase becomes known and is reported.
    std::shared_ptr<FakePurchase> Succeed(const std::string& productId, const std::string& token) {
        auto purchase = std::make_shared<FakePurchase>(GetProduct(productId), token);
        // Entered before the event is raised, so a handler that looks the token up during the
        // event already finds it.
        known[token] = purchase;
        PurchaseUpdated().Invoke(purchase);
        return purchase;
    }
    void FinalizeSucceeds(const std::string& token) {
        // The flag is set before the event, so the store sees a purchase that already reports
        // itself finalized. The token must be known, since at throws otherwise.
        known.at(token)->finalized = true;
        PurchaseFinalizationSucceeded().Invoke(known.at(token));
    }
};

// The local wallet: what the store took locally, and the wallet the reload set.
class FakeCurrency final : public Halvoran::CoreService, public ICurrencyService {
public:
    struct Change {
        std::string code;
        std::int64_t amount;
        std::string source;
        // Memberwise equality lets a test compare the whole list of changes, including its order
        // and length.
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    // Begins as a wallet that is present but has no currencies, which is a different state from no
    // wallet at all.
    std::optional<Wallet> wallet = Wallet{};
    int walletsSet = 0;

    const std::optional<Halvoran::GameBackend::CurrencyConfig>& CurrencyConfig() const override { return config_; }
    const std::optional<Wallet>& VirtualCurrencies() const override { return wallet; }
    void SetVirtualCurrencies(std::optional<Wallet> value) override {
        wallet = std::move(value);
        ++walletsSet;
    }
    std::int64_t SoftCurrency() const override { return GetCurrencyCount("SC"); }
    std::int64_t HardCurrency() const override { return GetCurrencyCount("HC"); }
    Halvoran::Event<const std::string&, std::int64_t>& OnCurrencyChanged() override { return changed_; }
    Halvoran::Event<const std::string&, std::int64_t, std::int64_t, const std::string&>& OnCurrencyChangedDetailed()
        override {
        return detailed_;
    }
    std::int64_t GetCurrencyCount(const std::string& code) const override {
        const auto* entry = GetCurrency(code);
        return entry ? entry->amount : 0;
    }
    const Halvoran::GameBackend::Currency* GetCurrency(const std::string& code) const override {
        // Null covers both a missing wallet and a missing code. The pointer refers into the
        // wallet's own map, so it does not outlast the next SetVirtualCurrencies.
        if (!wallet) return nullptr;
        const auto found = wallet->find(code);
        return found == wallet->end() ? nullptr : &found->second;
    }
    void AddCurrency(const std::string&, std::int64_t, const std::string&) override {}
    void AddCurrencyToLocalState(const std::string& code, std::int64_t amount, const std::string& source) override {
        // The change is noted but the wallet's amounts stay as they were. HardCurrency therefore
        // shows only what a wallet reload has set, which the restart test relies on.
        changes.push_back({code, amount, source});
    }
    // Leaves no trace in changes, so the expected wallet changes list holds only calls made with a
    // code and an amount.
    void AddCurrencyToLocalState(RewardData&, const std::string&) override {}
    void ExchangeHardCurrencyForSoftCurrency(std::int64_t, Halvoran::GameBackend::FailCallback) override {}

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    std::optional<Halvoran::GameBackend::CurrencyConfig> config_;
    Halvoran::Event<const std::string&, std::int64_t> changed_;
    Halvoran::Event<const std::string&, std::int64_t, std::int64_t, const std::string&> detailed_;
};

// A ready backend.
class ReadyBackend final : public ModuleTests::ModuleBackend {
public:
    // Read at every call, so a test can switch the backend off and on in the middle of a purchase.
    bool ready = true;
    bool IsReady() const override { return ready; }
};

// The data service keeps the properties across the module's restarts, and each immediate save
// records the stored lists as they were then.
class RecordingData final : public BackendServiceTests::FlagsDataService {
public:
    // Both vectors grow by one at each immediate save, so the same index in each belongs to the
    // same save. The front shows what was stored first, the back what was stored last.
    std::vector<PlayFabBackendStoreService::PendingDeliveries> savedMaps;
    std::vector<std::vector<std::string>> savedLists;

    // The snapshot is taken before the base class saves. A property changed without an immediate
    // save after it does not show up, so these lists prove that a change was saved at once and not
    // merely held in memory.
    void SaveAllImmediately(Callback callback = {}) override {
        auto& self = static_cast<Halvoran::Data::IDataService&>(*this);
        const auto map = self.GetProperty<PlayFabBackendStoreService::PendingDeliveries>(
            PlayFabBackendStoreService::PendingDeliveriesPropertyKey, PlayFabBackendStoreService::PendingDeliveries(),
            DefaultLocalContainerKey());
        const auto list = self.GetProperty<std::vector<std::string>>(PlayFabBackendStoreService::PendingPurchasesPropertyKey,
                                                                    std::vector<std::string>(), DefaultLocalContainerKey());
        savedMaps.push_back(map->Value());
        savedLists.push_back(list->Value());
        FlagsDataService::SaveAllImmediately(std::move(callback));
    }
};

// PlayFab's client calls, each waiting for the test's answer.
template <typename Request, typename Result>
struct PendingCalls {
    struct Call {
        Request request;
        ::PlayFab::ResultCallback<Result> onSuccess;
        ::PlayFab::ErrorCallback onError;
    };
    std::deque<Call> calls;
    auto Sender() {
        // The sender keeps a pointer to this object, which therefore has to outlive the store. The
        // fixture declares its queues before the store, so they are destroyed after it.
        return [this](Request request, ::PlayFab::ResultCallback<Result> onSuccess, ::PlayFab::ErrorCallback onError) {
            calls.push_back({std::move(request), std::move(onSuccess), std::move(onError)});
        };
    }
    // Hands out the oldest call and removes it before its callback runs. A callback that sends
    // another request thus appends to a queue that no longer holds the answered one.
    Call Take() {
        EXPECT_FALSE(calls.empty());
        Call call = std::move(calls.front());
        calls.pop_front();
        return call;
    }
    void Answer(const Result& result) { Take().onSuccess(result); }
    // The text down is the message the catalogue test expects to get back from a failed load.
    void Fail() { Take().onError(ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::Unknown, "down")); }
};

Models::CatalogItem Item(std::string id, std::map<std::string, std::uint32_t> prices, std::vector<std::string> tags,
                         std::map<std::string, std::uint32_t> bundle, std::string customData = "{}") {
    Models::CatalogItem item;
    item.ItemId = std::move(id);
    // Built from item.ItemId because id has been moved from by now. The result, such as gp.gems_2,
    // is also the product id under which the tests buy the item for real money.
    item.DisplayName = "gp." + item.ItemId;
    item.VirtualCurrencyPrices = std::move(prices);
    item.Tags = std::move(tags);
    item.CustomData = std::move(customData);
    // An item without bundled currencies keeps Bundle unset instead of holding an empty bundle, as
    // recharge and charges do.
    if (!bundle.empty()) item.Bundle.emplace().BundledVirtualCurrencies = std::move(bundle);
    return item;
}

// Without a price the instance costs 0, the shape the real-money tests use; the amount paid must
// then come from the catalogue.
Models::ItemInstance Instance(std::string itemId, std::string instanceId, std::string currency = {},
                              std::uint32_t price = 0) {
    Models::ItemInstance instance;
    instance.ItemId = std::move(itemId);
    instance.ItemInstanceId = std::move(instanceId);
    instance.UnitCurrency = std::move(currency);
    instance.UnitPrice = price;
    return instance;
}

// Gives texts such as "SC 1000, HC 100", in the order of the list, so a test that compares the
// text checks the order too.
std::string RewardsText(const std::vector<RewardData>& rewards) {
    std::string text;
    for (const auto& reward : rewards) text += (text.empty() ? "" : ", ") + reward.name + " " + std::to_string(reward.count);
    return text;
}

// The catalogue the tests buy from.
std::vector<Models::CatalogItem> Catalogue() {
    // Each item stands for one way of delivery. gems_2 and coins_1 have no tags and yield their
    // bundle; recharge carries both consume tags and must go to the server; pass has a bundle of 5
    // HC that must not be what the player gets; charges takes its number from the custom data;
    // consumable goes through PlayFab's own consume call.
    return {
        Item("gems_2", {{"RM", 499}}, {}, {{"HC", 500}}),
        Item("coins_1", {{"HC", 100}}, {}, {{"SC", 1000}}),
        Item("recharge", {{"RM", 199}}, {"server", "playfab"}, {}, R"({"count": 1})"),
        Item("pass", {{"RM", 999}}, {"premiumPass"}, {{"HC", 5}}, R"({"count": 1})"),
        Item("charges", {{"RM", 399}}, {"skillshot"}, {}, R"({"count": 5})"),
        Item("consumable", {{"SC", 50}}, {"playfab"}, {{"HC", 3}}),
    };
}

class PlayFabBackendStoreServiceTest : public ModuleTests::ModuleTest {
public:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendStoreTypes(registry);
        // Subscribed on the backend, not the store, and before the first Start. It therefore lasts
        // across restarts, and broadcasts gathers the deliveries of all runs in a test, which is
        // how a double delivery would show.
        rewardsSeen = ready->RewardsReceived().Subscribe([this](const std::vector<RewardData>& rewards,
                                                               const std::string& source) {
            broadcasts.push_back(source + ": " + RewardsText(rewards));
        });
        // Every test body begins with a store whose products have answered and whose catalogue is
        // loaded.
        Start();
    }
    void TearDown() override {
        if (store) store->Deinitialize();
    }

    // A start of the module: the products answer and the catalogue is loaded.
    void Start(bool productsAnswer = true) {
        // Only the store is replaced. The data service, the platform, the wallet, the recorded
        // calls and the counters carry over, so counts checked after a restart include what
        // happened before it.
        if (store) store->Deinitialize();
        PlayFabBackendStoreService::Environment environment;
        environment.module = {.backendService = ready, .dataService = data};
        environment.inAppPurchases = platform;
        environment.currencyService = currency;
        environment.calls.getCatalogItems = catalogCalls.Sender();
        environment.calls.purchaseItem = purchaseCalls.Sender();
        environment.calls.consumeItem = consumeCalls.Sender();
        environment.calls.validateGooglePlayPurchase = grantCalls.Sender();
        environment.calls.getUserInventory = inventoryCalls.Sender();
        environment.sendFunction = cloud.Sender();
        // Tokens are drawn as 7, 8 and so on. The first purchase with virtual currency in a test
        // is therefore stored under the key 7, and a restart does not begin the numbering again.
        environment.drawToken = [this] { return nextToken++; };
        store = std::make_unique<PlayFabBackendStoreService>(std::move(environment));
        store->Initialize();
        // With false the event is withheld, which leaves the store in the state before the
        // platform's products are there.
        if (productsAnswer) platform->ProductsInitializationSucceeded().Invoke();
        // Called without a callback. The answer below goes to the oldest waiting catalogue
        // request, so no earlier one may be left open when Start is called.
        store->GetStoreCatalog({});
        Models::GetCatalogItemsResult catalogue;
        catalogue.Catalog = Catalogue();
        catalogCalls.Answer(catalogue);
    }

    PlayFabBackendStoreService::PurchaseCallback Into() {
        return [this](bool success, const std::vector<RewardData>* rewards) {
            ++answers;
            // Two negative results look different here: "false null" means no reward list was
            // passed, "false []" means an empty list was. The text holds the last answer only,
            // while answers counts them all.
            outcome = (success ? "true" : "false") + std::string(rewards ? " [" + RewardsText(*rewards) + "]" : " null");
        };
    }
    // A real-money purchase up to the title's grant of the instances.
    void BuyForRealMoney(const std::string& itemId, const std::string& token,
                         std::vector<Models::ItemInstance> granted) {
        // Goes through request, platform success and grant, and stops there. The finalization is
        // still open afterwards, so the caller decides whether it succeeds or fails.
        store->PurchaseItemForRealMoney("gp." + itemId, Into());
        platform->Succeed("gp." + itemId, token);
        Models::ValidateGooglePlayPurchaseResult result;
        result.Success = true;
        result.Items = std::move(granted);
        grantCalls.Answer(result);
    }
    std::size_t BindCalls() const { return cloud.Count(PlayFabBackendStoreService::BindFunction); }

    std::shared_ptr<ReadyBackend> ready = std::make_shared<ReadyBackend>();
    std::shared_ptr<RecordingData> data = std::make_shared<RecordingData>();
    std::shared_ptr<FakeInAppPurchases> platform = std::make_shared<FakeInAppPurchases>();
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    PendingCalls<Models::GetCatalogItemsRequest, Models::GetCatalogItemsResult> catalogCalls;
    PendingCalls<Models::PurchaseItemRequest, Models::PurchaseItemResult> purchaseCalls;
    PendingCalls<Models::ConsumeItemRequest, Models::ConsumeItemResult> consumeCalls;
    PendingCalls<Models::ValidateGooglePlayPurchaseRequest, Models::ValidateGooglePlayPurchaseResult> grantCalls;
    PendingCalls<Models::GetUserInventoryRequest, Models::GetUserInventoryResult> inventoryCalls;
    // Declared after the fakes and queues it was given, and so destroyed before them.
    std::unique_ptr<PlayFabBackendStoreService> store;
    std::uint32_t nextToken = 7;
    std::vector<std::string> broadcasts;
    Halvoran::ScopedSubscription rewardsSeen;
    int answers = 0;
    std::string outcome;
};

// The content comes from the bundle, the price from the currency map and the count from the JSON
// custom data. Recharge is tagged both server and playfab, and server takes precedence.
TEST_F(PlayFabBackendStoreServiceTest, TheCatalogueIsReadFromPlayFabsFieldsAndTheCustomData) {
    ASSERT_EQ(store->CatalogItemsData().size(), Catalogue().size());
    const CatalogItemData* gems = store->GetCatalogItemData("gems_2");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->itemName, "gp.gems_2");
    EXPECT_EQ(gems->content, (std::map<std::string, std::uint32_t>{{"HC", 500}}));
    EXPECT_EQ(gems->virtualCurrencyPrices.at("RM"), 499u);
    EXPECT_EQ(store->GetCatalogItemData("charges")->customData.count, 5);
    EXPECT_EQ(PlayFabBackendStoreService::ConsumeTypeOf(*store->GetCatalogItemData("recharge")), ConsumeTypes::SERVER);
    EXPECT_EQ(store->GetCatalogItemData("missing"), nullptr);
    // A failed load answers the message and keeps the catalogue.
    std::optional<std::string> failure;
    store->GetStoreCatalog([&](bool success, const std::string& text) { failure = success ? "ok" : text; });
    catalogCalls.Fail();
    EXPECT_EQ(failure, "down");
    EXPECT_EQ(store->CatalogItemsData().size(), Catalogue().size());
}

// One purchased item, bought and delivered: what the wallet loses, what is broadcast, the bind
// call, the consume call and the callback.
struct DeliveryCase {
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // and made of characters that gtest accepts there.
    const char* name;
    const char* itemId;
    bool realMoney;
    // The instance's own currency and price (a virtual-currency purchase).
    const char* unitCurrency;
    std::uint32_t unitPrice;
    const char* consume;  // "none", "playfab" or "server"
    // Amounts are negative because the price is taken out, and the source is the item id.
    // Real-money prices are recorded too, under RM.
    std::vector<FakeCurrency::Change> walletChanges;
    const char* broadcast;
    const char* bind;  // the bind call's own keys, or "" when none is sent
    const char* outcome;
};

class StoreDeliveryTest : public PlayFabBackendStoreServiceTest, public ::testing::WithParamInterface<DeliveryCase> {};

// Both kinds of purchase are brought to the point where the item is granted, then the consumption
// is answered if there is one, and from there the same checks hold for all cases.
TEST_P(StoreDeliveryTest, TheItemIsDeliveredOnceAndTheCallerGetsItsRewards) {
    const DeliveryCase& c = GetParam();
    // Stays null unless the store raises its real-money event, so the check near the end also
    // proves that a virtual-currency purchase raises none.
    std::shared_ptr<IPurchase> raised;
    const auto raisedSubscription = store->RealMoneyPurchase().Subscribe([&](const auto& purchase) { raised = purchase; });
    if (c.realMoney) {
        BuyForRealMoney(c.itemId, "rm-token", {Instance(c.itemId, "i1", "RM", 0)});
        ASSERT_EQ(platform->finalizationsAsked, std::vector<std::string>{"rm-token"});
        // Granted and stored before the finalization; the list no longer holds the token.
        ASSERT_FALSE(data->savedMaps.empty());
        // The last save before the finalization already holds the one granted instance under the
        // token, while the list of tokens awaiting a grant is empty. A stop at this point would
        // lose neither.
        EXPECT_EQ(data->savedMaps.back().at("rm-token").size(), 1u);
        EXPECT_TRUE(data->savedLists.back().empty());
        platform->FinalizeSucceeds("rm-token");
    } else {
        store->PurchaseItem(c.itemId, c.unitCurrency, static_cast<int>(c.unitPrice), Into());
        ASSERT_EQ(purchaseCalls.calls.size(), 1u);
        EXPECT_EQ(purchaseCalls.calls.front().request.ItemId, c.itemId);
        Models::PurchaseItemResult result;
        result.Items = {Instance(c.itemId, "i1", c.unitCurrency, c.unitPrice)};
        purchaseCalls.Answer(result);
        ASSERT_FALSE(data->savedMaps.empty());
        // The first save is the one that matters: it must hold the instance before anything is
        // consumed. The key 7 is the first token drawn.
        EXPECT_EQ(data->savedMaps.front().at("7").front().itemInstanceID, "i1") << "stored before the consumption";
    }
    if (std::string(c.consume) == "playfab") {
        ASSERT_EQ(consumeCalls.calls.size(), 1u);
        // One unit of the instance is consumed, and the delivery goes on only with the answer
        // given below.
        EXPECT_EQ(consumeCalls.calls.front().request.ConsumeCount, 1);
        Models::ConsumeItemResult consumed;
        consumed.ItemInstanceId = "i1";
        consumeCalls.Answer(consumed);
    } else if (std::string(c.consume) == "server") {
        ASSERT_EQ(cloud.Count(PlayFabBackendStoreService::ConsumeViaServerFunction), 1u);
        // Looks for fragments of the parameter text, so the order of the keys and any further keys
        // do not matter. The call must name both the instance and the catalogue item.
        EXPECT_NE(cloud.Parameter(0).find(R"("itemInstanceId":"i1")"), std::string::npos) << cloud.Parameter(0);
        EXPECT_NE(cloud.Parameter(0).find(R"("itemName":"recharge")"), std::string::npos) << cloud.Parameter(0);
        // Recharge has no bundle, so the expected 100 HC can come only from this answer.
        cloud.AnswerPayload(0, R"({"Rewards": [{"rewardType": "Currency", "name": "HC", "count": 100}], "UserData": null})");
    } else {
        EXPECT_TRUE(consumeCalls.calls.empty());
        EXPECT_EQ(cloud.Count(PlayFabBackendStoreService::ConsumeViaServerFunction), 0u);
    }
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(currency->changes, c.walletChanges);
    // The whole list is compared, so a second broadcast of the same rewards would fail the test.
    EXPECT_EQ(broadcasts, std::vector<std::string>{c.broadcast});
    if (std::string(c.bind).empty()) {
        EXPECT_EQ(BindCalls(), 0u);
    } else {
        ASSERT_EQ(BindCalls(), 1u);
        // The bind call is expected to be the last cloud call, and only the fragment given in the
        // case is compared.
        EXPECT_NE(cloud.calls.back().parameter.find(c.bind), std::string::npos) << cloud.calls.back().parameter;
    }
    EXPECT_EQ(raised != nullptr, c.realMoney);
    // Nothing may remain stored or open, otherwise the next start would take up an item that has
    // already been delivered.
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
    EXPECT_FALSE(store->HasPendingPurchases());
    EXPECT_FALSE(store->IsPurchaseInProgress());
}

// In the gem pack case the granted instance has price 0, so both the -499 in the wallet and the
// 499 in the bind call must come from the catalogue. The pass yields one premiumPass and not its 5
// HC, and the charges yield 5 from their custom data. Consumption through the server expects no
// bind call, whereas the one through PlayFab does.
INSTANTIATE_TEST_SUITE_P(
    Items, StoreDeliveryTest,
    ::testing::Values(
        DeliveryCase{"GemPackForRealMoney", "gems_2", true, "", 0, "none", {{"RM", -499, "gems_2"}}, "store: HC 500",
                     R"("currency":"RM","amount":499,"rewardName":"HC","rewardCount":500)", "true [HC 500]"},
        DeliveryCase{"CoinBundleForGems", "coins_1", false, "HC", 100, "none", {{"HC", -100, "coins_1"}},
                     "store: SC 1000", R"("currency":"HC","amount":100,"rewardName":"SC","rewardCount":1000)",
                     "true [SC 1000]"},
        DeliveryCase{"ServerAndPlayFabTagsConsumeThroughTheServer", "recharge", true, "", 0, "server",
                     {{"RM", -199, "recharge"}}, "store: HC 100", "", "true [HC 100]"},
        DeliveryCase{"PremiumPassWhateverItsContent", "pass", true, "", 0, "none", {{"RM", -999, "pass"}},
                     "store: premiumPass 1", R"("rewardName":"premiumPass","rewardCount":1)",
                     "true [premiumPass 1]"},
        DeliveryCase{"SkillshotCharges", "charges", true, "", 0, "none", {{"RM", -399, "charges"}}, "store: skillshot 5",
                     R"("rewardName":"skillshot","rewardCount":5)", "true [skillshot 5]"},
        DeliveryCase{"PlayFabConsumption", "consumable", false, "SC", 50, "playfab", {{"SC", -50, "consumable"}},
                     "store: HC 3", R"("currency":"SC","amount":50)", "true [HC 3]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayFabBackendStoreServiceTest, ALocalAndAServerItemEndThePurchaseOnceWithBothRewards) {
    store->PurchaseItem("coins_1", "HC", 100, Into());
    Models::PurchaseItemResult result;
    // The server item is listed first, yet coins_1 is delivered first because it needs no answer
    // from outside.
    result.Items = {Instance("recharge", "srv", "HC", 20), Instance("coins_1", "loc", "HC", 100)};
    purchaseCalls.Answer(result);
    // The local item first; the purchase waits for the server.
    EXPECT_EQ(broadcasts, std::vector<std::string>{"store: SC 1000"});
    // One of two items is done, so the caller is not told yet and the purchase still blocks
    // others.
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(store->IsPurchaseInProgress());
    // The stored entry has shrunk from two instances to one. The delivered item is taken out at
    // once, so a restart now would not deliver it again.
    ASSERT_EQ(store->PendingDeliveryMap().at("7").size(), 1u);
    // Searched for by name because other cloud calls, such as the bind call for the coins, may
    // stand before it.
    std::size_t serverCall = 0;
    while (serverCall < cloud.calls.size() &&
           cloud.calls[serverCall].functionName != PlayFabBackendStoreService::ConsumeViaServerFunction)
        ++serverCall;
    cloud.AnswerPayload(serverCall, R"({"Rewards": [{"name": "HC", "count": 100}]})");
    EXPECT_EQ(answers, 1);
    // The rewards follow the order of delivery, not the order of the instances in the purchase
    // result.
    EXPECT_EQ(outcome, "true [SC 1000, HC 100]");
    EXPECT_EQ(broadcasts, (std::vector<std::string>{"store: SC 1000", "store: HC 100"}));
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
}

TEST_F(PlayFabBackendStoreServiceTest, AServerConsumptionFailingThreeTimesStaysForTheNextStart) {
    store->PurchaseItem("recharge", "HC", 20, Into());
    Models::PurchaseItemResult result;
    result.Items = {Instance("recharge", "srv", "HC", 20)};
    purchaseCalls.Answer(result);
    // Each failure makes the store send the next attempt straight away: one call before the first
    // failure, two before the second, three before the third, and no fourth after it.
    for (std::size_t attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(cloud.calls.size(), attempt + 1);
        cloud.Fail(attempt, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::Unknown, "down"));
    }
    EXPECT_EQ(cloud.calls.size(), 3u) << "three attempts in all";
    EXPECT_EQ(log.Count("BackendStoreService ConsumeV ia PF errorCallback"), 3);
    EXPECT_TRUE(log.Contains("BackendStoreService Consume Via PF FATAL ERROR SHOW POPUP"));
    // An empty list and not null: the purchase itself went through, only its delivery is still
    // open.
    EXPECT_EQ(outcome, "false []");
    EXPECT_TRUE(store->HasNotFinalizedPurchases());
    // The next start delivers it without a restore: the platform does not know the token.
    Start();
    // The instance is taken from the stored deliveries under its drawn token 7, so nothing has to
    // be bought again.
    store->ConsumeNotFinalizedPurchase(Into());
    EXPECT_EQ(platform->restoresAsked, 0);
    cloud.AnswerLast(R"({"Rewards": []})");
    ASSERT_EQ(inventoryCalls.calls.size(), 1u) << "a start-up delivery reloads the wallet";
    Models::GetUserInventoryResult inventory;
    // The amounts are whatever the server reports, not the old wallet plus rewards. The callback
    // is checked only after this answer has been given.
    inventory.VirtualCurrency = {{"HC", 42}, {"SC", 7}};
    inventoryCalls.Answer(inventory);
    EXPECT_EQ(outcome, "true []");
    EXPECT_EQ(currency->HardCurrency(), 42);
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
}

TEST_F(PlayFabBackendStoreServiceTest, AFailedServerEnvelopeIsNotRetriedAndKeepsTheItem) {
    store->PurchaseItem("recharge", "HC", 20, Into());
    Models::PurchaseItemResult result;
    result.Items = {Instance("recharge", "srv", "HC", 20)};
    purchaseCalls.Answer(result);
    // The call itself arrived and the function reported a failure. Unlike a transport error this
    // is final for this run: one call, no second attempt, and the instance stays stored for a
    // later start.
    cloud.Answer(0, ModuleTests::FailedEnvelope("used"));
    EXPECT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(outcome, "false []");
    EXPECT_TRUE(log.Contains("BackendStoreService Consume via PF FATAL ERROR SHOW POPUP ProcessFunctionFailResponse: "));
    EXPECT_TRUE(store->HasNotFinalizedPurchases());
}

TEST_F(PlayFabBackendStoreServiceTest, OnePurchaseAtATimeAndNoneBeforeTheProducts) {
    // Left unanswered on purpose, so it occupies the store while the next two purchases are tried.
    store->PurchaseItem("coins_1", "HC", 100, Into());
    std::optional<std::string> second;
    // Refused at once through its own callback with no reward list; the first purchase's callback
    // is not touched.
    store->PurchaseItem("coins_1", "HC", 100, [&](bool success, const auto* rewards) {
        second = std::string(success ? "true" : "false") + (rewards ? " rewards" : " null");
    });
    EXPECT_EQ(second, "false null");
    EXPECT_TRUE(log.Contains("BackendStoreService Other purchase in progress"));
    // Cleared so that the next check cannot pass on the answer of the previous attempt.
    second.reset();
    // The block holds across both kinds of purchase: a virtual-currency purchase in progress keeps
    // a real-money one from ever reaching the platform.
    store->PurchaseItemForRealMoney("gp.gems_2", [&](bool success, const auto*) { second = success ? "true" : "false"; });
    EXPECT_EQ(second, "false");
    EXPECT_TRUE(platform->purchasesAsked.empty());
    // A PlayFab refusal ends the purchase, nothing stored.
    purchaseCalls.Fail();
    EXPECT_EQ(outcome, "false null");
    EXPECT_FALSE(store->HasNotFinalizedPurchases());

    // A restart whose products never answer. Recovery and a new real-money purchase are both
    // turned away through their callbacks, and the platform is not asked for anything.
    Start(false);
    std::optional<std::string> early;
    store->ConsumePendingPurchase([&](bool success, const auto* rewards) {
        early = std::string(success ? "true" : "false") + (rewards ? " rewards" : " null");
    });
    EXPECT_EQ(early, "false null");
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    EXPECT_EQ(outcome, "false null");
    EXPECT_TRUE(platform->purchasesAsked.empty());
}

TEST_F(PlayFabBackendStoreServiceTest, APlatformFailureEndsThePurchaseAndOtherReportsAreNotTaken) {
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    // A restored purchase of another product is not this purchase's answer: it waits for the
    // next recovery.
    platform->Succeed("gp.pass", "restored");
    EXPECT_TRUE(grantCalls.calls.empty());
    // Not granted now, but its token is already saved, so the payment is not forgotten.
    EXPECT_EQ(data->savedLists.back(), std::vector<std::string>{"restored"});
    auto failed = std::make_shared<FakePurchase>(platform->GetProduct("gp.gems_2"), "", PurchaseState::Failed);
    failed->failure = PurchaseFailureReason::UserCancelled;
    // Raised directly instead of through Succeed, since a failed purchase must not become known to
    // the platform. It matches the purchase in progress by product and so ends it.
    platform->PurchaseUpdated().Invoke(failed);
    EXPECT_EQ(outcome, "false null");
    EXPECT_TRUE(log.Contains("BackendStoreService OnPurchase Failed FailureReason: UserCancelled"));
    EXPECT_FALSE(store->IsPurchaseInProgress());
}

TEST_F(PlayFabBackendStoreServiceTest, ThePaidTokenIsSavedAtOnceAndWaitsWhenTheBackendIsNotReady) {
    ready->ready = false;
    // Paying is possible with the backend away; only the grant needs it. The token is therefore
    // stored, the caller gets false, and the store is free again with the payment still pending.
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    platform->Succeed("gp.gems_2", "paid");
    ASSERT_FALSE(data->savedLists.empty());
    EXPECT_EQ(data->savedLists.back(), std::vector<std::string>{"paid"}) << "saved at once";
    EXPECT_TRUE(grantCalls.calls.empty());
    EXPECT_EQ(answers, 1) << "the caller is told, not left waiting";
    EXPECT_EQ(outcome, "false null");
    EXPECT_FALSE(store->IsPurchaseInProgress());
    EXPECT_TRUE(store->HasPendingPurchases());

    // The next start grants it: the platform knows the purchase.
    ready->ready = true;
    Start();
    // The platform kept the purchase in its known map, so the grant goes out directly with no
    // restore in between.
    store->ConsumePendingPurchase(Into());
    ASSERT_EQ(grantCalls.calls.size(), 1u);
    EXPECT_EQ(grantCalls.calls.front().request.PurchaseToken, "paid");
    // The grant must carry the store's id for the product, which KnownProduct makes different from
    // the product id, along with the token and the signature of the receipt.
    EXPECT_EQ(grantCalls.calls.front().request.ProductId, platform->GetProduct("gp.gems_2")->StoreId());
    EXPECT_EQ(grantCalls.calls.front().request.Signature, "c2lnbmVk");
    Models::ValidateGooglePlayPurchaseResult result;
    result.Success = true;
    result.Items = {Instance("gems_2", "i1", "RM", 0)};
    grantCalls.Answer(result);
    platform->FinalizeSucceeds("paid");
    ASSERT_EQ(inventoryCalls.calls.size(), 1u);
    // The recovery's caller is answered only after finalization and this wallet reload, and the
    // reload may well be empty.
    inventoryCalls.Answer({});
    EXPECT_EQ(outcome, "true [HC 500]");
    EXPECT_FALSE(store->HasPendingPurchases());
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
}

// A payment that settles after its run ended, or whose token a crash lost, is reported by a
// restore with nobody asking: it is granted and finalized once all the same.
TEST_F(PlayFabBackendStoreServiceTest, APaidPurchaseNobodyAskedForIsGrantedOnce) {
    // No purchase was requested, so no callback is waiting. A succeeded purchase is nevertheless
    // granted as soon as it is reported.
    platform->Succeed("gp.gems_2", "settled");
    ASSERT_EQ(grantCalls.calls.size(), 1u);
    EXPECT_EQ(grantCalls.calls.front().request.PurchaseToken, "settled");
    // Reported again while its grant is out: nothing more.
    platform->PurchaseUpdated().Invoke(platform->known.at("settled"));
    EXPECT_EQ(grantCalls.calls.size(), 1u);
    Models::ValidateGooglePlayPurchaseResult result;
    result.Success = true;
    result.Items = {Instance("gems_2", "i1", "RM", 0)};
    grantCalls.Answer(result);
    platform->FinalizeSucceeds("settled");
    EXPECT_EQ(broadcasts, std::vector<std::string>{"store: HC 500"});
    // Nobody asked, so nobody is called back; the rewards reach the game through the broadcast
    // alone.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(store->IsPurchaseInProgress());
    EXPECT_FALSE(store->HasPendingPurchases());
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
    EXPECT_EQ(platform->finalizationsAsked.size(), 1u);
}

TEST_F(PlayFabBackendStoreServiceTest, AThirdFailedFinalizationKeepsThePaidPurchaseForRecovery) {
    BuyForRealMoney("gems_2", "t3", {Instance("gems_2", "i1", "RM", 0)});
    // The grant already asked for the first finalization. The first and second failures each ask
    // again, the third gives up, which makes three requests in all.
    for (int attempt = 0; attempt < 3; ++attempt) platform->PurchaseFinalizationFailed().Invoke("gp.gems_2");
    EXPECT_EQ(platform->finalizationsAsked.size(), 3u);
    EXPECT_EQ(outcome, "false null");
    // Nothing is handed out before the platform confirms the finalization, so giving up here has
    // delivered nothing that recovery could repeat.
    EXPECT_TRUE(broadcasts.empty());
    EXPECT_EQ(store->PendingDeliveryMap().count("t3"), 1u) << "paid and granted: kept";
    EXPECT_EQ(data->savedMaps.back().count("t3"), 1u);

    Start();
    store->ConsumeNotFinalizedPurchase(Into());
    // In contrast to the drawn token of a virtual-currency purchase, this token is a platform
    // purchase. Recovery first asks for a restore and finalizes only after its answer, the fourth
    // request in total.
    EXPECT_EQ(platform->restoresAsked, 1);
    platform->RestorePurchasesSucceeded().Invoke();
    ASSERT_EQ(platform->finalizationsAsked.size(), 4u);
    platform->FinalizeSucceeds("t3");
    inventoryCalls.Answer({});
    EXPECT_EQ(outcome, "true [HC 500]");
    EXPECT_EQ(broadcasts, std::vector<std::string>{"store: HC 500"});
    EXPECT_FALSE(store->HasNotFinalizedPurchases());
}

TEST_F(PlayFabBackendStoreServiceTest, ARestoreFindingAPendingTokenGoesOnToTheGrant) {
    ready->ready = false;
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    platform->Succeed("gp.gems_2", "lost");
    ready->ready = true;
    // The next start's platform does not know it until it restores.
    auto purchase = platform->known.at("lost");
    platform->known.clear();
    Start();
    store->ConsumePendingPurchase(Into());
    EXPECT_TRUE(log.Contains("TRYING TO RESTORE"));
    // Put back before the event, because the store looks the token up again while handling the
    // restore's success.
    platform->known["lost"] = purchase;
    platform->RestorePurchasesSucceeded().Invoke();
    // The restore's answer alone leads on to the grant; the test does not have to ask for recovery
    // a second time.
    ASSERT_EQ(grantCalls.calls.size(), 1u);
    Models::ValidateGooglePlayPurchaseResult result;
    result.Success = true;
    result.Items = {Instance("gems_2", "i1", "RM", 0)};
    grantCalls.Answer(result);
    platform->FinalizeSucceeds("lost");
    inventoryCalls.Answer({});
    EXPECT_EQ(outcome, "true [HC 500]");
    EXPECT_FALSE(store->HasPendingPurchases());
}

// A restore asked for at start-up (the products' own) may answer after the recovery asked for
// its own: the purchase is granted and finalized once.
TEST_F(PlayFabBackendStoreServiceTest, ASecondRestoreAnswerDoesNotGrantThePurchaseAgain) {
    ready->ready = false;
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    platform->Succeed("gp.gems_2", "lost");
    ready->ready = true;
    auto purchase = platform->known.at("lost");
    platform->known.clear();
    Start();
    store->ConsumePendingPurchase(Into());
    platform->known["lost"] = purchase;
    platform->RestorePurchasesSucceeded().Invoke();
    // The second answer arrives while the grant is still out. The token is the same and pending,
    // yet no further grant may be sent.
    platform->RestorePurchasesSucceeded().Invoke();
    ASSERT_EQ(grantCalls.calls.size(), 1u);
    Models::ValidateGooglePlayPurchaseResult result;
    result.Success = true;
    result.Items = {Instance("gems_2", "i1", "RM", 0)};
    grantCalls.Answer(result);
    // A third answer, now after the grant and before the finalization has succeeded. It must not
    // ask for another finalization, so the count stays at one.
    platform->RestorePurchasesSucceeded().Invoke();
    EXPECT_EQ(platform->finalizationsAsked.size(), 1u);
    platform->FinalizeSucceeds("lost");
    inventoryCalls.Answer({});
    EXPECT_EQ(outcome, "true [HC 500]");
    // One broadcast after three restore answers: the player is rewarded once.
    EXPECT_EQ(broadcasts, std::vector<std::string>{"store: HC 500"});
}

// Every way a recovery can end calls its caller back.
struct RecoveryEnd {
    const char* name;
    // Receives the fixture as its base class. The lambdas stand outside that class, so they can
    // reach the store and the fakes only because the fixture's members are public.
    std::function<void(PlayFabBackendStoreServiceTest&)> end;
};

class StoreRecoveryEndTest : public PlayFabBackendStoreServiceTest, public ::testing::WithParamInterface<RecoveryEnd> {};

TEST_P(StoreRecoveryEndTest, TheRecoveryCallsBack) {
    // Leaves one paid token stored without a grant, the starting point shared by all the endings.
    ready->ready = false;
    store->PurchaseItemForRealMoney("gp.gems_2", Into());
    platform->Succeed("gp.gems_2", "tok");
    ready->ready = true;
    // The interrupted purchase has already called back once. Resetting the count makes the check
    // below measure the recovery alone.
    answers = 0;
    // An unknown token forces the recovery through a restore, so each ending begins with the
    // restore's answer.
    platform->known.clear();
    Start();
    store->ConsumePendingPurchase(Into());
    GetParam().end(*this);
    EXPECT_EQ(answers, 1);
    // Here outcome already read "false null" from the interrupted purchase, so it is the count of
    // one that proves the recovery answered.
    EXPECT_EQ(outcome, "false null");
    EXPECT_FALSE(store->IsPurchaseInProgress());
}

// The endings follow the recovery step by step: the restore fails, it succeeds without the token,
// the grant call fails, and the grant is answered with a refusal.
INSTANTIATE_TEST_SUITE_P(
    Ends, StoreRecoveryEndTest,
    ::testing::Values(RecoveryEnd{"RestoreFails", [](PlayFabBackendStoreServiceTest& fixture) { fixture.platform->RestorePurchasesFailed().Invoke(); }},
                      RecoveryEnd{"TokenStillUnknown",
                                  [](PlayFabBackendStoreServiceTest& fixture) {
                                      fixture.platform->RestorePurchasesSucceeded().Invoke();
                                      // A restore that succeeded without bringing the token back
                                      // settles the matter: the token is dropped and not tried at
                                      // every later start.
                                      EXPECT_FALSE(fixture.store->HasPendingPurchases());
                                  }},
                      RecoveryEnd{"GrantNotReached",
                                  [](PlayFabBackendStoreServiceTest& fixture) {
                                      // Makes the token known before the restore is answered, so
                                      // the recovery gets past the lookup and sends the grant call
                                      // that is to fail.
                                      fixture.platform->known["tok"] = std::make_shared<FakePurchase>(
                                          fixture.platform->GetProduct("gp.gems_2"), "tok");
                                      fixture.platform->RestorePurchasesSucceeded().Invoke();
                                      fixture.grantCalls.Fail();
                                      // A grant call that got no answer says nothing about the
                                      // payment, so the token is kept.
                                      EXPECT_TRUE(fixture.store->HasPendingPurchases()) << "asked again next time";
                                  }},
                      RecoveryEnd{"GrantRefused",
                                  [](PlayFabBackendStoreServiceTest& fixture) {
                                      fixture.platform->known["tok"] = std::make_shared<FakePurchase>(
                                          fixture.platform->GetProduct("gp.gems_2"), "tok");
                                      fixture.platform->RestorePurchasesSucceeded().Invoke();
                                      Models::ValidateGooglePlayPurchaseResult refused;
                                      // Only the reason is filled in and no instances are granted.
                                      // This is an answer from the title, unlike the failed call
                                      // above, but it ends in the same callback.
                                      refused.Reason = "forged";
                                      fixture.grantCalls.Answer(refused);
                                  }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace StoreTests
