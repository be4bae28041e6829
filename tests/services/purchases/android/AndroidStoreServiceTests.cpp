#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "platform/engine/PlayerLoop.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/PurchasesTypes.h"
#include "services/purchases/android/AndroidInAppPurchasesNativeProxy.h"
#include "services/purchases/android/AndroidInAppPurchasesService.h"
#include "services/purchases/android/google/GoogleFailedPurchase.h"
#include "services/purchases/android/google/GooglePlayPurchasesTypes.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"
#include "services/purchases/android/google/GoogleInAppPurchasesNativeProxy.h"
#include "services/purchases/android/google/GoogleProduct.h"
#include "services/purchases/android/google/GooglePurchase.h"

namespace AndroidStoreServiceTests {


using namespace Halvoran::InAppPurchases;
using namespace Halvoran::InAppPurchases::Android;
using namespace Halvoran::InAppPurchases::Android::Google;
using Halvoran::Utility::ThreadUtility;
using Plugin = ::Android::Plugins::BillingPlugin;

// The Android layer on its own: a bridge without acknowledgement over the same plug-in, and the
// Google Play records.
class PlainProxy : public AndroidInAppPurchasesNativeProxy {
public:
    // The service owns the proxy and the proxy is given a weak pointer back, so the two do not
    // keep each other alive. Passing the Google class and listener names connects the plain bridge
    // to the same Java side as the Google one.
    explicit PlainProxy(std::weak_ptr<IAndroidInAppPurchasesService> service)
        : AndroidInAppPurchasesNativeProxy(std::move(service), GoogleInAppPurchasesNativeProxy::JavaServiceClassName,
                                           GoogleInAppPurchasesNativeProxy::JavaListenerInterfaceName) {}
    std::string ClassName() const override { return "PlainProxy"; }
};

// Overrides what the Android layer leaves to a store, using the Google records but no
// acknowledging bridge. It must be owned by a shared_ptr, because Initialize calls
// shared_from_this.
class PlainAndroidService : public AndroidInAppPurchasesService {
public:
    PlainAndroidService() : AndroidInAppPurchasesService("PlainAndroidService") {}

    void Initialize() override {
        InAppPurchasesService::Initialize();
        // shared_from_this yields a pointer to a base type, so it is cast down to this class and
        // then up to the interface the proxy expects. The proxy has to be stored before success is
        // reported, as handlers of that event may already use NativeProxy.
        proxy = std::make_shared<PlainProxy>(std::static_pointer_cast<IAndroidInAppPurchasesService>(
            std::static_pointer_cast<PlainAndroidService>(shared_from_this())));
        proxy->Initialize();
        // Success is reported without waiting for the plug-in's own answer to its start.
        OnInitializationSucceeded();
    }
    // Undoes Initialize in reverse: the bridge is shut down before the base service. It needs a
    // preceding Initialize, since proxy is null until then.
    void Deinitialize() override {
        proxy->Deinitialize();
        proxy.reset();
        InAppPurchasesService::Deinitialize();
    }
    bool TestMode() const override { return false; }
    std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const override { return node; }
    // Null before Initialize and again after Deinitialize.
    std::shared_ptr<AndroidInAppPurchasesNativeProxy> NativeProxy() const override { return proxy; }
    std::shared_ptr<Product> CreateProduct(const std::string& id, const std::string& storeId, ProductType type) override {
        return std::make_shared<GoogleProduct>(id, storeId, type);
    }
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreatePurchase(const std::string& id) override {
        return std::make_shared<GooglePurchase>(*this, id);
    }
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreatePurchase(const ProductIdAndToken& idAndToken) override {
        return std::make_shared<GooglePurchase>(*this, idAndToken);
    }
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreateFailedPurchase(const std::string& id, PurchaseFailureReason reason) override {
        return std::make_shared<GoogleFailedPurchase>(*this, id, reason);
    }
    // Builds the record from the Java object the plug-in sends, unlike the factories above, which
    // start from ids the service already knows.
    std::shared_ptr<AndroidPurchase> CreateAndroidPurchase(const ::Android::JavaObject& javaPurchase) override {
        return std::make_shared<GooglePurchase>(*this, javaPurchase);
    }

    // Created with the service, so the fixture can change flags and products before Initialize.
    std::shared_ptr<GooglePlayStoreConfigNode> node = std::make_shared<GooglePlayStoreConfigNode>();
    std::shared_ptr<PlainProxy> proxy;
};

// The framework started with its frame host (the layer finalizes a frame later through it).
class AndroidStoreServiceTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        ::Engine::PlayerLoop::Reset();
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterEngineTypes(global);
        RegisterPurchasesTypes(global);
        // Declares the test's thread to be the main one; Answer later runs the queued callbacks on
        // it.
        ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        // This catalogue has just the pass and is for the test that reads the node from the
        // configuration. The plain service ignores it and uses its own node, which gets three
        // products below.
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false},
                 "iapsAndroidGooglePlayStore": {"shouldFinalizePurchasesAutomatically": false,
                     "enableAutomaticPurchaseRestoration": false,
                     "products": [{"productId": "bowling_premium_pass", "storeProductId": "gp.pass",
                                   "productType": "NonConsumable"}]}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Empty means that no result has arrived yet. The loop runs at most eight frames and stops
        // at the first result; the assertion rejects both a reported failure and no result at all.
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        for (int i = 0; i < 8 && !started; ++i) ::Engine::PlayerLoop::RunFrames(1);
        ASSERT_EQ(started, true);

        // Installed before service->Initialize, which starts the bridge that talks to it. The
        // framework above can start without it, since no store service is registered there.
        plugin = Plugin::Install();
        plugin->AddProduct({"gp.gems_1", "€0.99", 0.99, "EUR", Plugin::ProductKind::InApp});
        plugin->AddProduct({"gp.pass", "€9.99", 9.99, "EUR", Plugin::ProductKind::InApp});
        plugin->AddProduct({"gp.vip", "€4.99", 4.99, "EUR", Plugin::ProductKind::Subscription});
        // With both switched off, finalizations and restores happen just when a test asks for
        // them, so the call counts are its own.
        service->node->shouldFinalizePurchasesAutomatically = false;
        service->node->enableAutomaticPurchaseRestoration = false;
        service->node->products = {{"bowling_gems_1", "gp.gems_1", ProductType::Consumable},
                                   {"bowling_premium_pass", "gp.pass", ProductType::NonConsumable},
                                   {"vip", "gp.vip", ProductType::Subscription}};
        // Subscribed before Initialize so that no early event is missed.
        service->PurchaseUpdated().Add([this](const std::shared_ptr<IPurchase>& purchase) { updates.push_back(purchase); });
        service->PurchaseFinalizationSucceeded().Add(
            [this](const std::shared_ptr<IPurchase>& purchase) { finalized.push_back(purchase); });
        service->Initialize();
        Answer();
    }
    // The service stops first and its last answers are drained while the plug-in is still
    // installed. The framework follows, and the scope goes before the loop is reset.
    void TearDown() override {
        if (service->IsInitialized()) service->Deinitialize();
        Answer();
        Plugin::Uninstall();
        if (Core::IsInitialized()) Core::Deinitialize();
        ::Engine::PlayerLoop::RunFrames(1);
        scope_.reset();
        ::Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    // Waits for the plug-in, then runs the answers it queued. A callback may ask the store for
    // more, so one round is not enough; six is a fixed limit, and a longer chain would be left
    // unfinished. The assertion ends just this helper, not the test that called it.
    void Answer() {
        for (int round = 0; round < 6; ++round) {
            ASSERT_TRUE(plugin->WaitUntilIdle());
            ThreadUtility::InvokeAwaitingCallbacks();
        }
    }
    // Returns the last update raised for this purchase, or null if there was none. Older entries
    // are cleared first, so an earlier purchase is never returned by mistake.
    std::shared_ptr<IPurchase> Buy(const std::string& productId) {
        updates.clear();
        service->Purchase(productId);
        Answer();
        return updates.empty() ? nullptr : updates.back();
    }
    std::vector<std::string> Methods() const { return plugin->CalledMethods(); }
    std::size_t CountOf(const std::string& method) const {
        // The local copy matters: Methods returns by value, so taking begin and end from two calls
        // would give iterators into different vectors. Counts cover everything since the plug-in
        // was installed.
        const auto methods = Methods();
        return static_cast<std::size_t>(std::count(methods.begin(), methods.end(), method));
    }

    // Declared before scope_, which holds a pointer to it, so it outlives the scope.
    InitializationTests::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<PlainAndroidService> service = std::make_shared<PlainAndroidService>();
    std::vector<std::shared_ptr<IPurchase>> updates;
    std::vector<std::shared_ptr<IPurchase>> finalized;
};

// Finalize on a non-consumable returns with the purchase still open, and the event follows when
// frames run. The test calls no Answer in between, which shows that no store round trip is
// involved.
TEST_F(AndroidStoreServiceTest, NonConsumableIsFinalizedOneFrameLaterWithoutAStoreCall) {
    service->InitializeProducts();
    Answer();
    const auto pass = Buy("bowling_premium_pass");
    ASSERT_NE(pass, nullptr);
    service->Finalize(pass);
    EXPECT_FALSE(pass->Finalized());
    EXPECT_TRUE(finalized.empty());
    ::Engine::PlayerLoop::RunFrames(2);
    ASSERT_EQ(finalized.size(), 1U);
    EXPECT_EQ(finalized[0], pass);
    EXPECT_TRUE(pass->Finalized());
    // The sum is zero just when neither method was called.
    EXPECT_EQ(CountOf("consume") + CountOf("acknowledge"), 0U);

    // A consumable is consumed at the store.
    const auto gems = Buy("bowling_gems_1");
    service->Finalize(gems);
    Answer();
    EXPECT_TRUE(gems->Finalized());
    EXPECT_EQ(CountOf("consume"), 1U);
}

// ConsumeAll goes by what is cached and open, not by what Finalize would do for the product type.
// The pass, which Finalize completes without the store, is consumed here as well: gems and pass
// make two calls, vip none.
TEST_F(AndroidStoreServiceTest, ConsumeAllConsumesEveryOpenPurchaseButSubscriptions) {
    service->InitializeProducts();
    Answer();
    service->ConsumeAll();
    EXPECT_EQ(CountOf("consume"), 0U);  // nothing cached

    const auto gems = Buy("bowling_gems_1");
    const auto pass = Buy("bowling_premium_pass");
    const auto vip = Buy("vip");
    ASSERT_NE(vip, nullptr);
    service->ConsumeAll();
    Answer();
    EXPECT_EQ(CountOf("consume"), 2U);
    EXPECT_TRUE(gems->Finalized());
    EXPECT_TRUE(pass->Finalized());
    EXPECT_FALSE(vip->Finalized());

    // Only finalized purchases and the subscription left: nothing more is consumed.
    service->ConsumeAll();
    Answer();
    // The count is cumulative, so 2 again means that the third ConsumeAll added nothing.
    EXPECT_EQ(CountOf("consume"), 2U);
}

TEST_F(AndroidStoreServiceTest, SubscriptionOnlyCatalogueQueriesWithAnEmptyOneTimeList) {
    // Replaced after the service was initialized but before InitializeProducts, which is when the
    // catalogue is read.
    service->node->products = {{"vip", "gp.vip", ProductType::Subscription}};
    service->InitializeProducts();
    Answer();
    const auto calls = plugin->Calls();
    const auto query = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.Method == "queryInventory"; });
    ASSERT_NE(query, calls.end());
    // The first argument lists one-time products and the second subscriptions. An empty group is
    // still sent, as "[]", so the positions stay fixed.
    EXPECT_EQ(query->Arguments, (std::vector<std::string>{"[]", "[gp.vip]"}));
    EXPECT_EQ(service->GetProduct("vip")->Type(), ProductType::Subscription);
    EXPECT_TRUE(service->GetProduct("vip")->Initialized());
}

TEST_F(AndroidStoreServiceTest, GooglePlayServiceReadsItsNodeFromTheConfiguration) {
    // Never initialized: reading the node needs just the configuration that SetUp shipped. One
    // product instead of three shows that it is not the plain service's node.
    auto google = std::make_shared<GoogleInAppPurchasesService>();
    const auto node = google->AndroidConfigNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<GooglePlayStoreConfigNode>(node) != nullptr, true);
    EXPECT_FALSE(node->enableAutomaticPurchaseRestoration);
    EXPECT_FALSE(node->shouldFinalizePurchasesAutomatically);
    ASSERT_EQ(node->products.size(), 1U);
    EXPECT_EQ(node->products[0].productType, ProductType::NonConsumable);
    // Compares pointers: both accessors must return the same node object, not two equal ones.
    EXPECT_EQ(google->ConfigNode(), node);
    EXPECT_FALSE(google->TestMode());
}

// The framework finds the Google Play service by its interface and starts it with the plug-in.
class GooglePlayServiceStartTest : public InitializationTests::ConfiguredTest {
protected:
    // The framework stops before the plug-in is uninstalled, because the service it started still
    // talks to that plug-in.
    void TearDown() override {
        if (Core::IsInitialized()) Core::Deinitialize();
        ::Engine::PlayerLoop::RunFrames(1);
        scope_.reset();
        Plugin::Uninstall();
        ::Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }
    InitializationTests::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

TEST_F(GooglePlayServiceStartTest, FrameworkStartsTheGooglePlayServiceAndItsPlugin) {
    ::Engine::PlayerLoop::Reset();
    auto& global = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::Engine::RegisterEngineTypes(global);
    RegisterPurchasesTypes(global);
    ThreadUtility::SetMainThreadId();
    Halvoran::Initialization::RegisterInitializationTypes(registry_);
    registry_.Add<Halvoran::Engine::FrameHostService>();
    // Registered twice on purpose of the check: the start below must succeed and find the service
    // despite the repeat.
    RegisterGooglePlayPurchasesTypes(registry_);
    RegisterGooglePlayPurchasesTypes(registry_);
    // Here the plug-in must be in place before Core::Initialize, since the framework starts the
    // store service itself.
    const auto plugin = Plugin::Install();
    Ship(R"({"diagnostics": {"throwExceptions": false},
             "servicesFacade": {"initializeCoreAutomatically": false}})");
    scope_ = std::make_unique<CoreTestScope>(&registry_);
    std::optional<bool> started;
    Core::Initialize([&started](bool success) { started = success; });
    for (int i = 0; i < 8 && !started; ++i) ::Engine::PlayerLoop::RunFrames(1);
    ASSERT_EQ(started, true);
    const auto service = Core::GetService<IInAppPurchasesService>();
    // The lookup is by interface, so the cast is what proves which class was started.
    ASSERT_NE(std::dynamic_pointer_cast<GoogleInAppPurchasesService>(service), nullptr);
    EXPECT_TRUE(service->IsInitialized());
    // Waits for the calls to reach the plug-in but does not run its answers; just the outgoing
    // side is checked.
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_TRUE(plugin->HasListener());
    const auto methods = plugin->CalledMethods();
    // Compares the first two calls and ignores later ones. The minimum keeps the end iterator
    // valid if fewer were made; the shorter vector then fails the comparison instead of reading
    // past the end. The listener has to be set first, or the answer to "initialize" would have no
    // receiver.
    EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + std::min<std::size_t>(methods.size(), 2)),
              (std::vector<std::string>{"setEngineProxyListener", "initialize"}));
}

}  // namespace AndroidStoreServiceTests
