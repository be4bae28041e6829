/*
 * Runs the IronSource provider against a scripted mediation library and checks what it sends there
 * and which events it raises. Start() creates the provider on a game object, sets consent,
 * initializes it and runs two frames for the library's answer. Library answers go through the
 * main-thread queue, which the fixture empties on each update, so a result shows only after a
 * frame. Delays follow a manual clock: Advance() moves it, waits for answers that have fallen due
 * and then runs a frame. Loads and shows are scripted before the provider asks for them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/mediation/IronSourceProvider.h"
#include "framework/firebase/IFirebase.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/mediation/IronSource.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

namespace IronSourceProviderTests {

using Mediation::IronSource;
using Mediation::LoadAnswer;
using Mediation::RewardedShow;
using Tarvosk::Quillora::ImpressionRecord;
using Tarvosk::Quillora::IronSourceProvider;
using Halvoran::Utility::ThreadUtility;

// Records event names and, for events sent with parameters, the thread they came on. The plain
// overload and LogEventOnce add a name but no thread entry, so the two lists can differ in length.
class RecordingFirebase : public Halvoran::Firebase::IFirebaseAnalytics {
public:
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }
    void LogEvent(const std::string& eventName, const Halvoran::Firebase::FirebaseEventParameters&) override {
        events.push_back(eventName);
        onMainThread.push_back(ThreadUtility::IsMainThread());
    }
    void LogEventOnce(const std::string& eventName) override { LogEvent(eventName); }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string&, const std::string&) override {}
    std::string AppInstanceId() const override { return {}; }
    void SetAppInstanceId(std::string) override {}

    std::vector<std::string> events;
    std::vector<bool> onMainThread;
};

// The provider on its object over the library stand-in, with a clock the test moves and the
// frame loop pumping the main-thread queue.
class IronSourceProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        ThreadUtility::SetMainThreadId();
        // Stands in for the application's own pump. Without it, callbacks queued for the main
        // thread would stay in the queue however many frames are run.
        pump_ = Engine::PlayerLoop::UpdateEvent().Subscribe([] { ThreadUtility::InvokeAwaitingCallbacks(); });
        IronSource::Reset();
        IronSource::SetClock(clock_);
        // Player preferences outlive a single test, so counters and flags left by an earlier one
        // would change the expected values.
        for (const char* key : {"qlsdk_showed_video", "qlsdk_canceled_video", "QLSDK_ad_source", "QL_HAVE_PURCHASE"})
            Engine::PlayerPrefs::DeleteKey(key);
        localParameters_["IronSource_id"] = "app-key-1";
    }

    void TearDown() override {
        // The provider goes first, while the library and its clock are still in place, and the
        // loop it runs on is reset last. The check covers a test that ends before Start() made the
        // object.
        if (object_) Engine::Object::DestroyImmediate(object_.Get());
        IronSource::SetClock(nullptr);
        IronSource::Reset();
        Engine::PlayerLoop::Reset();
    }

    IronSourceProvider::Environment MakeEnvironment() {
        IronSourceProvider::Environment environment;
        // Remote and local parameters are separate maps, and both answer a missing key with empty
        // text. The lookups capture the fixture, so a test can fill the maps at any time before
        // the provider reads them.
        environment.parameter = [this](std::string_view key) {
            const auto found = remoteParameters_.find(std::string(key));
            return found == remoteParameters_.end() ? std::string() : found->second;
        };
        environment.localParameter = [this](std::string_view key) {
            const auto found = localParameters_.find(std::string(key));
            return found == localParameters_.end() ? std::string() : found->second;
        };
        // Hands out a null service, so consent in these tests comes from SetConsent alone.
        environment.consentService = [] { return std::shared_ptr<Halvoran::Consent::IConsentService>(); };
        environment.firebase = [this] { return firebase_; };
        environment.attributionDeviceId = [] { return std::string("af-device-1"); };
        environment.logAdRevenue = [this](const std::string& network, double revenue, const std::string& format,
                                          const std::string& unit) {
            // std::to_string writes six decimals, so a revenue of 0.12 is recorded as "0.120000".
            // The expected strings depend on that.
            adRevenue_.push_back(network + " " + std::to_string(revenue) + " " + format + " " + unit);
            adRevenueOnMain_.push_back(ThreadUtility::IsMainThread());
        };
        // The outer function is called with the provider's object and returns the function that
        // takes the impressions. Both capture the fixture and write to its list.
        environment.startImpressionTracker = [this](Engine::GameObject&) -> IronSourceProvider::TrackImpression {
            return [this](const ImpressionRecord& record, const std::string& mediation, double revenue) {
                tracked_.push_back(mediation + " " + std::to_string(revenue) + " " +
                                   (record.Find("adUnit") ? record.Find("adUnit")->Text() : "?"));
            };
        };
        environment.clock = clock_;
        return environment;
    }

    // Starts the provider and lets the library's init answer arrive.
    IronSourceProvider& Start(bool autoCache = false, bool consent = true) {
        object_ = Engine::GameObject::Create("IronSourceProvider");
        provider_ = object_->AddComponent<IronSourceProvider>(MakeEnvironment());
        // Consent is given before Initialize(), so the initialization already has the player's
        // answer to pass on.
        provider_->SetConsent(consent);
        provider_->Initialize(autoCache);
        // The answer is queued first and handled when a frame pumps the queue. With a silent or
        // delayed answer set beforehand, Start() returns with the provider still uninitialized.
        Frames(2);
        return *provider_;
    }

    void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // Moves the clock, lets the library's delayed answers reach the queue, and runs a frame.
    void Advance(double seconds) {
        // The cast is needed because seconds come as a floating-point value while the clock counts
        // in its own unit; any fraction below that unit is cut off.
        clock_->Advance(std::chrono::duration_cast<Halvoran::WaitClock::Duration>(std::chrono::duration<double>(seconds)));
        // Due answers are delivered by another thread, so real time has to pass here. The limit of
        // 2000 sleeps of at least 1 ms keeps an answer that fails to come from hanging the test.
        for (int i = 0; i < 2000 && IronSource::DueAnswers() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }

    std::shared_ptr<TestSupport::ManualClock> clock_ = std::make_shared<TestSupport::ManualClock>();
    std::shared_ptr<RecordingFirebase> firebase_ = std::make_shared<RecordingFirebase>();
    std::map<std::string, std::string> remoteParameters_;
    std::map<std::string, std::string> localParameters_;
    std::vector<std::string> adRevenue_;
    std::vector<bool> adRevenueOnMain_;
    std::vector<std::string> tracked_;
    Engine::Ref<Engine::GameObject> object_;
    Engine::Ref<IronSourceProvider> provider_;
    Halvoran::ScopedSubscription pump_;
    TestSupport::LogCapture log_;
};

TEST_F(IronSourceProviderTest, InitializationSendsKeySegmentConsentAndUser) {
    // The source text is reduced to letters before it goes into the segment: "google_ads - x" is
    // expected as "AdSource=googleadsx".
    Engine::PlayerPrefs::SetString("QLSDK_ad_source", "google_ads - x");
    remoteParameters_ = {{"ironsource_custom_segment_name_1", "tier"},
                         {"ironsource_custom_segment_value_1", "gold"},
                         {"ironsource_custom_segment_name_2", "lonely"},
                         {"IS_TEST_SUITE_ON", "true"}};
    auto& provider = Start(false, false);

    EXPECT_TRUE(provider.IronSourceInitialized());
    EXPECT_EQ(IronSource::LastArguments("init"), std::vector<std::string>{"app-key-1"});
    EXPECT_EQ(IronSource::LastArguments("adQuality.initialize"), std::vector<std::string>{"app-key-1"});
    EXPECT_EQ(IronSource::LastArguments("setUserId"), std::vector<std::string>{"af-device-1"});
    EXPECT_EQ(IronSource::LastArguments("setSegment"),
              std::vector<std::string>{"isPaying=0;tier=gold;RAMMemory=4096;AdSource=googleadsx"});
    EXPECT_EQ(IronSource::MetaData("is_test_suite"), "enable");
    // The flag is the reverse of consent: consent false gives "true" here, and granting it later
    // gives "false".
    EXPECT_EQ(IronSource::MetaData("do_not_sell"), "true");
    EXPECT_EQ(IronSource::LastArguments("setConsent"), std::vector<std::string>{"false"});
    // Limited data use is switched off only with consent.
    EXPECT_EQ(IronSource::Count("AdSettings.setDataProcessingOptions"), 0);
    EXPECT_TRUE(log_.Contains("IronSourceProvider :: onSegmentReceivedEvent :: isPaying=0"));
}

TEST_F(IronSourceProviderTest, EveryLaterConsentChangeReachesTheService) {
    auto& provider = Start(false, false);
    provider.SetConsent(true);
    EXPECT_EQ(IronSource::MetaData("do_not_sell"), "false");
    EXPECT_EQ(IronSource::LastArguments("setConsent"), std::vector<std::string>{"true"});
    EXPECT_EQ(IronSource::LastArguments("adQuality.setUserConsent"), std::vector<std::string>{"true"});
    // Granting consent sends an empty options list and two zeros, the call that was absent while
    // consent was refused.
    EXPECT_EQ(IronSource::LastArguments("AdSettings.setDataProcessingOptions"),
              (std::vector<std::string>{"[]", "0", "0"}));
    provider.SetConsent(false);
    EXPECT_EQ(IronSource::MetaData("do_not_sell"), "true");
}

TEST_F(IronSourceProviderTest, OperationsWaitForTheServicesInitialization) {
    // Must be set before Start(), as that is where initialization is asked for. Silent means the
    // answer does not come, so the provider stays in its waiting state.
    IronSource::SetInitAnswer(Mediation::InitAnswer::Silent);
    auto& provider = Start();
    EXPECT_FALSE(provider.IsInterstitialReady("menu"));
    EXPECT_FALSE(provider.IsVideoAvailable("free_gems"));
    provider.StartCachingInterstitial();
    provider.ShowVideo("free_gems");
    // Counting library calls matters here because the provider's methods return without an error;
    // zero shows that the requests were stopped before the library.
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 0);
    EXPECT_EQ(IronSource::Count("showRewardedVideo"), 0);
}

TEST_F(IronSourceProviderTest, OverlappingInterstitialLoadsAreHeldForFiveSeconds) {
    // A silent load is neither loaded nor failed, so the first request stays open and the hold is
    // released by time alone.
    IronSource::SetDefaultInterstitialLoad({LoadAnswer::Outcome::Silent});
    auto& provider = Start();
    provider.StartCachingInterstitial();
    Advance(2.0);
    provider.StartCachingInterstitial();
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 1);
    EXPECT_TRUE(provider.IsInterstitialStillCaching());
    // The first load began at 0 s. The request at 2 s falls within the five seconds and is held
    // back; this brings the clock to 6 s, where a new load is allowed.
    Advance(4.0);
    provider.StartCachingInterstitial();
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 2);
}

TEST_F(IronSourceProviderTest, FailedLoadsRetryAfterAGrowingPauseAndASuccessResetsIt) {
    IronSource::QueueInterstitialLoads({{LoadAnswer::Outcome::Failed}, {LoadAnswer::Outcome::Failed},
                                        {LoadAnswer::Outcome::Failed}, {LoadAnswer::Outcome::Silent}});
    auto& provider = Start();
    provider.StartCachingInterstitial();
    // Delivers the first failure, which starts the first pause. The same step follows each later
    // load, since a pause is measured from the handled failure and not from the request.
    Frames(1);
    Advance(1.42);  // 2^0.5 after the first failure
    Frames(1);
    Advance(2.0);  // 2^1 after the second
    Frames(1);
    ASSERT_EQ(IronSource::Count("loadInterstitial"), 3);
    EXPECT_EQ(provider.RetryInterstitialAttempt(), 3.0f);
    // The third pause is about 2.83 s. After 2.8 s nothing may have been loaded yet, and the 0.05
    // s that follow bring it to 2.85 s, just past the limit.
    Advance(2.8);
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 3);
    Advance(0.05);  // 2^1.5, about 2.83 s, after the third
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 4);

    // The fourth load is silent and still open, so the five-second hold has to run out before
    // StartCachingInterstitial can begin another.
    Advance(6.0);
    IronSource::QueueInterstitialLoads({{LoadAnswer::Outcome::Loaded}});
    provider.StartCachingInterstitial();
    Frames(1);
    EXPECT_EQ(provider.RetryInterstitialAttempt(), 0.0f);
}

TEST_F(IronSourceProviderTest, TheRetryPauseStopsGrowingAtSixtyFourSeconds) {
    struct Case {
        float attempt;
        double seconds;
    };
    // The pause is two to the power of half the attempt: attempt 4 gives 4 s and attempt 12 gives
    // 64 s. Attempt 13 would give about 90.5 s and is held at 64, as is the far larger value for
    // 200.
    for (const Case& c : {Case{1, 1.41421}, Case{2, 2.0}, Case{4, 4.0}, Case{6, 8.0}, Case{12, 64.0}, Case{13, 64.0},
                          Case{200, 64.0}})
        EXPECT_NEAR(IronSourceProvider::InterstitialRetryDelay(c.attempt), c.seconds, 1e-4) << c.attempt;
}

// Follows an interstitial from automatic caching through display to its end, including the load of
// its successor.
TEST_F(IronSourceProviderTest, AnInterstitialShownByTheProviderEndsWithEndOfAd) {
    auto& provider = Start(true);
    Frames(2);
    ASSERT_TRUE(provider.IsInterstitialReady("menu"));
    std::vector<std::string> seen;
    // The events are noted in one list so that the check covers their order. The returned
    // subscriptions are kept in variables for the length of the test.
    auto display = provider.InterstitialDisplayEvent().Subscribe([&](const std::string& p) { seen.push_back("display " + p); });
    auto end = provider.EndOfAdEvent().Subscribe([&] { seen.push_back("end"); });
    provider.ShowAdWithLocation("menu");
    EXPECT_TRUE(provider.IsAdShowed());
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"display menu", "end"}));
    EXPECT_FALSE(provider.IsAdShowed());
    // One load came from automatic caching at the start and the second followed the end of the ad,
    // with no request from the test.
    EXPECT_EQ(IronSource::Count("loadInterstitial"), 2);  // the next one is loaded at once
}

// One row for the outcome test: the script the library plays, when the decision is due, and what
// must have been reported and stored by then.
struct RewardedCase {
    std::string name;
    // Script text in the form RewardedShow::Parse reads. It has to be valid, as the test uses the
    // parsed value without checking it.
    std::string show;
    // Seconds from the close of the video to the decision. The test spends 0.5 of them first to
    // look for an early outcome, so the value must not be below that.
    double closeToDecision;
    std::string outcome;
    // The expected value of the stored "qlsdk_canceled_video" counter, which starts from nothing
    // because SetUp deletes the key.
    int canceled;
};

class RewardedOutcomeTest : public IronSourceProviderTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcomeTest, TheOutcomeIsDecidedOneSecondAfterTheClose) {
    const RewardedCase& c = GetParam();
    IronSource::QueueRewardedShows({*RewardedShow::Parse(c.show)});
    auto& provider = Start();
    std::vector<std::string> outcomes;
    auto success = provider.VideoSuccessEvent().Subscribe([&] { outcomes.push_back("success"); });
    auto cancel = provider.VideoCanceledEvent().Subscribe([&] { outcomes.push_back("canceled"); });
    auto fail = provider.VideoFailEvent().Subscribe([&](const std::string& p) { outcomes.push_back("fail " + p); });

    provider.ShowVideo("free_gems");
    EXPECT_TRUE(provider.IsVideoShowed());
    Frames(2);  // the player watches and closes
    Advance(0.5);
    // Half a second after the close nothing may be decided yet, because a reward can still arrive.
    // A failed show is the exception: there is no reward to wait for.
    EXPECT_TRUE(outcomes.empty() || c.outcome.starts_with("fail"));
    Advance(c.closeToDecision - 0.5);
    // Goes a full second beyond the decision, to 2 s after the close. The reward that is 1.5 s
    // late arrives in this stretch and must not add a second outcome.
    Advance(1.0);

    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("qlsdk_canceled_video", 0), c.canceled);
    // The showed counter goes up for canceled videos as well as rewarded ones, and stays at 0 only
    // when the show itself failed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("qlsdk_showed_video", 0), c.outcome.starts_with("fail") ? 0 : 1);
}

// The delays lie on either side of the one-second decision: a reward after 500 ms still counts as
// success, one after 1500 ms comes too late and the video is stored as canceled. The row names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shows, RewardedOutcomeTest,
    ::testing::Values(RewardedCase{"Finished", "finish", 1.0, "success", 0},
                      RewardedCase{"RewardHalfASecondLate", "reward-late:500", 1.0, "success", 0},
                      RewardedCase{"ClosedEarly", "close-early", 1.0, "canceled", 1},
                      RewardedCase{"RewardAfterTheSettle", "reward-late:1500", 1.0, "canceled", 1},
                      RewardedCase{"ShowFailed", "show-failed", 1.0, "fail free_gems", 0}),
    [](const auto& param) { return param.param.name; });

TEST_F(IronSourceProviderTest, ARewardAfterTheSettlePaysNothingAndWarns) {
    // The second show is scripted to close without a reward. A success there could come only from
    // the first video's late reward being carried over.
    IronSource::QueueRewardedShows({*RewardedShow::Parse("reward-late:1500"), *RewardedShow::Parse("close-early")});
    auto& provider = Start();
    int successes = 0;
    auto success = provider.VideoSuccessEvent().Subscribe([&] { ++successes; });
    provider.ShowVideo("free_gems");
    Frames(2);
    Advance(1.0);
    // Brings the clock to 1.6 s after the close. The video was settled as canceled at 1.0 s, and
    // the reward due at 1.5 s is now delivered and dropped with a warning.
    Advance(0.6);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "arrived after the video was settled"), 1);
    // Nor does it count for the next video.
    provider.ShowVideo("free_gems");
    Frames(2);
    Advance(1.0);
    EXPECT_EQ(successes, 0);
}

// Every settle waits on the provider's clock and lets go of it after: videos in a row leave the
// clock as shared as before (it once lost one share per video and was freed under the provider).
TEST_F(IronSourceProviderTest, VideosInARowEachSettleAndLeaveTheClockAsShared) {
    auto& provider = Start();
    // Taken after Start(), so the shares that the provider and the library hold for good are part
    // of the baseline.
    const long shares = clock_.use_count();
    int successes = 0;
    auto success = provider.VideoSuccessEvent().Subscribe([&] { ++successes; });
    for (int video = 1; video <= 6; ++video) {
        provider.ShowVideo("free_gems");
        Frames(2);
        Advance(1.0);
        // Gives the finished wait another step to let go of its share of the clock before the
        // count is compared.
        Advance(0.1);
        EXPECT_EQ(successes, video);
        EXPECT_EQ(clock_.use_count(), shares) << "after video " << video;
    }
}

TEST_F(IronSourceProviderTest, ACappedPlacementFailsOnTheNextFrame) {
    IronSource::SetRewardedPlacementCapped("capped", true);
    auto& provider = Start();
    std::vector<std::string> failed;
    auto fail = provider.VideoFailEvent().Subscribe([&](const std::string& p) { failed.push_back(p); });
    provider.ShowVideo("capped");
    // The failure must not be raised inside ShowVideo, although the log line is already written by
    // then. The event follows with the next frame.
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(log_.Contains("IronSourceProvider :: showRewardedVideo FAIL"));
    Frames(1);
    EXPECT_EQ(failed, std::vector<std::string>{"capped"});
    // A capped placement is refused by the provider itself, so the library does not see a show
    // request.
    EXPECT_EQ(IronSource::Count("showRewardedVideo"), 0);
}

TEST_F(IronSourceProviderTest, HidingDuringALoadHidesTheBannerWhenItArrives) {
    // The 300 ms delay leaves the load open while ShowBanner and HideBanner are called one after
    // the other.
    IronSource::QueueBannerLoads({{LoadAnswer::Outcome::Loaded, std::chrono::milliseconds(300)}});
    auto& provider = Start();
    int hidden = 0;
    auto hide = provider.BannerHideEvent().Subscribe([&] { ++hidden; });
    provider.ShowBanner();
    provider.HideBanner();
    // The banner arrives now, after the hide request. The provider has to remember that request,
    // or the finished load would put the banner on screen.
    Advance(0.3);
    Frames(1);
    EXPECT_FALSE(provider.IsBannerShowed());
    EXPECT_FALSE(IronSource::IsBannerDisplayed());
    // The hide event is raised once in all, although the hide was asked for before there was a
    // banner to hide.
    EXPECT_EQ(hidden, 1);
}

TEST_F(IronSourceProviderTest, ABannerAskedForBeforeInitializationLoadsOnceItIsDone) {
    IronSource::SetInitAnswer(Mediation::InitAnswer::Delayed, std::chrono::milliseconds(2500));
    auto& provider = Start();
    provider.ShowBanner();
    // The second request while the first is still waiting must not lead to a second load; the
    // count at the end stays at 1.
    provider.ShowBanner();
    Advance(1.0);
    Advance(1.0);
    // The clock stands at 2.0 s and initialization is due at 2.5 s, so the banner has to be
    // waiting still.
    EXPECT_EQ(IronSource::Count("loadBanner"), 0);
    Advance(0.5);  // initialized now
    // The waiting request needs time after initialization to go ahead, and the extra frame lets
    // the load's answer through.
    Advance(1.0);
    Frames(1);
    EXPECT_EQ(IronSource::Count("loadBanner"), 1);
    EXPECT_TRUE(provider.IsBannerShowed());
}

TEST_F(IronSourceProviderTest, ImpressionsReachTheTrackerFirebaseAndAttributionOnTheMainThread) {
    auto& provider = Start();
    (void)provider;
    // An impression without revenue. It must leave no trace in the tracker, the analytics or the
    // attribution, so the lists below hold just the second one.
    IronSource::DeliverImpression(IronSource::MakeImpression(std::nullopt));
    // Delivered on a thread of the library, which is why the recorders note whether they run on
    // the main thread.
    IronSource::DeliverImpression(IronSource::MakeImpression(0.12), Mediation::ImpressionThread::Library);
    // Waits for that thread to finish its delivery, up to 2000 short sleeps. Running the frame
    // earlier could pump the queue before the impression is in it.
    for (int i = 0; i < 2000 && IronSource::PendingAnswers() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);

    // The tracker gets "IronSource" as the name and the attribution gets "ironsource"; the
    // difference in case is part of what is checked.
    EXPECT_EQ(tracked_, std::vector<std::string>{"IronSource 0.120000 rewarded_video"});
    EXPECT_EQ(firebase_->events, std::vector<std::string>{"ad_impression"});
    // One entry shows two things: the event was sent with parameters, since the plain overload
    // adds nothing here, and it was sent from the main thread.
    EXPECT_EQ(firebase_->onMainThread, std::vector<bool>{true});
    EXPECT_EQ(adRevenue_, std::vector<std::string>{"ironsource 0.120000 rewarded_video Bidding"});
    EXPECT_EQ(adRevenueOnMain_, std::vector<bool>{true});
}

TEST_F(IronSourceProviderTest, SwitchedOffImpressionDataStillReachesFirebaseAndAttribution) {
    // Written before Start() so that the provider finds the switch whether it reads it at
    // initialization or on each impression.
    remoteParameters_["QLSDK_DISABLE_SENDING_IMPRESSION_DATA_IS"] = "TRUE";
    Start();
    IronSource::DeliverImpression(IronSource::MakeImpression(0.5));
    Frames(1);
    // The switch stops the tracker alone. Analytics and attribution must each still get the one
    // impression.
    EXPECT_TRUE(tracked_.empty());
    EXPECT_EQ(firebase_->events.size(), 1u);
    EXPECT_EQ(adRevenue_.size(), 1u);
}

TEST(RewardedShowTest, ScriptTextsParse) {
    // Parsing and writing back must give the same text, delay included. value() throws if a text
    // is refused, so a parse failure shows up as an error and not as a wrong comparison.
    for (const char* text : {"finish", "close-early", "reward-late:1500", "show-failed"})
        EXPECT_EQ(RewardedShow::Parse(text).value().Text(), text);
    // Refused are empty text, a delay that is missing, negative or followed by other characters,
    // and a name in the wrong case.
    for (const char* text : {"", "reward-late:", "reward-late:-1", "reward-late:1x", "Finish"})
        EXPECT_FALSE(RewardedShow::Parse(text)) << text;
}

}  // namespace IronSourceProviderTests
