/*
 * Checks how an analytics tracker turns ad displays, fills and failures into recorded events, and
 * how it tells a tablet from a phone. Tracker tests build the component on a game object, inject a
 * recording service, a tablet flag and a probe address, then compare the recorded event strings.
 * Displays and fills are recorded during the call, while a failure starts a routine that waits for
 * a network probe, so those tests must run player loop frames. The tablet tests instead script the
 * chain of Java objects the static check reads, with screen pixels set on the engine.
 */
#include "ads/analytics/AnalyticsTracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "platform/android/JavaInstance.h"
#include "platform/android/JavaRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "support/CaseNames.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

namespace AnalyticsTrackerTests {

using Tarvosk::Quillora::AdType;
using Tarvosk::Quillora::AnalyticsTracker;

// The service and tablet callbacks capture this fixture and read its fields when called, so a test
// can set a flag before using the tracker. TearDown resets the loop while those fields still
// exist.
class AnalyticsTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player loop is static state shared by all tests in the process, so it is reset on
        // both sides of a test to keep routines from carrying over.
        Engine::PlayerLoop::Reset();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Engine::Ref<AnalyticsTracker> MakeTracker(std::string probeUrl = "http://probe.test/") {
        // The game object is kept in a member so the component still has its owner after this
        // function returns, even when the caller uses the result as a temporary.
        object = Engine::GameObject::Create("AnalyticsTracker");
        return object->AddComponent<AnalyticsTracker>(AnalyticsTracker::Environment{
            .firebaseService = [this] { return withFirebase ? firebase : nullptr; },
            .isTablet = [this] { return tablet; },
            .probeUrl = std::move(probeUrl),
        });
    }

    // Runs frames until the condition holds; the probe's exchange ends on a thread of its own.
    bool FramesUntil(const std::function<bool()>& condition) {
        // A frame runs before each check, so the condition is never tested on stale state. The
        // thousand pauses of 2 ms give the probe's thread at least two seconds of real time before
        // the wait fails; a manual clock would not help here.
        for (int i = 0; i < 1000; ++i) {
            Engine::PlayerLoop::RunFrame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // The fixture holds its own reference, so a test can read the recorded events even when the
    // tracker was handed a null service.
    std::shared_ptr<AdsTestSupport::RecordingFirebase> firebase = std::make_shared<AdsTestSupport::RecordingFirebase>();
    bool withFirebase = true;
    bool tablet = false;
    Engine::Ref<Engine::GameObject> object;
    TestSupport::LogCapture log;
};

// A rewarded display yields two events in a fixed order, the general ad event and then ad_video,
// while an interstitial yields one. The three banner calls add nothing to the list.
TEST_F(AnalyticsTrackerTest, DisplaysAndFillsAreReportedForInterstitialsAndVideosOnly) {
    auto tracker = MakeTracker();
    tracker->TrackDisplay(AdType::rewarded, "free_gems");
    tracker->TrackDisplay(AdType::interstitial, "match_end");
    tracker->TrackDisplay(AdType::banner, "");
    tracker->TrackFill(AdType::rewarded);
    tracker->TrackFill(AdType::banner);
    tracker->TrackAdFail(AdType::banner, "lobby");
    EXPECT_EQ(firebase->events, (std::vector<std::string>{
                                    "ad ad_type=rewarded ad_location=free_gems",
                                    "ad_video ad_location=free_gems",
                                    "ad ad_type=interstitial ad_location=match_end",
                                    "ad_fill ad_type=rewarded",
                                }));
    // A failure is recorded only after its probe, so the event list alone could not show that the
    // banner failure was ignored. A count of zero proves that no probe routine was started for it.
    EXPECT_EQ(tracker->RunningRoutineCount(), 0u);
}

TEST_F(AnalyticsTrackerTest, WithoutFirebaseEventsAreDroppedQuietly) {
    withFirebase = false;
    auto tracker = MakeTracker();
    tracker->TrackDisplay(AdType::rewarded, "free_gems");
    tracker->TrackFill(AdType::interstitial);
    tracker->TrackNoTablet();
    EXPECT_TRUE(firebase->events.empty());
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
}

// The fake transfer has to exist before the frame that starts the probe, or the request would go
// to the real network. The test then holds the answer back to show that the event waits for it.
TEST_F(AnalyticsTrackerTest, AFailureWhileOnlineIsReportedOnceTheProbeAnswers) {
    auto clock = std::make_shared<TestSupport::ManualClock>();
    TestSupport::FakeHttpTransfer transfer(clock);
    auto tracker = MakeTracker();
    tracker->TrackAdFail(AdType::rewarded, "free_gems");
    // Nothing goes out in the frame of the failure.
    EXPECT_EQ(tracker->RunningRoutineCount(), 1u);
    Engine::PlayerLoop::RunFrame();
    auto probe = transfer.Started(0);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->Options().url, "http://probe.test/");
    EXPECT_TRUE(firebase->events.empty());
    // Status 204 counts as online although it carries no body. The routine sees the result in a
    // later frame, hence the wait that follows.
    probe->Respond(204);
    probe->Finish();
    ASSERT_TRUE(FramesUntil([this] { return !firebase->events.empty(); }));
    EXPECT_EQ(firebase->events, std::vector<std::string>{"ad_fail ad_type=rewarded ad_location=free_gems"});
    EXPECT_EQ(log.Count("No internet connection"), 0);
}

TEST_F(AnalyticsTrackerTest, AFailureWhileOfflineLogsOneWarningAndNoEvent) {
    // Nothing listens on the discard port of this machine: the probe cannot connect.
    auto tracker = MakeTracker("http://127.0.0.1:9/");
    tracker->TrackAdFail(AdType::rewarded, "free_gems");
    // No event is expected here, so the end of the routine is the signal to wait for. Checking the
    // events earlier would pass even if one were still to come.
    ASSERT_TRUE(FramesUntil([&tracker] { return tracker->RunningRoutineCount() == 0; }));
    EXPECT_TRUE(firebase->events.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "No internet connection"), 1);
}

TEST_F(AnalyticsTrackerTest, AProbeAnsweredWithAnHttpErrorCountsAsOffline) {
    auto clock = std::make_shared<TestSupport::ManualClock>();
    TestSupport::FakeHttpTransfer transfer(clock);
    auto tracker = MakeTracker();
    tracker->TrackAdFail(AdType::rewarded, "free_gems");
    tracker->TrackAdFail(AdType::interstitial, "match_end");
    Engine::PlayerLoop::RunFrame();
    // The two failures wait on probes of their own.
    ASSERT_TRUE(transfer.Started(0) && transfer.Started(1));
    transfer.Started(0)->Respond(503);
    transfer.Started(0)->Finish();
    transfer.Started(1)->Respond(200);
    transfer.Started(1)->Finish();
    ASSERT_TRUE(FramesUntil([&tracker] { return tracker->RunningRoutineCount() == 0; }));
    // The probes start on threads of their own, in either order: one failure is reported, one is not.
    ASSERT_EQ(firebase->events.size(), 1u);
    // Index 0 is the first probe started, not necessarily the rewarded failure, so the ad type is
    // unknown and only the start of the event is compared. Searching backwards from position 0
    // makes this a prefix test.
    EXPECT_EQ(firebase->events[0].rfind("ad_fail ad_type=", 0), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "No internet connection"), 1);
}

// Both calls go to the same tracker and the second adds nothing. No frame is run, so the event
// must be recorded within the call.
TEST_F(AnalyticsTrackerTest, APhoneSendsNoTabletOncePerDevice) {
    auto tracker = MakeTracker();
    tracker->TrackNoTablet();
    tracker->TrackNoTablet();
    EXPECT_EQ(firebase->events, std::vector<std::string>{"no_tablet"});
}

TEST_F(AnalyticsTrackerTest, ATabletSendsNothing) {
    tablet = true;
    MakeTracker()->TrackNoTablet();
    EXPECT_TRUE(firebase->events.empty());
}

// One screen in pixels and dots per inch with the expected verdict. The name becomes part of the
// test's name, so it must be unique and use only characters GoogleTest accepts there.
struct ScreenCase {
    std::string name;
    int width;
    int height;
    double xdpi;
    double ydpi;
    bool tablet;
};

// The display the device reports through the engine's activity, as Android hands it over.
class AndroidDisplayTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Screen::SetResolution(GetParam().width, GetParam().height);
        const double xdpi = GetParam().xdpi;
        const double ydpi = GetParam().ydpi;
        auto display = std::make_shared<Android::JavaInstance>("android.view.Display");
        // As on Android, getMetrics returns nothing and writes its result into the object passed
        // to it. The densities are captured by value because the call comes after SetUp has
        // returned.
        display->DefineMethod("getMetrics", [xdpi, ydpi](const Android::JavaArgs& args) {
            const auto metrics = args.at(0).As<Android::JavaValue::ObjectPtr>();
            metrics->DefineField("xdpi", Android::JavaValue(xdpi));
            metrics->DefineField("ydpi", Android::JavaValue(ydpi));
            return Android::JavaValue();
        });
        // The chain is built from the inside out, since each method captures the object it
        // returns: activity, window manager, display.
        auto windowManager = std::make_shared<Android::JavaInstance>("android.view.WindowManager");
        windowManager->DefineMethod("getDefaultDisplay", [display](const Android::JavaArgs&) { return Android::JavaValue(display); });
        auto activity = std::make_shared<Android::JavaInstance>("android.app.Activity");
        activity->DefineMethod("getWindowManager",
                               [windowManager](const Android::JavaArgs&) { return Android::JavaValue(windowManager); });
        Android::JavaRuntime::DefineClass(std::string(AnalyticsTracker::PlayerClassName))
            ->DefineField(std::string(AnalyticsTracker::CurrentActivityField), Android::JavaValue(activity));
        // The name <init> stands for the Java constructor. It makes a fresh metrics object per
        // call, which getMetrics then fills with the densities.
        Android::JavaRuntime::DefineClass(std::string(AnalyticsTracker::DisplayMetricsClassName))
            ->DefineMethod("<init>", [](const Android::JavaArgs&) {
                return Android::JavaValue(
                    std::make_shared<Android::JavaInstance>(std::string(AnalyticsTracker::DisplayMetricsClassName)));
            });
    }
    void TearDown() override {
        // Class definitions live in the static runtime and would otherwise remain visible to later
        // tests, including the one that needs the player class to be absent.
        Android::JavaRuntime::RemoveClass(AnalyticsTracker::PlayerClassName);
        Android::JavaRuntime::RemoveClass(AnalyticsTracker::DisplayMetricsClassName);
        Engine::PlayerLoop::Reset();
    }
};

TEST_P(AndroidDisplayTest, SevenInchesAndMoreIsATablet) { EXPECT_EQ(AnalyticsTracker::_IsTablet(), GetParam().tablet); }

INSTANTIATE_TEST_SUITE_P(
    Screens, AndroidDisplayTest,
    ::testing::Values(ScreenCase{"PhoneAt420Dpi", 1080, 1920, 420.0, 420.0, false},
                      // 4.2 by 5.6 inches: exactly 7 across.
                      ScreenCase{"SevenInchesExactly", 1050, 1400, 250.0, 250.0, true},
                      ScreenCase{"TenInchTablet", 1600, 2560, 300.0, 300.0, true},
                      ScreenCase{"NoDensity", 1080, 1920, 0.0, 0.0, false}),
    TestSupport::NameField());

// Removing the class first makes the result independent of which tests ran before. The check must
// then answer false rather than throw.
TEST(AndroidDisplayMissingTest, WithoutAnAnswerFromAndroidTheDeviceIsAPhone) {
    Android::JavaRuntime::RemoveClass(AnalyticsTracker::PlayerClassName);
    EXPECT_FALSE(AnalyticsTracker::_IsTablet());
}

// Each axis is divided by its own density before the two are combined. In the second case 1200/100
// is 12 and 1600/200 is 8, and the root of 144 + 64 is 14.422; swapped densities would give about
// 17.09.
TEST(AnalyticsTrackerDiagonalTest, TheDiagonalComesFromPixelsAndDensities) {
    EXPECT_NEAR(AnalyticsTracker::DiagonalInches(1080, 1920, 420.0, 420.0), 5.245, 0.001);
    EXPECT_NEAR(AnalyticsTracker::DiagonalInches(1200, 1600, 100.0, 200.0), 14.422, 0.001);
}

}  // namespace AnalyticsTrackerTests
