/*
 * Runs the provider inside a simulated player loop and checks what reaches the AppsFlyer client,
 * the preferences, Firebase, the log and the conversion reporter. The fixture's fields feed the
 * provider through an Environment of callbacks, so a test chooses its conditions by setting fields
 * and then calls Start, which sets the conversion answer, creates the provider, applies the
 * consent and initializes it. Conversion results and the timeout need frames to pass, so those
 * tests call Seconds before they look; framework and purchase events take effect as soon as they
 * are invoked. The client and the loop are static state, reset around each test.
 */
#include "ads/attribution/AppsFlyerProvider.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "platform/attribution/AppsFlyer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "services/purchases/PurchaseTestSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace AppsFlyerProviderTests {

using Attribution::AppsFlyer;
using Attribution::ConversionAnswer;
using Halvoran::InAppPurchases::ProductType;
using Halvoran::InAppPurchases::PurchaseState;
using Tarvosk::Quillora::AppsFlyerProvider;
using Tarvosk::Quillora::ConversionReporter;

// Counts what the provider reports to the conversion reporter.
class CountingReporter : public ConversionReporter {
public:
    // The base gets an Environment with no callbacks set. That is enough here because the two
    // report methods are overridden and touch nothing but the vector.
    CountingReporter() : ConversionReporter(Environment{}) {}
    void IapPurchased(const std::string&) override { reports.push_back("iap"); }
    void SubscriptionPurchased(const std::string&) override { reports.push_back("subscription"); }
    // Kept in call order, so a comparison with the whole vector catches a duplicate report as well
    // as a wrong one.
    std::vector<std::string> reports;
};

// A purchase as the store module hands it on, in the state under test.
class StatePurchase : public Halvoran::InAppPurchases::IPurchase {
public:
    // The product may be null, which is how a purchase of something outside the catalogue is
    // represented.
    StatePurchase(PurchaseState state, std::shared_ptr<Halvoran::InAppPurchases::IProduct> product)
        : state_(state), product_(std::move(product)) {}
    PurchaseState State() const override { return state_; }
    std::shared_ptr<Halvoran::InAppPurchases::IProduct> Product() const override { return product_; }
    const std::string& Token() const override { return token_; }
    Halvoran::DateTime Date() const override { return Halvoran::DateTime::MinValue; }
    bool Restored() const override { return false; }
    bool Consumed() const override { return false; }
    bool Finalized() const override { return false; }
    Halvoran::InAppPurchases::PurchaseFailureReason FailureReason() const override {
        return Halvoran::InAppPurchases::PurchaseFailureReason::None;
    }
    std::string Dump() const override { return {}; }

private:
    PurchaseState state_;
    std::shared_ptr<Halvoran::InAppPurchases::IProduct> product_;
    // Token() returns a reference, so the text has to live as long as the purchase does; a
    // temporary would dangle.
    std::string token_ = "token-1";
};

class AppsFlyerProviderTest : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in the static loop and client. The queue is
    // drained after the client's reset, so a callback still pending from before runs here and not
    // in the middle of the new test. The instance id set last is the one expected later as the
    // customer user id.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        AppsFlyer::Reset();
        Engine::MainThreadQueue::RunPending();
        firebase->SetAppInstanceId("firebase-instance-7");
    }
    // The client is reset before the queue is drained, and the loop goes last, so leftover
    // callbacks run while the loop still exists.
    void TearDown() override {
        AppsFlyer::Reset();
        Engine::MainThreadQueue::RunPending();
        Engine::PlayerLoop::Reset();
    }

    // The callbacks that capture this read the fields when they are called, not when the
    // environment is built. A test can therefore change a flag or a map after the provider exists,
    // and the fixture has to outlive whatever may still call them.
    AppsFlyerProvider::Environment MakeEnvironment() {
        return {
            .firebaseService = [this] { return withFirebase ? firebase : nullptr; },
            .purchasesService = [this]() -> std::shared_ptr<Halvoran::InAppPurchases::IInAppPurchasesService> {
                return purchases;
            },
            .isCoreInitialized = [this] { return coreInitialized; },
            .coreInitializationSucceeded = [this]() -> Halvoran::Event<>& { return coreSucceeded; },
            .coreWillDeinitialize = [this]() -> Halvoran::Event<>& { return coreWillDeinitialize; },
            .getParameter = [this](std::string_view key) {
                // The map is keyed by std::string with the default comparison, so the view has to
                // be converted before the lookup. A parameter that was not set reads as an empty
                // string.
                const auto found = parameters.find(std::string(key));
                return found == parameters.end() ? std::string() : found->second;
            },
            .setPreferenceString = [this](std::string_view key,
                                          std::string_view value) { preferences[std::string(key)] = value; },
            .javaClassExists = [this](std::string_view) { return billingLibraryPresent; },
            .applicationHasType = [](std::string_view typeName) {
                // Answers yes for the mediation provider's type name alone. This is what makes the
                // "qlsdk" entry end in "IS"; a callback answering no gives "AL".
                return typeName == AppsFlyerProvider::MediationProviderTypeName;
            },
            .moduleVersion = [this](std::string_view module) -> std::string {
                // Fails for whichever module is asked first, so building the additional data
                // breaks off at its first version query.
                if (moduleVersionFails) throw std::runtime_error("module table unreadable");
                return module == "QLInAppPurchaseGooglePlay" ? "1.2.0.0" : "1.0.0.0";
            },
            .mediationPluginVersion = [] { return std::string("7.9.0"); },
            .conversionReporter = [this]() -> std::shared_ptr<ConversionReporter> { return reporter; },
        };
    }

    // The provider as the SDK's entry makes it: consent first, then the start.
    Engine::Ref<AppsFlyerProvider> MakeProvider(bool consent) {
        // The game object is kept in the fixture, so a handle to the provider's owner remains even
        // when a test ignores the returned reference.
        object = Engine::GameObject::Create("AppsFlyerProvider");
        auto provider = object->AddComponent<AppsFlyerProvider>(MakeEnvironment());
        // Subscribed before the consent and the start, so no raise can slip past the counter.
        provider->ReceivedConversionData().Add([this] { ++received; });
        provider->SetHasGdprConsent(consent);
        return provider;
    }

    // The answer has to be in place before Initialize, because starting the client is what asks
    // for it. The answer is not delivered inside this call; it needs a later Seconds.
    Engine::Ref<AppsFlyerProvider> Start(bool consent, const ConversionAnswer& answer) {
        AppsFlyer::SetConversionAnswer(answer);
        auto provider = MakeProvider(consent);
        provider->Initialize("com.halvoran.bowling", "dev-key");
        return provider;
    }

    // Advances simulated time, without waiting on the clock. Adding 0.5 before the cast rounds to
    // the nearest frame: with a frame of 0.02 s, 0.1 s gives 5.5 and so 5 frames, even if the
    // division came out slightly under 5. The main-thread queue is drained after each frame, so
    // work posted in one frame is done before the next.
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / Engine::PlayerLoop::FrameTime() + 0.5);
        for (int i = 0; i < frames; ++i) {
            Engine::PlayerLoop::RunFrame();
            Engine::MainThreadQueue::RunPending();
        }
    }

    // Reduces the client's records to their operation names, in the order they were made, for
    // tests that check sequence and not arguments.
    std::vector<std::string> Operations() const {
        std::vector<std::string> operations;
        for (const auto& record : AppsFlyer::Records()) operations.push_back(record.operation);
        return operations;
    }

    std::shared_ptr<AdsTestSupport::RecordingFirebase> firebase = std::make_shared<AdsTestSupport::RecordingFirebase>();
    std::shared_ptr<PurchaseTests::RecordingStoreService> purchases =
        std::make_shared<PurchaseTests::RecordingStoreService>();
    std::shared_ptr<CountingReporter> reporter = std::make_shared<CountingReporter>();
    bool withFirebase = true;
    bool coreInitialized = true;
    bool billingLibraryPresent = true;
    bool moduleVersionFails = false;
    // Filled before Start when the value is read during the start, as the sandbox switch is.
    std::map<std::string, std::string> parameters;
    std::map<std::string, std::string> preferences;
    // The environment hands out references to these two events, so invoking them here plays the
    // framework's start and shutdown. Invoking one does not change coreInitialized.
    Halvoran::Event<> coreSucceeded;
    Halvoran::Event<> coreWillDeinitialize;
    // Declared after the services and events, so this handle is released before them; members are
    // destroyed in reverse order.
    Engine::Ref<Engine::GameObject> object;
    int received = 0;
    TestSupport::LogCapture log;
};

// --- The attribution result ------------------------------------------------------------------------

struct ConversionCase {
    // Ends up in the test's name, so it must be unique within the suite and hold nothing but
    // letters, digits and underscores, as GoogleTest demands.
    std::string name;
    ConversionAnswer answer;
    // An absent value and an empty one are different outcomes: nullopt demands that the key was
    // never written, while "" would demand an empty entry.
    std::optional<std::string> adSource;   // "QLSDK_ad_source"; none: not written
    std::optional<std::string> adNetwork;  // "ad_network"; none: not set
    std::optional<std::string> campaign;   // "campaign"; none: not set
    bool hasData;                          // ConversionData holds a dictionary
    bool warned = false;                   // the malformed-data warning
};

class AppsFlyerConversionTest : public AppsFlyerProviderTest, public ::testing::WithParamInterface<ConversionCase> {};

// Follows one answer from the start to its traces. Whatever the answer, even a failure or
// unreadable text, the event is raised once and HasConversionData turns true, because that flag
// means the wait is over and not that data arrived. Whether there is data is told by
// ConversionData.
TEST_P(AppsFlyerConversionTest, TheResultSetsTheAdSourceAndReleasesTheWait) {
    const auto& expected = GetParam();
    auto provider = Start(true, expected.answer);
    // The answer was set before the start, yet it must not show until frames have run.
    EXPECT_FALSE(provider->HasConversionData());
    Seconds(0.1);

    EXPECT_TRUE(provider->HasConversionData());
    EXPECT_EQ(received, 1);
    EXPECT_EQ(provider->ConversionData().has_value(), expected.hasData);
    // Looks up without inserting. operator[] would create an empty entry and hide the difference
    // between a missing key and an empty value.
    const auto value = [](const std::map<std::string, std::string>& values,
                          const std::string& key) -> std::optional<std::string> {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(value(preferences, "QLSDK_ad_source"), expected.adSource);
    EXPECT_EQ(value(firebase->properties, "ad_network"), expected.adNetwork);
    EXPECT_EQ(value(firebase->properties, "campaign"), expected.campaign);
    // Counted for every case, so a well-formed answer that logs the warning fails as well.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "AppsFlyerProvider :: onConversionDataSuccess :: "),
              expected.warned ? 1 : 0);

    // The timeout has nothing left to report.
    Seconds(11);
    EXPECT_EQ(received, 1);
}

// A non-organic status with an empty or null media source falls back to "organic" in both places.
// Without a status, neither source is written but the campaign still is. A failure sets the
// Firebase property to "unknown" and leaves the preference alone, so an ad source stored earlier
// would survive it. Malformed text writes nothing and is the one case that warns.
INSTANTIATE_TEST_SUITE_P(
    Answers, AppsFlyerConversionTest,
    ::testing::Values(
        ConversionCase{"Organic", ConversionAnswer::Organic(), "organic", "organic", std::nullopt, true},
        ConversionCase{"NonOrganicWithMediaSource", ConversionAnswer::NonOrganic("bytedance_int", "spring_sale"),
                       "bytedance_int", "bytedance_int", "spring_sale", true},
        ConversionCase{"NonOrganicWithoutMediaSource", ConversionAnswer::NonOrganic(""), "organic", "organic",
                       std::nullopt, true},
        ConversionCase{"NonOrganicWithNullMediaSource",
                       ConversionAnswer::Text(R"({"af_status":"Non-organic","media_source":null})"), "organic",
                       "organic", std::nullopt, true},
        ConversionCase{"WithoutStatusOnlyTheCampaign", ConversionAnswer::Text(R"({"campaign":"winter"})"),
                       std::nullopt, std::nullopt, "winter", true},
        ConversionCase{"Failure", ConversionAnswer::Failure("Status code failure 403"), std::nullopt, "unknown",
                       std::nullopt, false},
        ConversionCase{"Malformed", ConversionAnswer::Text("{\"af_status\":"), std::nullopt, std::nullopt, std::nullopt,
                       false, true}),
    TestSupport::NameField());

// The callback returns a null service. The preference must be written regardless, and the missing
// service must not end up as the malformed-data warning.
TEST_F(AppsFlyerProviderTest, WithoutFirebaseTheAdSourceIsStillStored) {
    withFirebase = false;
    auto provider = Start(true, ConversionAnswer::NonOrganic("unityads_int"));
    Seconds(0.1);
    EXPECT_EQ(preferences["QLSDK_ad_source"], "unityads_int");
    EXPECT_TRUE(provider->HasConversionData());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "onConversionDataSuccess"), 0);
}

// The two steps straddle the limit: at 9.9 s nothing has happened, at 10.1 s the wait is released.
// The outcome looks like a failure answer: "unknown" as the network and no data.
TEST_F(AppsFlyerProviderTest, ASilentServiceTimesOutAfterTenSecondsOfRealTime) {
    auto provider = Start(true, ConversionAnswer::Silent());
    Seconds(9.9);
    EXPECT_FALSE(provider->HasConversionData());
    EXPECT_EQ(received, 0);
    Seconds(0.2);
    EXPECT_TRUE(provider->HasConversionData());
    EXPECT_EQ(received, 1);
    EXPECT_EQ(firebase->properties["ad_network"], "unknown");
    EXPECT_FALSE(provider->ConversionData().has_value());
}

TEST_F(AppsFlyerProviderTest, TheTimeoutIgnoresTheTimeScale) {
    // With a scale of zero, scaled time stands still, so a wait counted in it would never end.
    Engine::Time::SetTimeScale(0.0f);
    auto provider = Start(true, ConversionAnswer::Silent());
    Seconds(10.1);
    EXPECT_TRUE(provider->HasConversionData());
}

// The timeout does not close the provider to results. The count goes from 1 to 2, so a subscriber
// must cope with a second raise, the first without data and the second with it.
TEST_F(AppsFlyerProviderTest, AResultAfterTheTimeoutIsStillStoredAndRaisedAgain) {
    auto provider = Start(true, ConversionAnswer::Silent());
    Seconds(10.1);
    ASSERT_EQ(received, 1);
    AppsFlyer::PushConversion(ConversionAnswer::NonOrganic("googleadwords_int"));
    Seconds(0.1);
    EXPECT_EQ(received, 2);
    ASSERT_TRUE(provider->ConversionData().has_value());
    EXPECT_EQ(provider->ConversionData()->at("media_source"), "googleadwords_int");
    EXPECT_EQ(preferences["QLSDK_ad_source"], "googleadwords_int");
}

// --- The start and the consent ---------------------------------------------------------------------

TEST_F(AppsFlyerProviderTest, WithConsentTheClientStartsWithUserIdConnectorAndAdditionalData) {
    Start(true, ConversionAnswer::Silent());
    // The whole sequence is compared, so an added, missing or moved call fails. The user id is set
    // and the purchase connector is observing before "start"; the additional data follows once the
    // client and the ad revenue part have started.
    EXPECT_EQ(Operations(), (std::vector<std::string>{
                                "initialize",
                                "setCustomerUserId",
                                "purchaseConnector.initialize",
                                "purchaseConnector.setSandbox",
                                "purchaseConnector.setAutoLogPurchaseRevenue",
                                "purchaseConnector.build",
                                "purchaseConnector.startObservingTransactions",
                                "start",
                                "adRevenue.start",
                                "setAdditionalData",
                            }));
    EXPECT_EQ(AppsFlyer::RecordText(AppsFlyer::Records()[0]), "initialize com.halvoran.bowling devKey=dev-key");
    EXPECT_EQ(AppsFlyer::CustomerUserId(), "firebase-instance-7");
    // The versions come from the fixture's moduleVersion callback, one query per module and joined
    // with commas, which is why "iap" has three parts and "cp" two.
    EXPECT_EQ(AppsFlyer::AdditionalData(), (std::map<std::string, std::string>{
                                               {"qlsdk", "1.47.1 IS"},
                                               {"iap", "1.0.0.0,1.0.0.0,1.2.0.0"},
                                               {"cp", "1.0.0.0,1.0.0.0"},
                                               {"ads", "1.0.0.0"},
                                               {"med", "7.9.0"},
                                           }));
    EXPECT_TRUE(Attribution::PurchaseConnector::IsObservingTransactions());
    // The sandbox stays off because the test-purchase parameter is not in the map and so reads as
    // empty.
    EXPECT_FALSE(Attribution::PurchaseConnector::IsSandbox());
    EXPECT_EQ(log.Count(Engine::LogType::Log, "START APPS FLYER INITIALIZE "), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "END APPS FLYER INITIALIZE "), 1);
}

// Consent does not decide whether the client starts, but whether the user id, the additional data
// and the events go out. The framework's start is invoked as well, since that event is another
// route by which the additional data could be sent.
TEST_F(AppsFlyerProviderTest, WithoutConsentTheClientStartsButNothingIdentifyingGoesOut) {
    auto provider = Start(false, ConversionAnswer::NonOrganic("bytedance_int"));
    provider->SendEvent("ad_revenue_over_0_3");
    coreSucceeded.Invoke();
    Seconds(0.1);

    EXPECT_TRUE(AppsFlyer::IsStarted());
    EXPECT_TRUE(AppsFlyer::RecordsOf("setCustomerUserId").empty());
    EXPECT_TRUE(AppsFlyer::RecordsOf("setAdditionalData").empty());
    EXPECT_TRUE(AppsFlyer::RecordsOf("logEvent").empty());
    // The ad provider's wait is released all the same.
    EXPECT_TRUE(provider->HasConversionData());
    // The ad source is kept in the local preferences, which the missing consent does not prevent.
    EXPECT_EQ(preferences["QLSDK_ad_source"], "bytedance_int");
}

// Granting consent sends the user id and the additional data at once, with no frame in between.
// Withdrawing it is checked by a second event: the count stays at 1, so that event is dropped.
TEST_F(AppsFlyerProviderTest, AConsentGrantedLaterSendsWhatWasHeldBack) {
    auto provider = Start(false, ConversionAnswer::Silent());
    provider->ChangeConsent(true);
    EXPECT_EQ(AppsFlyer::CustomerUserId(), "firebase-instance-7");
    EXPECT_EQ(AppsFlyer::RecordsOf("setAdditionalData").size(), 1u);
    provider->SendEvent("ad_revenue_over_0_3");
    EXPECT_EQ(AppsFlyer::RecordsOf("logEvent").size(), 1u);
    // Taking it back stops what follows.
    provider->ChangeConsent(false);
    provider->SendEvent("ad_revenue_over_0_4");
    EXPECT_EQ(AppsFlyer::RecordsOf("logEvent").size(), 1u);
}

// Consent is given here, so the empty id alone is what suppresses the call; an empty user id must
// never be passed on.
TEST_F(AppsFlyerProviderTest, AnEmptyInstanceIdSetsNoUserId) {
    firebase->SetAppInstanceId("");
    Start(true, ConversionAnswer::Silent());
    EXPECT_TRUE(AppsFlyer::RecordsOf("setCustomerUserId").empty());
}

TEST_F(AppsFlyerProviderTest, WithoutTheBillingLibraryOnlyTheConnectorIsSkipped) {
    billingLibraryPresent = false;
    Start(true, ConversionAnswer::Silent());
    // Searching backwards from position 0 can match nowhere but at the start, which makes this a
    // prefix test.
    for (const auto& operation : Operations()) EXPECT_EQ(operation.rfind("purchaseConnector.", 0), std::string::npos);
    EXPECT_TRUE(AppsFlyer::IsStarted());
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "AppsFlyerPurchaseConnector :: BillingClientStateListener Not Exist, tracking In App Purchases "
                        "will not be possible."),
              1);
}

TEST_F(AppsFlyerProviderTest, TheTestPurchaseParameterSwitchesTheSandboxOn) {
    // Set before Start, because the connector's sandbox mode is set once during initialization.
    parameters["QLSDK_Test_Purchase"] = "true";
    Start(true, ConversionAnswer::Silent());
    EXPECT_TRUE(Attribution::PurchaseConnector::IsSandbox());
}

// The flag stays false throughout, so the sends are triggered by the event itself and not by a
// fresh look at the flag. The counts run 0, 1 after the first start and 2 after a shutdown and
// second start.
TEST_F(AppsFlyerProviderTest, BeforeTheFrameworkTheAdditionalDataWaitsForItsStart) {
    coreInitialized = false;
    auto provider = Start(true, ConversionAnswer::Silent());
    EXPECT_TRUE(AppsFlyer::RecordsOf("setAdditionalData").empty());
    coreSucceeded.Invoke();
    EXPECT_EQ(AppsFlyer::RecordsOf("setAdditionalData").size(), 1u);
    // Every framework start sends it again.
    coreWillDeinitialize.Invoke();
    // The shutdown unbinds the purchase events, and the next start has to bind them again;
    // otherwise purchases would go unreported after a restart.
    EXPECT_FALSE(provider->CoreIapEventsBound());
    coreSucceeded.Invoke();
    EXPECT_EQ(AppsFlyer::RecordsOf("setAdditionalData").size(), 2u);
    EXPECT_TRUE(provider->CoreIapEventsBound());
}

// The exception from the version query must not leave the provider. It is logged in two error
// entries, the second carrying the exception's text, and the client is running all the same.
TEST_F(AppsFlyerProviderTest, AFailingAdditionalDataIsLoggedAndTheStartGoesOn) {
    moduleVersionFails = true;
    Start(true, ConversionAnswer::Silent());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AppsFlyerProvider :: SendAdditionalData Problem with "), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Error while sending AppsFlyer Additional Metadata.\nmodule table unreadable\n"),
              1);
    EXPECT_TRUE(AppsFlyer::IsStarted());
}

// Builds the provider by hand because the environment differs from the fixture's. No consent or
// Initialize is needed, as BuildAdditionalData just assembles the map and sends nothing.
TEST_F(AppsFlyerProviderTest, AMissingMediationProviderIsNamedInTheAdditionalData) {
    auto environment = MakeEnvironment();
    environment.applicationHasType = [](std::string_view) { return false; };
    object = Engine::GameObject::Create("AppsFlyerProvider");
    auto provider = object->AddComponent<AppsFlyerProvider>(environment);
    EXPECT_EQ(provider->BuildAdditionalData().at("qlsdk"), "1.47.1 AL");
}

// --- Purchases -------------------------------------------------------------------------------------

struct PurchaseCase {
    std::string name;
    PurchaseState state;
    // The type decides which report is made, with a missing product treated as an ordinary
    // purchase.
    std::optional<ProductType> product;  // none: a purchase of a product not in the catalogue
    std::vector<std::string> reports;
};

class AppsFlyerPurchaseTest : public AppsFlyerProviderTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The framework counts as running, so Start has already bound the provider to the store's event.
// The report is made during Invoke, which is why no frames are run.
TEST_P(AppsFlyerPurchaseTest, OnlySucceededPurchasesReachTheReporter) {
    Start(true, ConversionAnswer::Silent());
    std::shared_ptr<Halvoran::InAppPurchases::IProduct> product;
    if (GetParam().product) product = std::make_shared<PurchaseTests::TestProduct>("pass", "pass_store", *GetParam().product);
    purchases->PurchaseUpdated().Invoke(std::make_shared<StatePurchase>(GetParam().state, product));
    EXPECT_EQ(reporter->reports, GetParam().reports);
}

// State comes before product type: a failed subscription and a pending consumable report nothing,
// although their types would each have a report once succeeded.
INSTANTIATE_TEST_SUITE_P(
    States, AppsFlyerPurchaseTest,
    ::testing::Values(PurchaseCase{"SucceededConsumable", PurchaseState::Succeeded, ProductType::Consumable, {"iap"}},
                      PurchaseCase{"SucceededSubscription", PurchaseState::Succeeded, ProductType::Subscription,
                                   {"subscription"}},
                      PurchaseCase{"SucceededUnknownProduct", PurchaseState::Succeeded, std::nullopt, {"iap"}},
                      PurchaseCase{"Pending", PurchaseState::Pending, ProductType::Consumable, {}},
                      PurchaseCase{"Failed", PurchaseState::Failed, ProductType::Subscription, {}},
                      PurchaseCase{"Unspecified", PurchaseState::Unspecified, ProductType::Consumable, {}}),
    TestSupport::NameField());

// Covers both ends of the binding. After the shutdown a purchase is ignored. The start is then
// invoked twice without a shutdown between, and a single "iap" proves that binding again does not
// subscribe twice, which would report one purchase as two.
TEST_F(AppsFlyerProviderTest, PurchasesAreFollowedOnlyWhileTheFrameworkRuns) {
    Start(true, ConversionAnswer::Silent());
    const auto product = std::make_shared<PurchaseTests::TestProduct>("gems", "gems_store", ProductType::Consumable);
    coreWillDeinitialize.Invoke();
    purchases->PurchaseUpdated().Invoke(std::make_shared<StatePurchase>(PurchaseState::Succeeded, product));
    EXPECT_TRUE(reporter->reports.empty());
    coreSucceeded.Invoke();
    coreSucceeded.Invoke();
    purchases->PurchaseUpdated().Invoke(std::make_shared<StatePurchase>(PurchaseState::Succeeded, product));
    EXPECT_EQ(reporter->reports, std::vector<std::string>{"iap"});
}

TEST_F(AppsFlyerProviderTest, AttributionLinkReportsAreLogged) {
    auto provider = Start(true, ConversionAnswer::Silent());
    provider->AttributeAndOpenStore("com.other.game", "cross_promo", {{"af_sub1", "bowling"}});
    EXPECT_EQ(AppsFlyer::RecordsOf("attributeAndOpenStore").size(), 1u);
    // The request is recorded at once, but the client's reply with the generated link arrives
    // through the loop, so the log line needs these frames.
    Seconds(0.1);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "AppsFlyerProvider :: onOpenStoreLinkGenerated :: "), 1);
}

}  // namespace AppsFlyerProviderTests
