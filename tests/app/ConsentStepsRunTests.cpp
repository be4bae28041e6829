#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The lines of the run that start with the prefix, in order.
std::vector<std::string> LinesStartingWith(const AppRun& run, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const auto& line : run.lines)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

// A fresh player grants everything on the first-run screen, then keeps only what is required in
// the management screen: analytics and crash reporting follow each decision, and the next start
// on the device reads the kept decisions back.
TEST(ConsentStepsRunTest, GrantThenWithdrawInManagementIsFollowedAndKept) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    const AppRun run = RunApp({"--root", root, "--consent-steps", "ask:23,events,manage,events,status",
                               "--consent-answer", "grant-all,required-only", "--print-analytics"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();

    // The first-run screen's request names its three entries and its button; the answer ticks them.
    const auto requests = LinesStartingWith(run, "  request: ");
    ASSERT_EQ(requests.size(), 2u) << run.Joined();
    EXPECT_NE(requests[0].find("<h2>Thank you for downloading the game!</h2>"), std::string::npos);
    EXPECT_NE(requests[0].find(R"("confirmButtonTitle":"Play")"), std::string::npos);
    EXPECT_NE(requests[1].find(R"("confirmButtonTitle":"Save")"), std::string::npos);
    EXPECT_EQ(requests[1].find("<h2>"), std::string::npos);
    EXPECT_EQ(LinesStartingWith(run, "  response: ").size(), 2u);
    EXPECT_TRUE(run.Has("Step 1 ask:23: answered PrivacyPolicy Granted, Analytics Granted, Profiling Granted, "
                        "Over16YearsOld Granted"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 ask:23: statuses PrivacyPolicy Granted, Analytics Granted, Profiling Granted, "
                        "AdvertisingIdentifier Granted, Over16YearsOld Granted"));
    const std::string kept = "PrivacyPolicy Granted, Analytics Denied, Profiling Denied, AdvertisingIdentifier Granted, "
                             "Over16YearsOld Granted";
    EXPECT_TRUE(run.Has("Step 3 manage: statuses " + kept)) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 status: " + kept));

    // What the events reached: all of them while analytics is granted, none of devtodev's after.
    const std::string sent = "sent tour unlock, chest open, mission complete and currency payment; ";
    EXPECT_TRUE(run.Has("Step 2 events: " + sent + "devtodev kept 5 of 5 reports, Firebase logged 4 events"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 4 events: " + sent + "devtodev kept 0 of 5 reports, Firebase logged 4 events"))
        << run.Joined();
    EXPECT_TRUE(run.Has("  devtodev: setTrackingAvailability enabled=0(int)")) << run.Joined();
    const auto consent = LinesStartingWith(run, "  firebase: setConsent ");
    EXPECT_EQ(consent, (std::vector<std::string>{"  firebase: setConsent true", "  firebase: setConsent false"}));
    EXPECT_EQ(LinesStartingWith(run, "  crash reporting: setCrashlyticsCollectionEnabled "),
              (std::vector<std::string>{"  crash reporting: setCrashlyticsCollectionEnabled true",
                                        "  crash reporting: setCrashlyticsCollectionEnabled false"}));

    const AppRun next = RunApp({"--root", root, "--consent-steps", "status"});
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    EXPECT_EQ(LinesStartingWith(next, "Step "), (std::vector<std::string>{"Step 1 status: " + kept}));
}

// A held screen stays up for the picture; the steps end there, with nothing decided.
TEST(ConsentStepsRunTest, AHeldScreenIsDrawnIntoTheSnapshot) {
    TestSupport::TempFolder folder;
    const std::string picture = folder.Path() + "/consent.png";
    const AppRun run =
        RunApp({"--root", folder.Path() + "/appdata", "--consent-steps", "ask:23:hold", "--snapshot", picture});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 ask:23:hold: the screen is held up")) << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "  request: ").size(), 1u);
    EXPECT_TRUE(LinesStartingWith(run, "  response: ").empty());
    EXPECT_EQ(run.StartingWith("Snapshot of the screen ("), "Snapshot of the screen (1080 x 2340) written to " + picture);
    ASSERT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

// A screen that never answers ends its step after the bound (ten seconds of wall time), and the
// run fails without running the steps after it. A failing screen is an answer: the run goes on.
TEST(ConsentStepsRunTest, ASilentScreenEndsTheRunAfterItsBoundAndAFailingOneIsAnAnswer) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--root", folder.Path() + "/appdata", "--consent-steps", "ask:23,manage,ask:23,status",
                               "--consent-answer", "throw,{\"consents\":5},silent"});
    EXPECT_EQ(run.exitCode, 1) << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "Step 1 ask:23: error: ").size(), 1u) << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "Step 2 manage: error: ").size(), 1u) << run.Joined();
    EXPECT_TRUE(run.Has("Step 3 ask:23: no answer from consent screen")) << run.Joined();
    EXPECT_TRUE(LinesStartingWith(run, "Step 4").empty());
}

}  // namespace
