/*
 * Runs whole start-ups of the core with FirebaseRemoteConfigHandler named in the shipped
 * configuration, and checks when the remote diff is fetched and which values the services start
 * on. Shipped builds the configuration, Start installs it and initializes the core, and Answer
 * lets the plug-in reply and pumps its reports once. ProbeService notes the level it finds at its
 * start: 1 as shipped, 2 if the patch came first. A waiting start needs one Answer for the
 * initialization and another for the fetch, while a start that does not wait ends at once and is
 * patched later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseTestSupport.h"
#include "framework/Core.h"
#include "framework/CoreTestsSupport.h"
#include "framework/firebase/FirebaseRemoteConfigHandler.h"
#include "framework/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/firebase/FirebaseWrapper.h"
#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"
#include "framework/InitializationTypes.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "platform/android/plugins/FirebaseRemoteConfigPlugin.h"
#include "support/CaseNames.h"

namespace FirebaseTests {
namespace {

using Halvoran::Firebase::FirebaseRemoteConfigHandler;
using Halvoran::Firebase::FirebaseRemoteConfigWrapper;
using Halvoran::Firebase::FirebaseWrapper;
using Halvoran::Utility::ThreadUtility;
using Plugin = Android::Plugins::FirebaseRemoteConfigPlugin;
using RemoteConfig = Halvoran::Firebase::Android::AndroidFirebaseRemoteConfig;

// A service that notes the configuration it started on.
class ProbeService : public Halvoran::CoreService {
public:
    // The tests never hold the service object, so its notes go into a static list. That list
    // outlives a test and has to be cleared in SetUp.
    static inline std::vector<std::string> levelsSeen;

protected:
    void OnInitialize() override { levelsSeen.push_back(Core::Config()->GetProperty("probe/level")->Value()); }
    void OnDeinitialize() override {}
};

// Changes the one value that ProbeService reads, from the shipped 1 to 2, so the level tells
// whether the patch was applied.
constexpr const char* Patch = R"({"probe": {"level": 2}})";

// The wait flag decides whether the start is held back for the fetch, and coreDiffKey names the
// remote entry that carries the diff. An empty key gives the faulty configuration that one test
// needs.
std::string Shipped(bool wait, const std::string& coreDiffKey = "CORE_CONFIG_DIFF") {
    return std::string(R"({"diagnostics": {"throwExceptions": true}, "probe": {"level": 1},
        "core_firebaseRemoteConfig": {"coreDiffKey": ")") +
           coreDiffKey + R"("},
        "servicesFacade": {"initializeCoreAutomatically": false,
            "remoteConfigHandlerTypeName": "Halvoran.Firebase.FirebaseRemoteConfigHandler",
            "waitForRemoteConfig": )" +
           (wait ? "true" : "false") + "}}";
}

class FirebaseRemoteConfigHandlerTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        // A static's initializer runs once per process, so the types are declared once however
        // many tests run. The local registry ends with the lambda, while registry_ is new for each
        // test and has to be filled each time.
        static const bool declared = [] {
            InitializationTests::DeclareTestTypes();
            RegisterFirebaseTestTypes();
            Halvoran::Reflection::TypeRegistry registry;
            registry.Class<ProbeService>("Tests.Firebase.ProbeService", "Halvoran.Tests")
                .Base<Halvoran::CoreService>()
                .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
            return true;
        }();
        (void)declared;
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        ProbeService::levelsSeen.clear();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        Halvoran::Firebase::RegisterFirebaseTypes(registry_);
        Halvoran::Firebase::Android::RegisterAndroidFirebaseTypes(registry_);
        registry_.Add<ProbeService>();
        plugin = Plugin::Install();
        // The wrappers keep these objects beyond the fixture's own scope, so they are set before a
        // start and put back to null in TearDown.
        FirebaseWrapper::SetFirebase(firebase);
        FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(remoteConfig);
    }
    void TearDown() override {
        // The core stops first, while the scope, the plug-in and the wrapped objects are still in
        // place. A test may already have stopped it itself.
        if (Core::IsInitialized()) Core::Deinitialize();
        scope_.reset();
        Plugin::Uninstall();
        ThreadUtility::InvokeAwaitingCallbacks();
        FirebaseWrapper::SetFirebase(nullptr);
        FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(nullptr);
        ConfiguredTest::TearDown();
    }

    void Start(const std::string& shipped) {
        // The configuration is shipped before the scope is made. StartAgain alone reuses both,
        // which is what a plain restart needs.
        Ship(shipped);
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        StartAgain();
    }
    void StartAgain() {
        outcome.reset();
        Core::Initialize([this](bool success) { outcome = success; });
    }
    // The plug-in answers what it was asked; its reports reach the game at the next pump.
    void Answer() {
        ASSERT_TRUE(plugin->WaitUntilIdle());
        ThreadUtility::InvokeAwaitingCallbacks();
    }
    static std::string ProbeLevel() { return Core::Config()->GetProperty("probe/level")->Value(); }

    // Declared before scope_, which receives its address, so it is also destroyed after it.
    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::shared_ptr<Plugin> plugin;
    std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>();
    std::shared_ptr<RemoteConfig> remoteConfig = std::make_shared<RemoteConfig>();
    // Empty while the start has not ended, then true or false as the core reports. StartAgain
    // empties it, so an earlier result cannot pass for the new one.
    std::optional<bool> outcome;
};

// One way the awaited fetch can end, with the level the services must see and the line that must
// be logged. No diff and an empty diff are different cases: the first warns about the key, the
// second logs the patch line, and both leave the level at 1.
struct AwaitedCase {
    const char* name;
    Plugin::Answer fetch;
    std::optional<std::string> diff;  // the remote entry, none when absent
    std::string levelServicesSaw;
    std::string logged;
    Engine::LogType loggedAs;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const AwaitedCase& c, std::ostream* out) { *out << c.name; }

class AwaitedFetchTest : public FirebaseRemoteConfigHandlerTest, public ::testing::WithParamInterface<AwaitedCase> {};

TEST_P(AwaitedFetchTest, ServicesStartOnlyAfterTheFetchEndedAndOnItsOutcome) {
    const auto& param = GetParam();
    plugin->SetFetchAnswer(param.fetch);
    if (param.diff) plugin->SetRemoteValue("CORE_CONFIG_DIFF", *param.diff);
    // Set in every case, so "MissingDiff" is a fetch that brings an entry but not the wanted key,
    // rather than an empty fetch.
    plugin->SetRemoteValue("unrelated", "x");

    Start(Shipped(true));
    EXPECT_FALSE(outcome.has_value());
    EXPECT_TRUE(Core::IsInitializing());
    // A waiting start initializes Firebase itself; the test without waiting expects 0 here.
    EXPECT_EQ(firebase->initializeCount, 1);
    EXPECT_TRUE(log_.Contains("Waiting for config."));

    Answer();  // initialized: the handler fetches
    EXPECT_EQ(plugin->FetchCount(), 1);
    EXPECT_TRUE(ProbeService::levelsSeen.empty()) << "no service before the fetch ended";
    // The fetch was requested during the pump of the first Answer, so its result needs a second
    // wait and a second pump.
    Answer();  // fetched

    // True for the failed fetch as well: it costs the patch, not the start.
    ASSERT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(ProbeService::levelsSeen, std::vector<std::string>{param.levelServicesSaw});
    EXPECT_EQ(log_.Count(param.loggedAs, param.logged), 1);
    EXPECT_NE(std::dynamic_pointer_cast<FirebaseRemoteConfigHandler>(Core::RemoteConfigHandler()), nullptr);
}

// "Patched" takes the level from 1 to 2 before the services start. "FetchFailed" has the same
// patch ready in the plug-in, but the fetch does not deliver it, so the level stays 1.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AwaitedFetchTest,
    ::testing::Values(
        AwaitedCase{"Patched", Plugin::Answer::Succeed, std::string(Patch), "2",
                    "Core Config patched with remote diff from Firebase Remote Config.", Engine::LogType::Log},
        // The line is written for an empty text as well, though nothing is applied.
        AwaitedCase{"EmptyDiff", Plugin::Answer::Succeed, std::string(), "1",
                    "Core Config patched with remote diff from Firebase Remote Config.", Engine::LogType::Log},
        AwaitedCase{"MissingDiff", Plugin::Answer::Succeed, std::nullopt, "1",
                    "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: CORE_CONFIG_DIFF",
                    Engine::LogType::Warning},
        AwaitedCase{"FetchFailed", Plugin::Answer::Fail, std::string(Patch), "1",
                    "Downloading Firebase Remote Config failed.", Engine::LogType::Error}),
    TestSupport::NameField());

TEST_F(FirebaseRemoteConfigHandlerTest, WithoutWaitingTheStartGoesOnAndTheFetchFollowsIt) {
    // The Remote Config service would start the platform object during start-up.
    remoteConfig->Initialize();
    Answer();
    plugin->SetRemoteValue("CORE_CONFIG_DIFF", Patch);

    Start(Shipped(false));
    // Nothing was pumped since Start, so the start ended without the fetch.
    ASSERT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(ProbeService::levelsSeen, std::vector<std::string>{"1"});
    EXPECT_EQ(firebase->initializeCount, 0);
    EXPECT_TRUE(log_.Contains("Fetching remote config."));
    EXPECT_EQ(ProbeLevel(), "1");

    Answer();
    // The patch reaches the running configuration at this pump. ProbeService had already read 1,
    // so a value read only at service start misses a patch that is not waited for.
    EXPECT_EQ(ProbeLevel(), "2");
}

TEST_F(FirebaseRemoteConfigHandlerTest, EmptyKeyIsAConfigurationErrorWhenWaitingAndAWarningOtherwise) {
    Start(Shipped(false, ""));
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, FirebaseRemoteConfigHandler::EmptyKeyError), 1);
    // With no key to look for, no fetch is requested at all.
    EXPECT_EQ(plugin->FetchCount(), 0);
    Core::Deinitialize();

    Ship(Shipped(true, ""));
    scope_ = std::make_unique<CoreTestScope>(&registry_);
    try {
        StartAgain();
    } catch (const Halvoran::Exception&) {
        // Whether the error leaves the call is the start-up engine's matter; it is never a success.
    }
    EXPECT_NE(outcome, std::optional<bool>(true));
    EXPECT_TRUE(log_.Contains(FirebaseRemoteConfigHandler::EmptyKeyError));
    EXPECT_EQ(plugin->FetchCount(), 0);
}

TEST_F(FirebaseRemoteConfigHandlerTest, RestartWithThePlatformObjectStillStartedDoesNotWaitForEver) {
    plugin->SetRemoteValue("CORE_CONFIG_DIFF", Patch);
    Start(Shipped(true));
    // The first Answer delivers the initialization and the second the fetch.
    Answer();
    Answer();
    ASSERT_EQ(outcome, std::optional<bool>(true));

    bool stopped = false;
    Core::Deinitialize([&] { stopped = true; });
    ASSERT_TRUE(stopped);
    // The platform object was not stopped (no Remote Config service) and reports no start again.
    StartAgain();
    // One Answer is enough this time. The platform object is still initialized and will not report
    // it again, so the handler has to fetch without waiting for that event; hence one
    // initialization but two fetches below.
    Answer();
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(plugin->InitializeCount(), 1);
    EXPECT_EQ(plugin->FetchCount(), 2);
}

TEST_F(FirebaseRemoteConfigHandlerTest, DeinitializedHandlerIgnoresLateOutcomes) {
    remoteConfig->Initialize();
    Answer();
    // Start has requested the fetch, and the test pumps nothing before Deinitialize, so the
    // outcome can only arrive afterwards.
    Start(Shipped(false));
    plugin->Thread().Hold();
    ASSERT_EQ(outcome, std::optional<bool>(true));
    Core::Deinitialize();
    // The fixture keeps the platform object alive past the handler, so a listener left behind
    // would still be called by the late report.
    EXPECT_EQ(remoteConfig->RemoteConfigLoadingSucceeded().Count(), 0u);
    EXPECT_EQ(remoteConfig->RemoteConfigLoadingFailed().Count(), 0u);
    plugin->SetRemoteValue("CORE_CONFIG_DIFF", Patch);
    plugin->Thread().Release();
    Answer();
    // The late report was pumped, but with no listener left the shipped level stays.
    EXPECT_EQ(Core::Config()->GetProperty("probe/level")->Value(), "1");
}

}  // namespace
}  // namespace FirebaseTests
