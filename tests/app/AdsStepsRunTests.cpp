#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace AdsStepsRunTests {

using AppTests::AppRun;
using AppTests::RunApp;

// The index of the first line from `from` on that holds the text; the line count when none does.
std::size_t LineWith(const AppRun& run, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < run.lines.size(); ++i)
        if (run.lines[i].find(text) != std::string::npos) return i;
    return run.lines.size();
}

// A fresh device: the SDK starts, the player grants the start-up consents, and the gating starts
// attribution and then, after its waits, the provider; two videos, a paid impression without an
// impression server, the like twice and the login. The title pays each reward once.
TEST(AdsStepsRunTest, TheSdkStartsUnderConsentShowsVideosQueuesTheImpressionAndPaysEachRewardOnce) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--root", folder.Path() + "/appdata", "--ads-steps",
                               "start,consent:grant-all,wait:8,provider-video:free_gems,"
                               "provider-video:free_gems:close-early,impression:0.12,fb-like,fb-like,fb-login,show"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();

    // The start-up in its order: the property list, attribution, the wait, the provider's init.
    const std::size_t plist = LineWith(run, "] plist Android/AndroidConfiguration: ");
    const std::size_t attribution = LineWith(run, "] the attribution provider is made", plist);
    const std::size_t wait = LineWith(run, "] the wait before the ad provider begins", attribution);
    const std::size_t init = LineWith(run, "] mediation: init(", wait);
    EXPECT_LT(init, run.lines.size()) << run.Joined();
    EXPECT_NE(run.lines[plist].find("initialize_after_remote_config TRUE"), std::string::npos) << run.lines[plist];
    EXPECT_EQ(LineWith(run, "] mediation: init("), init) << "the provider started before its gate";

    // Each video's events, each ending once.
    const std::size_t first = LineWith(run, "Step 4 provider-video:free_gems: ");
    const std::size_t second = LineWith(run, "Step 5 provider-video:free_gems:close-early: ");
    EXPECT_LT(LineWith(run, "  event: VideoDisplayEvent free_gems", first), second) << run.Joined();
    EXPECT_LT(LineWith(run, "  event: VideoSuccessEvent", first), second);
    EXPECT_LT(LineWith(run, "  event: VideoCanceledEvent", second), run.lines.size());
    EXPECT_EQ(LineWith(run, "  event: VideoSuccessEvent", second), run.lines.size());

    // The impression's milestone and its record, kept while no impression server answers.
    const std::size_t impression = LineWith(run, "Step 6 impression:0.12: ");
    EXPECT_LT(LineWith(run, "] firebase: ad_revenue_over_0_1", impression), LineWith(run, "Step 7 "));
    EXPECT_TRUE(run.Has("Step 6 impression:0.12: queued (1 records waiting for the impression server)"))
        << run.Joined();

    // The like is paid once, the login once; the title keeps both claims.
    EXPECT_EQ(LineWith(run, "Step 7 fb-like: paid HC 5 (wallet HC "), LineWith(run, "Step 7 ")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 8 fb-like: not paid (the call went through)")) << run.Joined();
    EXPECT_EQ(LineWith(run, "Step 9 fb-login: paid HC 5 (wallet HC "), LineWith(run, "Step 9 ")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 10 show: client: like awarded True, login awarded True")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 10 show: title: claimed like, login")) << run.Joined();
}

// A consent screen that never answers: the step says so and the run fails, the later steps are
// not run.
TEST(AdsStepsRunTest, AStandInThatStaysSilentEndsTheStepsWithALineAndExitCodeOne) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--root", folder.Path() + "/appdata", "--ads-steps", "start,consent:silent,show"});
    EXPECT_EQ(run.exitCode, 1) << run.Joined();
    EXPECT_TRUE(run.Has("Step 2 consent:silent: no answer from the consent screen")) << run.Joined();
    EXPECT_EQ(LineWith(run, "Step 3 show"), run.lines.size());
}

}  // namespace AdsStepsRunTests
