/*
 * Exercises the SDK's entry point from start-up through consent and provider gating to the ad
 * calls. The fixture puts fakes behind QLSDK::Environment and scripted components behind
 * QLSDK::Components; the components write into a shared Record, which the tests compare with
 * expected calls and times. A test arranges consents, configuration and fakes, starts the SDK, and
 * then moves the clock on frame by frame with RunUntil. Restarting the framework is played by
 * invoking coreWillDeinitialize and then coreSucceeded, while a new run of the game is played by
 * NewProcess.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/PropertyList.h"
#include "ads/QLSDK.h"
#include "ads/QLSDKVersion.h"
#include "ads/mechanisms/BannerMechanism.h"
#include "ads/mechanisms/InterstitialMechanism.h"
#include "ads/mechanisms/MechanismTestSupport.h"
#include "ads/mechanisms/MechanismsTypes.h"
#include "ads/mechanisms/RewardedMechanism.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/facebook/FacebookClient.h"
#include "services/analytics/firebase/IFirebaseCrashlyticsService.h"
#include "services/consent/IConsentService.h"
#include "signin/IGameServicesService.h"
#include "support/LocaleEnvironment.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

namespace QLSDKTests {

using namespace Tarvosk::Quillora;
using Halvoran::Event;
using Halvoran::Task;
using Halvoran::Consent::ConsentStatus;
using Halvoran::Consent::ConsentType;
using Halvoran::Consent::ConsentViewResult;

// --- Scripted neighbours ---------------------------------------------------------------------

class FakeConsentService : public Halvoran::Consent::IConsentService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<ConsentType, ConsentStatus>& ConsentStatusChanged() override { return changed; }
    // A type without an entry is Unknown, so a test makes a consent undecided by erasing its
    // entry. The lookup is by exact value: an entry stored under a combined type would not answer
    // for its parts.
    ConsentStatus GetConsentStatus(ConsentType type) override {
        auto it = statuses.find(type);
        return it == statuses.end() ? ConsentStatus::Unknown : it->second;
    }
    void SetConsentStatus(ConsentType type, ConsentStatus status) override { statuses[type] = status; }
    Task<ConsentViewResult> AskForConsentAsync(ConsentType type) override {
        // Asking is noted and answered at once with an empty result. No status changes, so a test
        // that wants a decision must make it through Decide.
        asked.push_back(type);
        return Task<ConsentViewResult>::FromResult(ConsentViewResult(std::vector<Halvoran::Consent::ConsentState>{}));
    }
    Task<ConsentViewResult> OpenConsentManagementAsync() override { return AskForConsentAsync(ConsentType::All); }

    // The status is stored before the event goes out, so a handler that reads it back from the
    // service finds the new decision. Writing to statuses directly changes the answer without
    // telling anyone.
    void Decide(ConsentType type, ConsentStatus status) {
        statuses[type] = status;
        changed.Invoke(type, status);
    }

    std::map<ConsentType, ConsentStatus> statuses;
    std::vector<ConsentType> asked;
    Event<ConsentType, ConsentStatus> changed;
};

// A remote configuration whose answer comes when the test calls Load. FetchRemoteConfig merely
// counts, so a request and its answer can be placed at different times.
class FakeRemoteConfig : public Halvoran::Firebase::IFirebaseRemoteConfigService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedEvent; }
    Event<const Halvoran::Firebase::RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override { return succeeded; }
    Event<>& RemoteConfigLoadingFailed() override { return failed; }
    bool IsRemoteConfigInitialized() const override { return initialized; }
    bool IsRemoteConfigLoaded() const override { return loaded; }
    const Halvoran::Firebase::RemoteConfigEntries& RemoteConfig() const override { return entries; }
    void FetchRemoteConfig() override { ++fetches; }

    void Load(Halvoran::Firebase::RemoteConfigEntries values) {
        entries = std::move(values);
        // An empty set of entries leaves loaded false and still raises the success event. Both
        // fields are set before the event, so a handler that asks the service sees the values of
        // this load.
        loaded = !entries.Empty();
        succeeded.Invoke(entries);
    }

    Event<> initializedEvent;
    Event<const Halvoran::Firebase::RemoteConfigEntries&> succeeded;
    Event<> failed;
    // Ready by default. A test that wants the service to come up late clears this before the
    // start, then sets it and raises initializedEvent itself.
    bool initialized = true;
    bool loaded = false;
    int fetches = 0;
    Halvoran::Firebase::RemoteConfigEntries entries;
};

// Keeps the text keys in call order and with repeats, so a second round of reports lengthens the
// list instead of overwriting it. The other overloads are dropped and do not affect counts.
class FakeCrashlytics : public Halvoran::Firebase::IFirebaseCrashlyticsService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    void SetCustomKey(const std::string& name, const std::string& value) override { keys.emplace_back(name, value); }
    void SetCustomKey(const std::string&, std::int32_t) override {}
    void SetCustomKey(const std::string&, float) override {}
    void SetCustomKey(const std::string&, bool) override {}
    void LogMessage(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void LogException(const std::string&) override {}
    void SetCrashlyticsCollectionEnabled(bool) override {}
    void ForceCollectionDisabled(bool) override {}

    std::vector<std::pair<std::string, std::string>> keys;
};

class FakeGameServices : public Halvoran::GameServices::IGameServicesService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<>& LogInSuccessful() override { return success; }
    Event<>& LogInFailed() override { return failure; }
    // A sign-in request is counted and nothing more: the events and loggedIn are moved by the
    // test, independently of each other.
    void LogIn() override { ++logIns; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string DisplayName() const override { return {}; }
    std::string PlayerID() const override { return {}; }

    Event<> success, failure;
    int logIns = 0;
    bool loggedIn = false;
};

// What the providers saw and when (real seconds since the loop started).
struct Record {
    // Each creation raises the count and overwrites the time, so the count reveals a second
    // creation that the time alone would hide. The same holds for the provider's pair below.
    int attributionsMade = 0;
    std::optional<float> attributionAt;
    std::vector<std::pair<std::string, std::string>> attributionInitialize;
    // Empty until a consent is passed on, which keeps "never told" apart from "told false".
    std::optional<bool> gdprConsent;
    int providersMade = 0;
    std::optional<float> providerAt;
    std::vector<std::string> providerCalls;
    // The attribution's answer, seconds after its Initialize (its own timeout is 10 s).
    std::optional<float> conversionAfter;
    // What the attribution hands over when its time comes; an empty optional would make it answer
    // without data.
    std::optional<ConversionDataDictionary> conversion = ConversionDataDictionary{{"af_status", "Organic"}};
    bool videoAvailable = false;
    bool interstitialReady = false;
};

// The attribution provider as the start-up sees it: it answers after a scripted time.
class ScriptedAttribution : public Engine::Behaviour, public IAttributionProvider {
public:
    // The reference is not owning: the Record has to outlive every call on this component. The
    // factory in NewProcess holds a shared_ptr to the same Record.
    explicit ScriptedAttribution(Record& record) : record_(record) {}
    void Initialize(const std::string& appId, const std::string& devKey) override {
        record_.attributionInitialize.emplace_back(appId, devKey);
        startedAt_ = Engine::Time::RealtimeSinceStartup();
    }
    bool HasGdprConsent() const override { return gdpr_; }
    void SetHasGdprConsent(bool consent) override {
        gdpr_ = consent;
        record_.gdprConsent = consent;
    }
    bool HasConversionData() const override { return has_; }
    const std::optional<ConversionDataDictionary>& ConversionData() const override { return data_; }
    Event<>& ReceivedConversionData() override { return received_; }

    void Update() override {
        // Nothing happens before Initialize, after the one answer, or when no answer time is
        // scripted; in the last case the attribution stays silent for good.
        if (has_ || !startedAt_ || !record_.conversionAfter) return;
        // The small tolerance absorbs float rounding. Started at 0 with an answer due after 2 s, a
        // clock that reads 1.99995 counts as 2; without the tolerance the answer would slip to the
        // next frame, 0.1 s later.
        if (Engine::Time::RealtimeSinceStartup() + 1e-4f >= *startedAt_ + *record_.conversionAfter) {
            // The flag and the data are set before the event, so a handler finds both already in
            // place, and a further Update cannot answer twice.
            has_ = true;
            data_ = record_.conversion;
            received_.Invoke();
        }
    }

private:
    Record& record_;
    std::optional<float> startedAt_;
    bool gdpr_ = false;
    bool has_ = false;
    std::optional<ConversionDataDictionary> data_;
    Event<> received_;
};

// An ads provider that writes down every command as text and raises no event of its own accord.
// Tests invoke its events by hand, and the ready answers are read from the Record at each call, so
// they can change while the component lives.
class RecordingProvider : public Engine::Behaviour, public IAdsProvider {
public:
    explicit RecordingProvider(Record& record) : record_(record) {}
    Event<>& AdFailEvent() override { return plain_[0]; }
    Event<>& EndOfAdEvent() override { return plain_[1]; }
    Event<>& InterstitialCachedSuccessfulEvent() override { return plain_[2]; }
    Event<>& InterstitialCachedFailEvent() override { return plain_[3]; }
    Event<const std::string&>& InterstitialDisplayEvent() override { return text_[0]; }
    Event<>& InterstitialClickedEvent() override { return plain_[4]; }
    Event<>& GetInterstitialRequestEvent() override { return plain_[5]; }
    Event<>& VideoCachedSuccessfulEvent() override { return plain_[6]; }
    Event<>& VideoCachedFailEvent() override { return plain_[7]; }
    Event<const std::string&>& VideoDisplayEvent() override { return text_[1]; }
    Event<>& VideoSuccessEvent() override { return plain_[8]; }
    Event<const std::string&>& VideoFailEvent() override { return text_[2]; }
    Event<>& VideoCanceledEvent() override { return plain_[9]; }
    Event<>& VideoClickEvent() override { return plain_[10]; }
    Event<>& GetVideoRequestEvent() override { return plain_[11]; }
    Event<>& BannerShowEvent() override { return plain_[12]; }
    Event<>& BannerHideEvent() override { return plain_[13]; }
    Event<>& BannerIsNotShownEvent() override { return plain_[14]; }
    Event<const std::string&>& ClickOnBannerEvent() override { return text_[3]; }
    void Initialize(bool autoCache) override { Call(std::string("Initialize:") + (autoCache ? "auto" : "manual")); }
    void SetConsent(bool consent) override { Call(std::string("SetConsent:") + (consent ? "true" : "false")); }
    void ChangeConsent(bool consent) override { Call(std::string("ChangeConsent:") + (consent ? "true" : "false")); }
    void StartCachingInterstitial() override { Call("StartCachingInterstitial"); }
    // The placement is ignored and the question is not recorded, so expected call lists do not
    // depend on how often the SDK asks.
    bool IsInterstitialReady(const std::string&) override { return record_.interstitialReady; }
    void ShowAdWithLocation(const std::string& placement) override { Call("ShowAdWithLocation:" + placement); }
    bool IsVideoAvailable(const std::string&) override { return record_.videoAvailable; }
    bool IsVideoShowed() override { return false; }
    void ShowVideo(const std::string& placement) override { Call("ShowVideo:" + placement); }
    void ShowBanner() override { Call("ShowBanner"); }
    void HideBanner() override { Call("HideBanner"); }

private:
    // All commands share one list, which lets a test check the order between different kinds, such
    // as SetConsent before Initialize.
    void Call(std::string call) { record_.providerCalls.push_back(std::move(call)); }
    Record& record_;
    // Each accessor above owns one index, 0 to 14 here and 0 to 3 among the text events. Two
    // accessors with the same index would hand out the same event, and raising one would raise the
    // other.
    Event<> plain_[15];
    Event<const std::string&> text_[4];
};

// An empty component for the tester screen's slot, where the test needs to know just that
// something was made.
class Marker : public Engine::Behaviour {};

// Builds a property list in which every value is a string element. Keys and values go in
// unescaped, so they must not contain XML's special characters such as & or <.
std::string Plist(const std::map<std::string, std::string>& values) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : values) xml += "<key>" + key + "</key><string>" + value + "</string>\n";
    return xml + "</dict></plist>\n";
}

// Leaves out the keys for waiting and for manual caching, so a test that is about them adds them
// itself. The values are plain marks that later expectations look for, such as "af-app" in the
// attribution's Initialize.
std::map<std::string, std::string> BaseConfiguration() {
    return {{"AppsFlyer_appId", "af-app"},
            {"AppsFlyer_devKey", "af-key"},
            {"Facebook_appId", "fb-app"},
            {"appId", "store-id"},
            {"QL_MidCore", "FALSE"}};
}

// --- The fixture: a fresh process, a device store of its own, a set clock ----------------------

class QLSDKTest : public ::testing::Test {
protected:
    // The step of the set clock, and so the finest time a test can tell apart. The timing checks
    // allow 0.15 s, a frame and a half, which accepts a neighbouring frame and rejects one two
    // frames away.
    static constexpr double FrameSeconds = 0.1;

    void SetUp() override {
        // The test's own thread plays the main thread; RunUntil later runs the waiting callbacks
        // from it.
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        RestartLoop();
        // The preferences are closed before the root folder moves to this test's temporary one, so
        // the store is not left open across the move.
        Engine::PlayerPrefs::Close();
        Engine::Runtime::SetRootFolder(root.Path());
        NewProcess();
        // Writing the file after NewProcess is early enough, because NewProcess only resets state
        // and installs factories; the file has to be there before the first call that creates the
        // entry object.
        WriteConfiguration(BaseConfiguration());
    }

    void TearDown() override {
        // The SDK, the Facebook client, the loop and the preferences are static and outlive the
        // fixture. The SDK goes first because the environment's lambdas capture this fixture,
        // whose members still exist here.
        QLSDK::ResetForTests();
        Facebook::FacebookClient::Instance().Reset();
        Engine::PlayerLoop::Reset();
        Engine::PlayerPrefs::Close();
    }

    static void RestartLoop() {
        // The reset takes the clock back to zero, so absolute times mean the same in every row of
        // a table test that calls this between rows. The frame time is set before the loop starts.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameSeconds);
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }

    // The SDK as a new process finds it: no entry object, this test's neighbours.
    void NewProcess() {
        // Only the SDK, the Facebook client and the Record are made new. The preferences, the
        // fakes with their statuses and the clock are kept, which is what lets a test play a
        // second run on the same device.
        QLSDK::ResetForTests();
        Facebook::FacebookClient::Instance().Reset();
        record = std::make_shared<Record>();
        record->conversionAfter = conversionAfter;
        QLSDKEnvironment& environment = QLSDK::Environment();
        // The lambdas read the fixture's members at each call, so a test may swap a fake, set it
        // to null or clear consentPresent after the start and the next lookup sees it. The return
        // type is spelled out because nullptr and the fake's pointer would not deduce to one type.
        environment.consentService = [this]() -> std::shared_ptr<Halvoran::Consent::IConsentService> {
            if (!consentPresent) return nullptr;
            return consent;
        };
        environment.remoteConfig = [this] { return remote; };
        environment.crashlytics = [this] { return crashlytics; };
        environment.gameServices = [this] { return gameServices; };
        environment.isCoreInitialized = [this] { return coreInitialized; };
        environment.coreInitializationSucceeded = [this]() -> Event<>& { return coreSucceeded; };
        environment.coreWillDeinitialize = [this]() -> Event<>& { return coreWillDeinitialize; };
        QLSDKComponents& parts = QLSDK::Components();
        // The factories capture this Record by value, not the member, so a component left from an
        // earlier process keeps writing into its own Record and cannot disturb the new one.
        const std::shared_ptr<Record> seen = record;
        parts.attributionProvider = {"AppsFlyerProvider", [seen](Engine::GameObject& child) {
                                         ++seen->attributionsMade;
                                         seen->attributionAt = Engine::Time::RealtimeSinceStartup();
                                         return ComponentHandle<IAttributionProvider>(
                                             child.AddComponent<ScriptedAttribution>(*seen));
                                     }};
        parts.mediationProvider = {"IronSourceProvider", [seen](Engine::GameObject& child) {
                                       ++seen->providersMade;
                                       seen->providerAt = Engine::Time::RealtimeSinceStartup();
                                       return ComponentHandle<IAdsProvider>(child.AddComponent<RecordingProvider>(*seen));
                                   }};
    }

    void WriteConfiguration(const std::map<std::string, std::string>& values) {
        resources.WriteFile("Android/AndroidConfiguration.bytes", Plist(values));
    }

    // Grants four consents by writing to the map, which raises no event. Before the start that is
    // enough; after it, a test follows up with Decide when the SDK has to be told.
    void GrantAll() {
        for (ConsentType type : {ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
                                 ConsentType::AdvertisingIdentifier}) {
            consent->statuses[type] = ConsentStatus::Granted;
        }
    }

    // Runs frames until the real clock reads the time, calling the script before each frame.
    static void RunUntil(double seconds, const std::function<void(double now)>& everyFrame = {}) {
        // The time is absolute, so a time already reached runs no frame. From 0, RunUntil(1.0)
        // runs ten frames of 0.1 s; should rounding leave the clock at 0.9999999, the tolerance
        // stops it there instead of running an eleventh.
        while (Engine::Time::RealtimeSinceStartupAsDouble() + 1e-6 < seconds) {
            if (everyFrame) everyFrame(Engine::Time::RealtimeSinceStartupAsDouble());
            Engine::PlayerLoop::RunFrame();
            // The waiting main-thread callbacks are run after each frame, so work handed over
            // during one frame is done before the next begins.
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    static int ObjectsNamed(const std::string& name) {
        int count = 0;
        // The search goes by the untagged tag, so an object that was given another tag is not
        // counted.
        for (const auto& object : Engine::GameObject::FindGameObjectsWithTag(Engine::GameObject::UntaggedTag)) {
            if (object && object->Name() == name) ++count;
        }
        return count;
    }

    TestSupport::TempFolder root;
    TestSupport::ResourceFolder resources;
    TestSupport::LogCapture log;
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    bool consentPresent = true;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeCrashlytics> crashlytics = std::make_shared<FakeCrashlytics>();
    std::shared_ptr<FakeGameServices> gameServices = std::make_shared<FakeGameServices>();
    // With true the SDK finds the core ready at its start; a test that clears it must invoke
    // coreSucceeded to let the SDK go on.
    bool coreInitialized = true;
    Event<> coreSucceeded;
    Event<> coreWillDeinitialize;
    // NewProcess copies this into the new Record, so a change takes effect only if it is made
    // before that call.
    std::optional<float> conversionAfter = 2.0f;
    std::shared_ptr<Record> record;
};

// --- Parameters and start-up ----------------------------------------------------------------------

TEST_F(QLSDKTest, RemoteValueOverridesThePropertyListUnlessEmpty) {
    auto values = BaseConfiguration();
    values["shared"] = "Y";
    values["local_only"] = "L";
    WriteConfiguration(values);
    QLSDK::StartQLSDK();
    // Before the first fetch every parameter is the property list's.
    EXPECT_EQ("Y", QLSDK::GetParameter("shared"));
    EXPECT_EQ("", QLSDK::GetRemoteParameter("shared"));

    // One key for each case. The key in both sources changes from Y to X, the key that is empty
    // here keeps its local L, and the key found only here gives R. GetLocalParameter goes on
    // answering Y, since it leaves the remote side out.
    remote->Load({{"shared", "X"}, {"local_only", ""}, {"remote_only", "R"}});
    EXPECT_EQ("X", QLSDK::GetParameter("shared"));
    EXPECT_EQ("Y", QLSDK::GetLocalParameter("shared"));
    EXPECT_EQ("L", QLSDK::GetParameter("local_only"));
    EXPECT_EQ("R", QLSDK::GetParameter("remote_only"));
    EXPECT_EQ("", QLSDK::GetParameter("in_neither"));
    EXPECT_EQ("store-id", QLSDK::GetAppId());

    // The environment's lambda now returns null, so the service is gone from the SDK's view and
    // the local value counts again.
    remote = nullptr;
    EXPECT_EQ("Y", QLSDK::GetParameter("shared"));
}

TEST_F(QLSDKTest, LocalLookupBeforeStartCreatesTheOneEntryObject) {
    // The lookup creates the entry object by itself, so the two starts that follow must find it
    // and not add a second or third.
    EXPECT_EQ("af-app", QLSDK::GetLocalParameter("AppsFlyer_appId"));
    QLSDK::StartQLSDK();
    QLSDK::StartQLSDK();
    EXPECT_EQ(1, ObjectsNamed("QLSDK"));
    ASSERT_TRUE(QLSDK::Instance());

    // Once destroyed, the entry is never made again in this process.
    Engine::Object::DestroyImmediate(&QLSDK::Instance()->GetGameObject());
    EXPECT_FALSE(QLSDK::Instance());
    QLSDK::StartQLSDK();
    EXPECT_EQ(0, ObjectsNamed("QLSDK"));
    EXPECT_EQ("", QLSDK::GetLocalParameter("AppsFlyer_appId"));
    EXPECT_EQ("", QLSDK::GetParameter("AppsFlyer_appId"));
    EXPECT_FALSE(QLSDK::IsRewardedReady("p", true));
}

TEST_F(QLSDKTest, OnlyTheFirstRunIsTheFirstSession) {
    QLSDK::StartQLSDK();
    EXPECT_TRUE(QLSDK::Instance()->IsFirstSession());
    // The preferences are closed so that the check below reads what was stored. Its default is 1,
    // so the answer 0 proves that the first start wrote the key.
    Engine::PlayerPrefs::Close();
    EXPECT_EQ(0, Engine::PlayerPrefs::GetInt(QLSDK::FirstSessionKey, 1));
    for (int run = 0; run < 2; ++run) {
        NewProcess();
        QLSDK::StartQLSDK();
        EXPECT_FALSE(QLSDK::Instance()->IsFirstSession());
    }
}

TEST_F(QLSDKTest, DisableAdsForThisRunOrForGood) {
    QLSDK::StartQLSDK();
    EXPECT_FALSE(QLSDK::Instance()->NoAds());
    // Given false, the switch holds for this run and is gone after NewProcess; given true, it has
    // to survive both NewProcess and the closing of the preferences further down.
    QLSDK::DisableAds(false);
    EXPECT_TRUE(QLSDK::Instance()->NoAds());

    NewProcess();
    QLSDK::StartQLSDK();
    EXPECT_FALSE(QLSDK::Instance()->NoAds());
    QLSDK::DisableAds(true);
    EXPECT_TRUE(QLSDK::Instance()->NoAds());

    NewProcess();
    Engine::PlayerPrefs::Close();
    QLSDK::StartQLSDK();
    EXPECT_TRUE(QLSDK::Instance()->NoAds());
}

// A configuration that cannot be read leaves every local value empty, says why, and starts no
// provider whatever the consents.
TEST_F(QLSDKTest, UnreadablePropertyListStartsNothing) {
    // An empty optional means that no file is written at all, while the empty text writes a file
    // without content.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not a property list", "appId=store-id"},
        {"cut short", Plist(BaseConfiguration()).substr(0, 200)},
        {"root is an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Each row has a resource folder of its own, in place of the one with the readable
        // configuration from SetUp. Without it the "missing" row would still find that file.
        TestSupport::ResourceFolder folder;
        if (content) folder.WriteFile("Android/AndroidConfiguration.bytes", *content);
        NewProcess();
        // All consents are granted so that a missing consent cannot be the reason why nothing
        // starts.
        GrantAll();
        log.Clear();
        QLSDK::StartQLSDK();
        // The clock runs on from row to row here, so the end time is counted from the present
        // reading; a plain 1.0 would run no frames from the second row on.
        RunUntil(Engine::Time::RealtimeSinceStartupAsDouble() + 1.0);
        EXPECT_FALSE(QLSDK::Instance()->Configuration().has_value());
        EXPECT_EQ("", QLSDK::GetAppId());
        EXPECT_EQ("", QLSDK::GetParameter("AppsFlyer_appId"));
        EXPECT_EQ(1, log.Count(Engine::LogType::Error, "QLSDK :: LoadConfiguration :: Android/AndroidConfiguration"));
        EXPECT_EQ(0, record->attributionsMade);
        EXPECT_EQ(0, record->providersMade);
        EXPECT_FALSE(Facebook::FacebookClient::Instance().IsInitialized());
    }
}

TEST(QLSDKPropertyList, ValuesReadInTheirTextForm) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>text</key><string>TRUE</string>"
        "<key>yes</key><true/><key>no</key><false/>"
        "<key>whole</key><integer>3</integer>"
        "<key>real</key><real>2.5</real>"
        "<key>list</key><array><string>a</string></array>"
        "<key>unicode</key><string>Zo\xc3\xab</string>"
        "</dict></plist>";
    std::string error;
    const auto parsed = PropertyList::ParseDictionary(xml, &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ("TRUE", parsed->At("text"));
    // A boolean element reads as True or False, in mixed case, while the string element above
    // keeps the exact text it was written with.
    EXPECT_EQ("True", parsed->At("yes"));
    EXPECT_EQ("False", parsed->At("no"));
    EXPECT_EQ("3", parsed->At("whole"));
    EXPECT_EQ("2.5", parsed->At("real"));
    // An array has no text form. It reads as empty and does not spoil the keys around it.
    EXPECT_EQ("", parsed->At("list"));
    EXPECT_EQ("Zo\xc3\xab", parsed->At("unicode"));
}

// The shipped configuration: the flags the start-up reads, and every key the providers need.
TEST(QLSDKShippedConfiguration, HoldsTheStartUpFlagsAndKeys) {
    // This test does without the fixture, so no temporary resource folder takes the place of the
    // shipped file.
    const auto text = Engine::Resources::LoadText(QLSDK::ConfigurationResource);
    ASSERT_TRUE(text.has_value());
    const auto parsed = PropertyList::ParseDictionary(*text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ("FALSE", parsed->At("QL_MidCore"));
    EXPECT_EQ("TRUE", parsed->At("initialize_after_remote_config"));
    EXPECT_EQ("FALSE", parsed->At("manual_interstitial_caching"));
    EXPECT_EQ("TRUE", parsed->At("wait_for_deeplink"));
    EXPECT_EQ("3", parsed->At("deeplink_wait_time"));
    for (const char* key : {"IronSource_id", "AppsFlyer_appId", "AppsFlyer_devKey", "Facebook_appId", "appId"}) {
        // Find keeps a missing key apart from one that is present but empty, and the assertion
        // stops the test before At is asked for a key that is not there.
        ASSERT_NE(nullptr, parsed->Find(key)) << key;
        EXPECT_FALSE(parsed->At(key).empty()) << key;
    }
}

TEST(QLSDKShippedConfiguration, HoldsTheAdPacing) {
    const auto text = Engine::Resources::LoadText(QLSDK::ConfigurationResource);
    ASSERT_TRUE(text.has_value());
    const auto parsed = PropertyList::ParseDictionary(*text);
    ASSERT_TRUE(parsed.has_value());
    // These values are pinned: changing the shipped pacing means changing the numbers here as
    // well.
    EXPECT_EQ("3", parsed->At("ZompRewardedInterval"));
    EXPECT_EQ("2", parsed->At("ZompInterstitialInterval"));
    EXPECT_EQ("3", parsed->At("ZompBannerInterval"));
    EXPECT_EQ("20", parsed->At("BannerRefreshTime"));
    EXPECT_EQ("FALSE", parsed->At("CpRewardedPossibleFirst"));
    EXPECT_EQ("FALSE", parsed->At("CpInterstitialPossibleFirst"));
}

TEST_F(QLSDKTest, CrashReportsCarryTheVersionAndTheModules) {
    QLSDK::StartQLSDK();
    ASSERT_FALSE(crashlytics->keys.empty());
    EXPECT_EQ((std::pair<std::string, std::string>("QLSDK Version", "1.47.1")), crashlytics->keys.front());
    // One key goes out for the SDK's version and one for each entry of the module table; with 7
    // entries there would be 8 keys. The check above also fixes that the version goes first.
    EXPECT_EQ(1 + QLCoreModules::Modules().Count(), crashlytics->keys.size());
    int modules = 0;
    for (const auto& [name, value] : QLCoreModules::Modules()) {
        // The table also holds entries with other values, such as AppId and BundleVersion, so the
        // loop counts by value. The check asks for at least 5 and leaves room for more modules.
        if (value == "1.0.0.0/beta") ++modules;
    }
    EXPECT_GE(modules, 5);
    EXPECT_EQ(Engine::Runtime::Identifier(), QLCoreModules::Modules().At("AppId"));
    EXPECT_EQ(Engine::Runtime::Version(), QLCoreModules::Modules().At("BundleVersion"));
    // The answer is the bare version, without the "/beta" that the entries counted above carry,
    // and an unknown module gives empty text instead of an error.
    EXPECT_EQ("1.0.0.0", QLCoreModules::ModuleVersion("QLAdvertisements"));
    EXPECT_EQ("", QLCoreModules::ModuleVersion("NotAModule"));
    EXPECT_EQ(1, remote->fetches);
    EXPECT_EQ(1, log.Count("QLSDK :: OnCoreInitialization :: IsRemoteConfigInitialized"));
}

TEST_F(QLSDKTest, WaitsForTheFrameworkCoreAndRunsAgainOnRestart) {
    // Both gates start closed. Opening the core alone must not fetch yet, because the remote
    // configuration service is not ready either.
    coreInitialized = false;
    remote->initialized = false;
    QLSDK::StartQLSDK();
    EXPECT_TRUE(crashlytics->keys.empty());
    coreSucceeded.Invoke();
    EXPECT_EQ(1, log.Count("QLSDK :: OnCoreInitialization"));
    EXPECT_EQ(0, remote->fetches);
    remote->initialized = true;
    // Raised twice on purpose: the second event must not cause a second fetch.
    remote->initializedEvent.Invoke();
    remote->initializedEvent.Invoke();
    EXPECT_EQ(1, remote->fetches);
    // The restart sends the full set of keys again, and since the fake appends, the list doubles.
    // The second fetch needs no further event, because the remote configuration is already
    // initialized by then.
    const std::size_t keys = crashlytics->keys.size();
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    EXPECT_EQ(2 * keys, crashlytics->keys.size());
    EXPECT_EQ(2, remote->fetches);
}

TEST_F(QLSDKTest, SignInHandlersPresentAtStartAreForwarded) {
    int early = 0;
    int late = 0;
    // This handler is there before the start and the other one comes after it. The service's
    // success reaches the handlers that the SDK found when it started, so the late one stays at 0.
    auto first = QLSDK::LoginInGCSuccessfullEvent().Subscribe([&] { ++early; });
    QLSDK::StartQLSDK();
    auto second = QLSDK::LoginInGCSuccessfullEvent().Subscribe([&] { ++late; });
    gameServices->success.Invoke();
    EXPECT_EQ(1, early);
    EXPECT_EQ(0, late);
    QLSDK::GameCenterLogIn();
    EXPECT_EQ(1, gameServices->logIns);
    gameServices->loggedIn = true;
    EXPECT_TRUE(QLSDK::GameCenterIsSignedIn());
    // With no service behind the SDK the question is answered with false, although the fake last
    // said true.
    gameServices = nullptr;
    EXPECT_FALSE(QLSDK::GameCenterIsSignedIn());
}

TEST_F(QLSDKTest, TesterScreenOnlyForExactlyTrueAndOnlyOnce) {
    int made = 0;
    // The slot is filled after SetUp has reset the SDK and before the start, so the SDK sees this
    // factory from its first use of it.
    QLSDK::Components().testerGui = {"TesterGUI", [&made](Engine::GameObject& child) {
                                         ++made;
                                         return ComponentHandle<Engine::Component>(child.AddComponent<Marker>());
                                     }};
    QLSDK::StartQLSDK();
    // The comparison is exact: lower-case "true" opens nothing, unlike the caching flag in the
    // property list, which another test sets in lower case.
    remote->Load({{"TESTER_GUI_ON", "true"}});
    EXPECT_EQ(0, made);
    // The first answer ended the wait; a framework restart waits again.
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    remote->Load({{"TESTER_GUI_ON", "TRUE"}});
    EXPECT_EQ(1, made);
    // A third round repeats the accepted text after one more restart. The count staying at 1 shows
    // that a screen once made is not made again.
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    remote->Load({{"TESTER_GUI_ON", "TRUE"}});
    EXPECT_EQ(1, made);
}

TEST_F(QLSDKTest, ReviewModeAsksForTheAdvertisingIdentifierOnce) {
    QLSDK::StartQLSDK();
    // Switching the mode off asks nothing; of the two switches to true that follow, only the first
    // leads to a question.
    QLSDK::SetReviewMode(false);
    EXPECT_TRUE(consent->asked.empty());
    QLSDK::SetReviewMode(true);
    QLSDK::SetReviewMode(true);
    EXPECT_EQ(std::vector<ConsentType>{ConsentType::AdvertisingIdentifier}, consent->asked);

    NewProcess();
    QLSDK::StartQLSDK();
    // The consent fake is shared by both runs, so the question from the first run has to be
    // cleared before the second is judged.
    consent->asked.clear();
    remote->Load({{"QLSDK_SHOW_IDFA_POPUP", "false"}});
    QLSDK::SetReviewMode(true);
    EXPECT_TRUE(consent->asked.empty());

    (void)QLSDK::ShowConsent();
    // Both consents are expected as one combined request, not as two questions one after the
    // other.
    EXPECT_EQ(std::vector<ConsentType>{ConsentType::PrivacyPolicy | ConsentType::Analytics}, consent->asked);
}

// --- Provider gating on a set clock ---------------------------------------------------------------

struct GatingCase {
    const char* name;
    ConsentStatus analytics;
    bool afterRemoteConfig;
    bool waitForDeeplink;
    // Matters when waitForDeeplink is on. A first session needs both the property list's wait time
    // to pass and the attribution to answer; a later session needs the answer alone.
    bool firstSession;
    // The attribution's answer after its start (10: silent until its timeout).
    float conversionAfter;
    // When the analytics consent is decided (0: known at start).
    double decidedAt;
    // Expected: attribution made at, provider made at (none: never within 15 s).
    std::optional<double> attributionAt;
    std::optional<double> providerAt;
};

// The remote configuration arrives at 1 s; the property list waits 3 s in the first session. The
// wait routine begins a frame (0.1 s) after it is started.
TEST_F(QLSDKTest, GatingTable) {
    const std::optional<double> never;
    // The provider comes when the last gate in force opens. Remote, then 3 s: the configuration at
    // 1 s, the routine a frame later at 1.1, plus 3 s gives 4.1. Decided at 5 s, first session:
    // the answer comes at 7 s, but the wait from 5.1 ends at 8.1. First session, silent: the wait
    // is over at 3.1, yet the answer comes only at 10.
    const std::vector<GatingCase> cases = {
        {"analytics undecided", ConsentStatus::Unknown, false, false, true, 2, 0, never, never},
        {"undecided with every wait", ConsentStatus::Unknown, true, true, true, 2, 0, never, never},
        {"granted, no waits", ConsentStatus::Granted, false, false, true, 2, 0, 0.0, 0.1},
        {"denied, no waits", ConsentStatus::Denied, false, false, false, 2, 0, 0.0, 0.1},
        {"after the remote configuration", ConsentStatus::Granted, true, false, true, 2, 0, 0.0, 1.1},
        {"first session waits 3 s", ConsentStatus::Denied, false, true, true, 2, 0, 0.0, 3.1},
        {"later session waits for the answer", ConsentStatus::Granted, false, true, false, 2, 0, 0.0, 2.0},
        {"remote, then 3 s", ConsentStatus::Granted, true, true, true, 2, 0, 0.0, 4.1},
        {"remote, answer already in", ConsentStatus::Granted, true, true, false, 0.5f, 0, 0.0, 1.1},
        {"silent attribution: its timeout", ConsentStatus::Denied, false, true, false, 10, 0, 0.0, 10.0},
        {"first session, silent", ConsentStatus::Granted, false, true, true, 10, 0, 0.0, 10.0},
        {"remote, later session, silent", ConsentStatus::Granted, true, true, false, 10, 0, 0.0, 10.0},
        {"decided at 5 s", ConsentStatus::Granted, false, false, true, 2, 5.0, 5.0, 5.1},
        {"decided at 5 s, first session", ConsentStatus::Denied, false, true, true, 2, 5.0, 5.0, 8.1},
    };
    for (const GatingCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The clock returns to 0 and both fakes are replaced for each row, so a loaded
        // configuration or a decided consent from the row before cannot open a gate early.
        RestartLoop();
        remote = std::make_shared<FakeRemoteConfig>();
        consent = std::make_shared<FakeConsentService>();
        auto values = BaseConfiguration();
        values["initialize_after_remote_config"] = row.afterRemoteConfig ? "TRUE" : "FALSE";
        // Off is written in lower case here and in upper case for the flag above, so the table
        // covers both spellings.
        values["wait_for_deeplink"] = row.waitForDeeplink ? "TRUE" : "false";
        values["deeplink_wait_time"] = "3";
        WriteConfiguration(values);
        // Set for every row because a start marks the first session as used; without this the
        // later first-session rows would run as later sessions.
        Engine::PlayerPrefs::SetInt(QLSDK::FirstSessionKey, row.firstSession ? 1 : 0);
        conversionAfter = row.conversionAfter;
        NewProcess();
        GrantAll();
        // Everything is granted and then Analytics alone is taken back, so the row decides that
        // one consent. With decidedAt 0 it is known before the start, otherwise the script below
        // decides it while frames run.
        consent->statuses.erase(ConsentType::Analytics);
        if (row.decidedAt == 0) consent->statuses[ConsentType::Analytics] = row.analytics;
        int starts = 0;
        // Subscribed before StartQLSDK, so a start raised during that call would be counted too.
        auto counting = QLSDK::InitializationStartEvent().Subscribe([&starts] { ++starts; });

        QLSDK::StartQLSDK();
        RunUntil(15.0, [&](double now) {
            // The script runs before every frame, and loaded keeps this from happening twice. That
            // works because the load holds an entry; an empty one would leave loaded false and
            // repeat on each frame.
            if (!remote->loaded && now + 1e-6 >= 1.0) remote->Load({{"loaded", "1"}});
            // The test for Unknown lets the decision happen once, in the first frame that begins
            // at or after its time.
            if (row.decidedAt > 0 && now + 1e-6 >= row.decidedAt &&
                consent->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Unknown) {
                consent->Decide(ConsentType::Analytics, row.analytics);
            }
        });

        if (row.attributionAt) {
            ASSERT_TRUE(record->attributionAt.has_value());
            EXPECT_NEAR(*row.attributionAt, *record->attributionAt, 0.15);
            // A denied analytics consent still creates the attribution; it is told false. What
            // holds it back is an undecided consent.
            EXPECT_EQ(std::optional<bool>(row.analytics == ConsentStatus::Granted), record->gdprConsent);
            EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"af-app", "af-key"}}),
                      record->attributionInitialize);
        } else {
            EXPECT_EQ(0, record->attributionsMade);
        }
        if (row.providerAt) {
            ASSERT_TRUE(record->providerAt.has_value());
            EXPECT_NEAR(*row.providerAt, *record->providerAt, 0.15);
            EXPECT_EQ(1, starts);
            EXPECT_TRUE(QLSDK::InitializationComplete());
            // The provider is told true even in the rows where analytics is denied, because its
            // consent follows Profiling, which GrantAll granted in all rows.
            EXPECT_EQ((std::vector<std::string>{"SetConsent:true", "Initialize:auto"}), record->providerCalls);
        } else {
            EXPECT_EQ(0, record->providersMade);
            EXPECT_EQ(0, starts);
            EXPECT_FALSE(QLSDK::Instance()->AdsInitialized());
        }
    }
}

// A fetch that answered before attribution could start, with an empty configuration (which does
// not count as loaded), still lets the provider come: no second answer would ever come.
TEST_F(QLSDKTest, AnEmptyRemoteConfigurationFetchedEarlyDoesNotHoldTheProviderBack) {
    auto values = BaseConfiguration();
    values["initialize_after_remote_config"] = "TRUE";
    values["wait_for_deeplink"] = "false";
    WriteConfiguration(values);
    NewProcess();
    GrantAll();
    consent->statuses.erase(ConsentType::Analytics);
    QLSDK::StartQLSDK();
    RunUntil(2.0, [&](double now) {
        // Answers the SDK's own fetch once, from 0.5 s on. An empty load leaves loaded false and
        // the entries empty, so neither can mark it as done; the fetch counter is set back to 0
        // for that, which makes the condition fail in later frames.
        if (remote->fetches > 0 && now + 1e-6 >= 0.5 && !remote->loaded && remote->entries.Empty()) {
            remote->Load({});
            remote->fetches = 0;
        }
    });
    // By now the remote answer is in, and the undecided analytics consent alone holds the start
    // back.
    EXPECT_EQ(0, record->providersMade);
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    RunUntil(3.0);
    ASSERT_TRUE(record->providerAt.has_value());
    // The decision falls at 2 s and the wait routine begins a frame later, which gives 2.1.
    EXPECT_NEAR(2.1, *record->providerAt, 0.15);
}

// The wait time is the property list's own text, read the same whatever the device's language.
TEST_F(QLSDKTest, WaitTimeKeysAndTheirReading) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> keys;
        double providerAt;
    };
    // A missing or unreadable time falls back to 6 s, and the routine's one-frame start makes it
    // 6.1. The old spelling is read when the new one is absent, so 1.5 gives 1.6; with both
    // present the new one's 1 counts and gives 1.1, where the old one's 4 would give 4.1.
    const std::vector<Row> rows = {
        {"no wait-time key", {}, 6.1},
        {"2.5 seconds", {{"deeplink_wait_time", "2.5"}}, 2.6},
        {"old spelling alone", {{"deepling_wait_time", "1.5"}}, 1.6},
        {"new spelling wins", {{"deeplink_wait_time", "1"}, {"deepling_wait_time", "4"}}, 1.1},
        {"unreadable", {{"deeplink_wait_time", "soon"}}, 6.1},
    };
    TestSupport::LocaleEnvironment locale;
    // German writes its decimals with a comma. A reading that followed the locale could stop at
    // the point in "2.5" and wait 2 s, so the provider would come at about 2.1 and miss the
    // expected 2.6.
    TestSupport::LocaleEnvironment::Set("de_DE.UTF-8");
    // The answer comes at 0.5 s, sooner than the shortest wait in the table, so the wait time
    // alone decides when the provider is made.
    conversionAfter = 0.5f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RestartLoop();
        auto values = BaseConfiguration();
        values["wait_for_deeplink"] = "TRUE";
        for (const auto& [key, value] : row.keys) values[key] = value;
        WriteConfiguration(values);
        // The wait time applies to first sessions, and the start in the row before used the flag
        // up, so it is set again here.
        Engine::PlayerPrefs::SetInt(QLSDK::FirstSessionKey, 1);
        NewProcess();
        GrantAll();
        QLSDK::StartQLSDK();
        // Long enough for the latest expected start at 6.1 s.
        RunUntil(8.0);
        ASSERT_TRUE(record->providerAt.has_value());
        EXPECT_NEAR(row.providerAt, *record->providerAt, 0.15);
    }
}

TEST_F(QLSDKTest, ManualCachingAndNoConsentService) {
    auto values = BaseConfiguration();
    // Lower-case "true" is accepted for this flag and turns the provider's autoCache argument to
    // false, recorded as "manual".
    values["manual_interstitial_caching"] = "true";
    WriteConfiguration(values);
    NewProcess();
    GrantAll();
    QLSDK::StartQLSDK();
    RunUntil(1.0);
    EXPECT_EQ((std::vector<std::string>{"SetConsent:true", "Initialize:manual"}), record->providerCalls);

    // Without a consent service nothing consent-gated starts.
    RestartLoop();
    NewProcess();
    // The fake still holds every grant from above, but the lookup now returns null, so the SDK
    // cannot reach those statuses.
    consentPresent = false;
    QLSDK::StartQLSDK();
    RunUntil(2.0);
    EXPECT_EQ(0, record->attributionsMade);
    EXPECT_EQ(0, record->providersMade);
}

// The provider follows the personalized-ads decision, not the privacy policy: the one known at
// its start, then every change.
TEST_F(QLSDKTest, ProviderConsentFollowsProfilingEveryTime) {
    GrantAll();
    // Profiling is the one consent denied here while the privacy policy is granted, so the first
    // recorded call shows which of the two the provider follows.
    consent->statuses[ConsentType::Profiling] = ConsentStatus::Denied;
    QLSDK::StartQLSDK();
    RunUntil(1.0);
    ASSERT_EQ(1, record->providersMade);
    // Three decisions lead to two calls: Profiling granted gives ChangeConsent:true, the policy's
    // denial gives none, and Profiling denied gives ChangeConsent:false.
    consent->Decide(ConsentType::Profiling, ConsentStatus::Granted);
    consent->Decide(ConsentType::PrivacyPolicy, ConsentStatus::Denied);
    consent->Decide(ConsentType::Profiling, ConsentStatus::Denied);
    EXPECT_EQ((std::vector<std::string>{"SetConsent:false", "Initialize:auto", "ChangeConsent:true",
                                        "ChangeConsent:false"}),
              record->providerCalls);

    // After a framework restart a change arrives once, not twice.
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    // Cleared so that only calls after the restart count. A handler left subscribed from before it
    // would put a second entry into the list.
    record->providerCalls.clear();
    consent->Decide(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_EQ(std::vector<std::string>{"ChangeConsent:true"}, record->providerCalls);
}

TEST_F(QLSDKTest, TwoConsentChangesAndARestartStartOneProvider) {
    auto values = BaseConfiguration();
    // The wait keeps the start pending. This is a first session without a wait-time key, so the 6
    // s default applies: the restart at 1 s falls into the wait, and the one at 12 s comes after
    // the provider was made.
    values["wait_for_deeplink"] = "TRUE";
    WriteConfiguration(values);
    NewProcess();
    int starts = 0;
    auto counting = QLSDK::InitializationStartEvent().Subscribe([&starts] { ++starts; });
    std::vector<std::string> conversions;
    auto forwarded = QLSDK::ReceivedConversionData().Subscribe(
        [&conversions](const ConversionDataDictionary& data) { conversions.push_back(data.at("af_status")); });
    GrantAll();
    // Analytics is left undecided so that the decisions below, two before the restart and one
    // after it, each arrive as a change. Any of them could start a second attribution if the SDK
    // did not remember the first.
    consent->statuses.erase(ConsentType::Analytics);
    QLSDK::StartQLSDK();
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    RunUntil(1.0);
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    RunUntil(12.0);
    coreWillDeinitialize.Invoke();
    coreSucceeded.Invoke();
    RunUntil(13.0);
    EXPECT_EQ(1, record->attributionsMade);
    EXPECT_EQ(1, record->providersMade);
    EXPECT_EQ(1, starts);
    EXPECT_EQ(1, ObjectsNamed("AppsFlyerProvider"));
    EXPECT_EQ(1, ObjectsNamed("IronSourceProvider"));
    // The conversion data reaches the game once, although the SDK went through two restarts around
    // it.
    EXPECT_EQ(std::vector<std::string>{"Organic"}, conversions);
}

TEST_F(QLSDKTest, FacebookStartsOnceAndFollowsTheDecisions) {
    auto& facebook = Facebook::FacebookClient::Instance();
    int completions = 0;
    auto completed = QLSDK::FbInitComplete().Subscribe([&completions] { ++completions; });
    QLSDK::StartQLSDK();
    // A denial starts Facebook just as well; what the start needs is a decision, not a grant.
    consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    RunUntil(0.5);
    EXPECT_TRUE(facebook.IsInitialized());
    EXPECT_EQ(1, completions);
    consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    consent->Decide(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    int inits = 0;
    int options = 0;
    std::vector<std::string> tracking;
    // The client's recorded calls are read in order. Init and the data processing options are
    // counted, while the tracking calls keep their values because their sequence is checked.
    for (const auto& call : facebook.Calls()) {
        if (call.operation == "Init") {
            ++inits;
            EXPECT_EQ("fb-app", call.Argument("appId"));
        }
        if (call.operation == "SetDataProcessingOptions") ++options;
        if (call.operation == "SetAdvertiserTrackingEnabled") tracking.push_back(call.Argument("enabled"));
    }
    EXPECT_EQ(1, inits);
    EXPECT_EQ(1, options);
    // Set again on every check while decided: its own change and the policy's, then denied.
    EXPECT_EQ((std::vector<std::string>{"true", "true", "false"}), tracking);
}

TEST_F(QLSDKTest, AdCallsWarnWhileConsentIsUndecided) {
    QLSDK::StartQLSDK();
    log.Clear();
    // The question and the show call each give one warning, which makes the two expected below.
    EXPECT_FALSE(QLSDK::IsInterstitialReady("level_end"));
    QLSDK::ShowRewarded("free_gems");
    EXPECT_EQ(2, log.Count(Engine::LogType::Warning, std::string(QLSDK::UndefinedConsentMessage)));
    // GrantAll raises no event, so the missing warning afterwards shows that the ad call looks at
    // the present statuses and does not depend on having heard of a change.
    GrantAll();
    log.Clear();
    QLSDK::ShowBanner();
    EXPECT_EQ(0, log.Count(std::string(QLSDK::UndefinedConsentMessage)));
}

TEST_F(QLSDKTest, BackFromBackgroundOnlyAfterAPause) {
    int back = 0;
    auto subscription = QLSDK::BackFromBackgroundEvent().Subscribe([&back] { ++back; });
    QLSDK::StartQLSDK();
    Engine::PlayerLoop::RunFrame();
    // A resume without a pause before it, as may happen when an application starts, is not a
    // return from the background.
    Engine::PlayerLoop::SetApplicationPaused(false);
    EXPECT_EQ(0, back);
    Engine::PlayerLoop::SetApplicationPaused(true);
    Engine::PlayerLoop::SetApplicationPaused(false);
    EXPECT_EQ(1, back);
}

}  // namespace QLSDKTests

namespace QLSDKTests {

// The ad calls go through the three mechanisms, whose news reaches the game as the SDK's own
// events from the start (a cross-promotion video before the provider exists is paid too); the
// provider reaches every mechanism once it starts.
TEST_F(QLSDKTest, AdCallsGoThroughTheMechanismsAndTheirNewsBecomesTheSDKsEvents) {
    using MechanismTestSupport::ScriptedAd;
    auto calls = std::make_shared<MechanismTestSupport::CallLog>();
    MechanismTestSupport::ScriptedCrossPromo crossPromo(calls);
    // Installed before the start, because the three mechanism objects are expected as soon as
    // StartQLSDK returns.
    SetMechanismComponents(QLSDK::Components(),
                           {.ad = [&crossPromo](Halvoran::CrossPromo::AdUnit) { return crossPromo.GetAd(); },
                            .grantReward = [](const Halvoran::CrossPromo::IAd& ad) {
                                return static_cast<const ScriptedAd&>(ad).grantReward;
                            }});
    // The ad whose Show came last.
    const auto shownLast = [&]() -> ScriptedAd& {
        // Log lines have the form "name Show". The search runs from the end, and dropping the last
        // 5 characters, the space and the word, leaves the name that finds the ad. At least one ad
        // must have been shown before this is called, or the iterators point at nothing.
        const auto call = std::find_if(calls->rbegin(), calls->rend(), [](const std::string& c) { return c.ends_with(" Show"); });
        const std::string name = call->substr(0, call->size() - 5);
        return **std::find_if(crossPromo.handedOut.begin(), crossPromo.handedOut.end(),
                              [&name](const auto& ad) { return ad->name == name; });
    };
    std::vector<std::string> events;
    const auto note = [&events](const char* name) { return [&events, name] { events.push_back(name); }; };
    QLSDK::VideoDisplayEvent().Add(note("video display"));
    QLSDK::VideoSuccessEvent().Add(note("video success"));
    QLSDK::VideoCancelEvent().Add(note("video cancel"));
    QLSDK::VideoFailEvent().Add(note("video fail"));
    QLSDK::VideoClickEvent().Add(note("video click"));
    QLSDK::InterstitialDisplayEvent().Add(note("interstitial display"));
    QLSDK::InterstitialCloseEvent().Add(note("interstitial close"));
    QLSDK::InterstitialFailEvent().Add(note("interstitial fail"));
    QLSDK::BannerDisplayEvent().Add(note("banner display"));

    QLSDK::StartQLSDK();
    EXPECT_EQ(1, ObjectsNamed(std::string(RewardedMechanism::ObjectName)));
    EXPECT_EQ(1, ObjectsNamed(std::string(InterstitialMechanism::ObjectName)));
    EXPECT_EQ(1, ObjectsNamed(std::string(BannerMechanism::ObjectName)));
    // With these values the provider serves the first interstitial below and cross-promotion the
    // second, the first banner call goes to cross-promotion, and a rewarded video goes there when
    // the provider has none.
    remote->Load({{"ZompRewardedInterval", "0"}, {"ZompInterstitialInterval", "2"}, {"ZompBannerInterval", "1"}});

    // No provider yet: cross-promotion serves the video, and its reward is paid.
    QLSDK::ShowRewarded("free_gems");
    ASSERT_EQ(1u, crossPromo.handedOut.size());
    crossPromo.Last().clicked.Invoke();
    // Finishing with true earns the reward and ends in "video success"; near the end of the test
    // another ad finishes with false and ends in "video cancel".
    crossPromo.Last().Finish(true);
    // A frame is run before the comparison so that news delivered on the next frame is in the
    // list.
    RunUntil(Engine::Time::RealtimeSinceStartupAsDouble() + FrameSeconds);
    EXPECT_EQ((std::vector<std::string>{"video click", "video display", "video success"}), events);
    EXPECT_EQ(0, record->providersMade);

    GrantAll();
    // The grants above were written silently after the start, so this decision is what makes the
    // SDK look at the consents and start the provider.
    consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    RunUntil(Engine::Time::RealtimeSinceStartupAsDouble() + 1.0);
    ASSERT_EQ(1, record->providersMade);
    const auto provider = QLSDK::Instance()->AdsProvider();

    // Every mechanism has the provider now.
    record->videoAvailable = true;
    record->interstitialReady = true;
    record->providerCalls.clear();
    events.clear();
    QLSDK::ShowRewarded("free_gems");
    // The recording provider raises nothing by itself, so the test plays the end of each ad. No
    // display events are played, which is why the expected list holds just the success and the
    // close.
    provider->VideoSuccessEvent().Invoke();
    QLSDK::ShowInterstitial("level_end");
    provider->EndOfAdEvent().Invoke();
    EXPECT_EQ((std::vector<std::string>{"ShowVideo:free_gems", "ShowAdWithLocation:level_end"}), record->providerCalls);
    EXPECT_EQ((std::vector<std::string>{"video success", "interstitial close"}), events);
    // From here on the provider has nothing ready, so a video or interstitial that still appears
    // comes from cross-promotion.
    record->videoAvailable = false;
    record->interstitialReady = false;

    // The banner's cross-promotion turn takes the provider's banner down.
    events.clear();
    record->providerCalls.clear();
    QLSDK::ShowBanner();
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ("HideBanner", record->providerCalls.back());
    // The ads are held through pointers in handedOut, so this reference stays valid when later ads
    // are added to it.
    ScriptedAd& banner = shownLast();
    banner.shown.Invoke();

    // A cross-promotion interstitial (its interval's turn) over the banner: down while it shows,
    // back before the close.
    QLSDK::ShowInterstitial("level_end");
    ScriptedAd& interstitial = shownLast();
    // Had no new ad been shown, shownLast would have returned the banner again, and the events
    // below would go to the wrong ad.
    ASSERT_NE(&banner, &interstitial);
    interstitial.shown.Invoke();
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    interstitial.hidden.Invoke();
    RunUntil(Engine::Time::RealtimeSinceStartupAsDouble() + FrameSeconds);
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    EXPECT_EQ((std::vector<std::string>{"banner display", "interstitial display", "interstitial close"}), events);

    // With ads switched off interstitials and banners stop; rewarded videos go on.
    events.clear();
    // The banner is taken down first, so the check after ShowBanner tells a refused banner from
    // one that was still up.
    QLSDK::HideBanner();
    QLSDK::DisableAds(false);
    QLSDK::ShowBanner();
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    // The count is taken before the interstitial call; if it stays the same, the switched-off SDK
    // did not even ask cross-promotion for an ad.
    const std::size_t handedOut = crossPromo.handedOut.size();
    QLSDK::ShowInterstitial("level_end");
    EXPECT_EQ(handedOut, crossPromo.handedOut.size());
    QLSDK::ShowRewarded("free_gems");
    shownLast().Finish(false);
    RunUntil(Engine::Time::RealtimeSinceStartupAsDouble() + FrameSeconds);
    EXPECT_EQ((std::vector<std::string>{"video display", "video cancel"}), events);
    EXPECT_FALSE(QLSDK::IsRewardedShowed());
}

}  // namespace QLSDKTests
