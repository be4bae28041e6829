/*
 * Runs the Android analytics and crash reporting services against installed plug-in objects, and
 * the remote configuration wrapper against a fake source. In the consent tests a decision goes
 * from the fake consent service through both Firebase services into the plug-ins, whose histories
 * show each switch in order. Plug-ins must be installed before the services start and removed
 * after they stop. Work queued for the main thread runs only when a test calls
 * InvokeAwaitingCallbacks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"
#include "platform/android/plugins/FirebaseCrashlyticsPlugin.h"
#include "services/analytics/firebase/AndroidFirebase.h"
#include "services/analytics/firebase/AndroidFirebaseCrashlyticsService.h"
#include "services/analytics/firebase/FirebaseCrashlyticsWrapperService.h"
#include "services/analytics/firebase/FirebaseRemoteConfigWrapperService.h"
#include "services/consent/IConsentService.h"

namespace FirebaseWrapperTests {

using namespace Halvoran::Consent;
using Halvoran::Task;
using Halvoran::Utility::ThreadUtility;
using Halvoran::Firebase::Android::AndroidFirebase;
using Halvoran::Firebase::Android::AndroidFirebaseCrashlyticsService;
using AnalyticsPlugin = ::Android::Plugins::FirebaseAnalyticsPlugin;
using CrashPlugin = ::Android::Plugins::FirebaseCrashlyticsPlugin;

// Statuses the test sets; a change is raised as the consent service raises it.
class FakeConsentService : public IConsentService {
public:
    // Reports itself as started from the beginning, so the tests need not initialise it.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Halvoran::Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    ConsentStatus GetConsentStatus(ConsentType type) override {
        // A lookup that adds nothing: a type without a decision reads as Unknown and the map stays
        // as the test left it.
        auto it = statuses.find(type);
        return it == statuses.end() ? ConsentStatus::Unknown : it->second;
    }
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    Task<ConsentViewResult> AskForConsentAsync(ConsentType) override {
        return Task<ConsentViewResult>::FromResult(ConsentViewResult::FromError("not here"));
    }
    Task<ConsentViewResult> OpenConsentManagementAsync() override { return AskForConsentAsync(ConsentType::None); }

    void Decide(ConsentType type, ConsentStatus status) {
        // Stored before the event, so that a handler asking for the status gets the new decision
        // and not the previous one.
        statuses[type] = status;
        changed.Invoke(type, status);
    }

    std::map<ConsentType, ConsentStatus> statuses;
    Halvoran::Event<ConsentType, ConsentStatus> changed;
};

// The services are created by Start and not by SetUp, because several tests must place a consent
// decision or a plug-in value before the services come up.
class FirebaseConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the test's own thread the main one, so callbacks meant for the main thread can be
        // run from the test body.
        ThreadUtility::SetMainThreadId();
        // Clears out callbacks left by an earlier test before the new plug-ins exist.
        ThreadUtility::InvokeAwaitingCallbacks();
        analyticsPlugin = AnalyticsPlugin::Install();
        crashPlugin = CrashPlugin::Install();
    }
    void TearDown() override {
        // The pointer is null when a test ends before calling Start.
        if (firebase) firebase->Deinitialize();
        if (crashlytics && crashlytics->IsInitialized()) crashlytics->Deinitialize();
        // Removed only after both services have stopped, so that the services still find their
        // plug-ins while shutting down.
        AnalyticsPlugin::Uninstall();
        CrashPlugin::Uninstall();
        // Runs what the shutdown queued while the fixture's members still exist, and leaves
        // nothing for the next test.
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Pass false to start the service before the framework is ready; the test then raises
    // coreSucceeded itself.
    void Start(bool coreStarted = true) {
        coreInitialized = coreStarted;
        // The callbacks capture the fixture and not copies, so later changes to coreInitialized,
        // consent or prefs are seen at the next call.
        firebase = std::make_shared<AndroidFirebase>(AndroidFirebase::Environment{
            .consentService = [this] { return consent; },
            .isCoreInitialized = [this] { return coreInitialized; },
            .coreInitializationSucceeded = [this]() -> Halvoran::Event<>& { return coreSucceeded; },
            .getPreferenceInt = [this](const std::string& key) { return prefs[key]; },
            .setPreferenceInt = [this](const std::string& key, int value) { prefs[key] = value; },
            .firebaseService = [this] { return firebase; }});
        // Called after the assignment, so the firebaseService callback already returns this object
        // and not null when the service starts.
        firebase->Initialize();
        crashlytics = std::make_shared<AndroidFirebaseCrashlyticsService>(
            AndroidFirebaseCrashlyticsService::Environment{.consentService = [this] { return consent; }});
        crashlytics->Initialize();
    }

    std::shared_ptr<AnalyticsPlugin> analyticsPlugin;
    std::shared_ptr<CrashPlugin> crashPlugin;
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    std::shared_ptr<AndroidFirebase> firebase;
    std::shared_ptr<AndroidFirebaseCrashlyticsService> crashlytics;
    bool coreInitialized = true;
    Halvoran::Event<> coreSucceeded;
    // Plays the device's preferences. A key that was not written reads as 0, and the values
    // survive a restart of the service within one test.
    std::map<std::string, int> prefs;
};

TEST_F(FirebaseConsentTest, UnknownAtStartThenGrantEnablesBoth) {
    Start();
    // An Unknown status must not be passed on as a refusal: neither plug-in hears anything yet.
    EXPECT_TRUE(analyticsPlugin->ConsentHistory().empty());
    EXPECT_TRUE(crashPlugin->CollectionHistory().empty());
    // A decision about another type must not touch analytics collection.
    consent->Decide(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_TRUE(analyticsPlugin->ConsentHistory().empty());
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    // One entry each: the grant is applied exactly once per plug-in.
    EXPECT_EQ(std::vector<bool>{true}, analyticsPlugin->ConsentHistory());
    EXPECT_EQ(std::vector<bool>{true}, crashPlugin->CollectionHistory());
}

// A decision known at start is applied, and later changes are still followed: withdrawing in
// the management screen switches collection off in the same run.
TEST_F(FirebaseConsentTest, GrantedAtStartThenWithdrawnSwitchesBothOff) {
    // Set without an event, so the services have to read the status themselves at start. That
    // gives the first true in both histories.
    consent->statuses[ConsentType::Analytics] = ConsentStatus::Granted;
    Start();
    consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    // True from the start, false from the withdrawal, true from the second grant: no change is
    // lost or doubled.
    EXPECT_EQ((std::vector<bool>{true, false, true}), analyticsPlugin->ConsentHistory());
    EXPECT_EQ((std::vector<bool>{true, false, true}), crashPlugin->CollectionHistory());
}

TEST_F(FirebaseConsentTest, DeniedAtStartIsAppliedOnceTheFrameworkHasStarted) {
    consent->statuses[ConsentType::Analytics] = ConsentStatus::Denied;
    // The refusal is known but has to wait for the framework, so the history is still empty on the
    // next line.
    Start(false);
    EXPECT_TRUE(analyticsPlugin->ConsentHistory().empty());
    coreSucceeded.Invoke();
    EXPECT_EQ(std::vector<bool>{false}, analyticsPlugin->ConsentHistory());
    // Raising the signal a second time must not apply the decision again.
    coreSucceeded.Invoke();
    EXPECT_EQ(std::vector<bool>{false}, analyticsPlugin->ConsentHistory());
}

TEST_F(FirebaseConsentTest, ForcedSwitchOffWinsOverConsentUntilLifted) {
    consent->statuses[ConsentType::Analytics] = ConsentStatus::Granted;
    Start();
    auto provider = std::make_shared<Game::FirebaseWrapperConfigProviderService>(
        Game::FirebaseWrapperConfigProviderService::Environment{nullptr});
    // Done before config() is used on the next line.
    provider->Initialize();
    // Set before the wrapper starts, so it has to act on the switch in Initialize without waiting
    // for an update.
    provider->config()->forceDisableCrashlytics = true;
    Game::FirebaseCrashlyticsWrapperService wrapper({provider, crashlytics});
    wrapper.Initialize();
    // Compared as an optional: the plug-in must have been told false, which differs from never
    // having been told.
    EXPECT_EQ(std::optional<bool>(false), crashPlugin->CollectionEnabled());
    // Without the switch the grant would turn collection on again, as in the test with the
    // withdrawal. Neither the consent change nor the direct call that follows may get past it.
    consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    crashlytics->SetCrashlyticsCollectionEnabled(true);
    EXPECT_EQ(std::optional<bool>(false), crashPlugin->CollectionEnabled());
    // Analytics itself is not forced.
    EXPECT_EQ(std::optional<bool>(true), analyticsPlugin->Consent());

    // A remote patch lifts the switch: collection returns to the player's decision.
    provider->config()->forceDisableCrashlytics = false;
    // Writing the field alone announces nothing; this call tells the wrapper to look at the
    // configuration again.
    provider->config()->UpdatedExternally();
    // The last decision was Granted, so lifting the switch brings collection back without a new
    // consent event.
    EXPECT_EQ(std::optional<bool>(true), crashPlugin->CollectionEnabled());
    provider->config()->forceDisableCrashlytics = true;
    provider->config()->UpdatedExternally();
    EXPECT_EQ(std::optional<bool>(false), crashPlugin->CollectionEnabled());
    // The wrapper lives only in this test, so it is stopped here, before TearDown stops the crash
    // service it controls.
    wrapper.Deinitialize();
}

TEST_F(FirebaseConsentTest, EventsCarryTypedBundlesAndTheAppInstanceIdArrivesOnTheMainThread) {
    // Placed before Start so that the id is there when the service asks for it.
    analyticsPlugin->SetAppInstanceId("instance-9");
    Start();
    Halvoran::Firebase::FirebaseEventParameters parameters;
    parameters.Set("text", "abc");
    parameters.Set("int", std::int32_t{7});
    // 2 to the power of 40 is 1099511627776, too large for 32 bits, so it shows that the long path
    // keeps the full value.
    parameters.Set("long", std::int64_t{1} << 40);
    parameters.Set("float", 1.5f);
    parameters.Set("double", 2.25);
    parameters.Set("flag", true);
    parameters.Set("none", nullptr);
    // Eight parameters are set but seven are expected in the bundle: the unsigned one is left out,
    // while the null one arrives as the string "null".
    parameters.Set("unsigned", std::uint32_t{3});
    firebase->LogEvent("match_end", parameters);
    firebase->LogEvent("plain");
    firebase->SetUserId("player-1");
    firebase->SetUserPropertyString("ab_group", "GroupA");
    const auto events = analyticsPlugin->Events();
    // Ends the test on a wrong count, since both events are indexed below.
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ("match_end", events[0].Name);
    using Entry = ::Android::Plugins::BundleEntry;
    EXPECT_EQ((std::vector<Entry>{{"String", "text", "abc"},
                                  {"Int", "int", "7"},
                                  {"Long", "long", "1099511627776"},
                                  {"Float", "float", "1.5"},
                                  {"Double", "double", "2.25"},
                                  {"Boolean", "flag", "true"},
                                  {"String", "none", "null"}}),
              *events[0].Parameters);
    // An event without parameters is passed with no bundle at all, not with an empty one.
    EXPECT_FALSE(events[1].Parameters.has_value());
    EXPECT_EQ(std::optional<std::string>("player-1"), analyticsPlugin->UserId());
    EXPECT_EQ(std::optional<std::string>("GroupA"), analyticsPlugin->UserProperty("ab_group"));

    // Waits until the plug-in has finished its own work. The id is still empty afterwards because
    // its delivery sits in the main thread's queue.
    ASSERT_TRUE(analyticsPlugin->WaitUntilIdle());
    EXPECT_EQ("", firebase->AppInstanceId());
    // Runs the queued delivery on this thread; only then does the service report the id.
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ("instance-9", firebase->AppInstanceId());
}

TEST_F(FirebaseConsentTest, LogEventOnceLogsOncePerDevice) {
    Start();
    firebase->LogEventOnce("first_open");
    firebase->LogEventOnce("first_open");
    // The restart drops what the service holds in memory but not prefs, so the third call can be
    // recognised only by the stored mark.
    firebase->Deinitialize();
    firebase->Initialize();
    firebase->LogEventOnce("first_open");
    EXPECT_EQ(1u, analyticsPlugin->Events().size());
    // The mark's key is the event name between "event_" and "_tracked", and it stays at 1 after
    // three calls.
    EXPECT_EQ(1, prefs["event_first_open_tracked"]);
}

TEST_F(FirebaseConsentTest, CrashReportingCallsReachThePlugin) {
    // No consent is set, so its status is Unknown; the calls below must reach the plug-in all the
    // same.
    Start();
    crashlytics->SetCustomKey("level", std::int32_t{3});
    crashlytics->SetCustomKey("mode", "ranked");
    crashlytics->SetCustomKey("ratio", 0.5f);
    crashlytics->SetCustomKey("tutorial", false);
    crashlytics->LogMessage("lobby");
    crashlytics->LogException("System.Exception: boom");
    crashlytics->SetUserId("player-1");
    // Every key value arrives as text: 0.5f as "0.5" and the flag as lower-case "false".
    EXPECT_EQ((std::map<std::string, std::string>{{"level", "3"}, {"mode", "ranked"}, {"ratio", "0.5"}, {"tutorial", "false"}}),
              crashPlugin->CustomKeys());
    EXPECT_EQ(std::vector<std::string>{"lobby"}, crashPlugin->Messages());
    EXPECT_EQ(std::vector<std::string>{"System.Exception: boom"}, crashPlugin->Exceptions());
    EXPECT_EQ(std::optional<std::string>("player-1"), crashPlugin->UserId());
}

// ---- Remote configuration reads ----

class FakeRemoteConfig : public Halvoran::Firebase::IFirebaseRemoteConfigAccess {
public:
    // Shares its event object with RemoteConfigLoadingFailed, so raising it would reach the
    // listeners of both.
    Halvoran::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return none; }
    Halvoran::Event<const Halvoran::Firebase::RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override { return loaded; }
    Halvoran::Event<>& RemoteConfigLoadingFailed() override { return none; }
    bool IsRemoteConfigInitialized() const override { return true; }
    // Follows from the entries: after Clear the count is 0 and the configuration reads as not
    // loaded.
    bool IsRemoteConfigLoaded() const override { return entries.Count() > 0; }
    const Halvoran::Firebase::RemoteConfigEntries& RemoteConfig() const override { return entries; }
    void FetchRemoteConfig() override {}

    Halvoran::Firebase::RemoteConfigEntries entries;
    Halvoran::Event<> none;
    Halvoran::Event<const Halvoran::Firebase::RemoteConfigEntries&> loaded;
};

TEST(FirebaseRemoteConfigWrapperTest, TypedReadsFallBackToTheirDefaults) {
    // Shared with the wrapper through the callback below, so entries changed in the test are what
    // the next read sees.
    auto remote = std::make_shared<FakeRemoteConfig>();
    auto provider = std::make_shared<Game::FirebaseWrapperConfigProviderService>(
        Game::FirebaseWrapperConfigProviderService::Environment{nullptr});
    provider->Initialize();
    Game::FirebaseRemoteConfigWrapperService wrapper({provider, [remote] { return remote; }, false});
    wrapper.Initialize();

    // One stored text is read both as a number and as a flag, so each row holds the two expected
    // results.
    struct Case {
        const char* value;  // null: the key is absent
        std::int32_t intRead;
        bool boolRead;
    };
    // GetInt with default 5, GetBool with default false.
    for (const auto& c : std::vector<Case>{{nullptr, 5, false},
                                           {"", 5, false},
                                           {"abc", 5, false},
                                           {"42", 42, false},
                                           {"-7", -7, false},
                                           {"+8", 8, false},
                                           {"12x", 5, false},
                                           {" 3", 5, false},
                                           {"2147483648", 5, false},
                                           {"TRUE", 5, true},
                                           {"true", 5, true},
                                           {"False", 5, false},
                                           {"yes", 5, false}}) {
        // Removes the previous row's value; otherwise the row without a key would read what came
        // before it.
        remote->entries.Clear();
        // Keeps an absent key apart from one that is present with empty text; both must give the
        // defaults.
        if (c.value) remote->entries.Set("KEY", c.value);
        // The whole text must be a number in range: "+8" gives 8, but "12x" and " 3" give the
        // default 5. So does 2147483648, one more than a 32-bit int can hold. The absent key is
        // named in the message because a null pointer cannot be printed as text.
        EXPECT_EQ(c.intRead, wrapper.GetInt("KEY", 5)) << (c.value ? c.value : "(absent)");
        EXPECT_EQ(c.boolRead, wrapper.GetBool("KEY", false)) << (c.value ? c.value : "(absent)");
    }
    remote->entries.Clear();
    // With a default of true, a result of false can only come from the stored text. The table,
    // whose default is false, cannot show that.
    remote->entries.Set("NO", "FALSE");
    EXPECT_FALSE(wrapper.GetBool("NO", true));
    EXPECT_TRUE(wrapper.GetBool("MISSING", true));
    EXPECT_EQ("fallback", wrapper.GetString("MISSING", "fallback"));
    // Added after Initialize and without raising an event, so the wrapper must read the entry when
    // asked. The text comes back exactly as stored, and the test status is still NotApplied.
    remote->entries.Set(Game::FirebaseRemoteConfigWrapperService::ConfigDiffKey, "{\"a\":1}");
    EXPECT_EQ("{\"a\":1}", wrapper.DiffOverrideValue());
    EXPECT_TRUE(wrapper.IsForcedWaitingForConfig());
    EXPECT_EQ(Game::TestStatus::NotApplied, wrapper.AbTestStatus());
}

}  // namespace FirebaseWrapperTests
