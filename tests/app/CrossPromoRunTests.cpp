#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace CrossPromoRunTests {

using AppTests::AppRun;
using AppTests::RunApp;

constexpr const char* RequestSteps =
    "start,consent:grant-all,wait:8,rewarded:free_gems,rewarded:free_gems:close-early,rewarded:free_gems:click,"
    "interstitial:level_end,interstitial:level_end";

// The lines of the run that begin with the text.
std::vector<std::string> LinesStartingWith(const AppRun& run, const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& line : run.lines)
        if (line.rfind(text, 0) == 0) lines.push_back(line);
    return lines;
}

// The player's requests against the local catalogue: each names the source that served it, only
// a finished video pays, once; the cross-promotion interstitial is shown in the web view and its
// impression reaches the server; every file of the waterfalls is fetched once however many ads
// use it; the banner takes its turns during the wait.
TEST(CrossPromoRunTest, EachRequestNamesItsSourceAndOnlyAFinishedVideoPaysEveryFileFetchedOnce) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--root", folder.Path() + "/appdata", "--cross-promo-local", "--ads-steps",
                               std::string(RequestSteps) + ",banner,wait:25,show"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();

    for (const char* step : {"Step 4 rewarded:free_gems: ", "Step 5 rewarded:free_gems:close-early: ",
                             "Step 6 rewarded:free_gems:click: ", "Step 7 interstitial:level_end: ",
                             "Step 8 interstitial:level_end: "})
        EXPECT_EQ(LinesStartingWith(run, std::string(step) + "source ").size(), 1u) << step << "\n" << run.Joined();
    EXPECT_TRUE(run.Has("Step 4 rewarded:free_gems: reward paid")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 rewarded:free_gems:close-early: no reward")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 rewarded:free_gems:click: reward paid")) << run.Joined();
    // The first two videos and the first interstitial are the provider's; the third video and the
    // second interstitial are the cross-promotion's turns.
    for (const auto& [step, source] : std::vector<std::pair<std::string, std::string>>{
             {"Step 4 rewarded:free_gems: source ", "provider"},
             {"Step 5 rewarded:free_gems:close-early: source ", "provider"},
             {"Step 6 rewarded:free_gems:click: source ", "cross-promotion (Harbor Puzzle)"},
             {"Step 7 interstitial:level_end: source ", "provider"},
             {"Step 8 interstitial:level_end: source ", "cross-promotion (Harbor Puzzle)"}})
        EXPECT_TRUE(run.Has(step + source)) << step << "\n" << run.Joined();

    // One queue request; each file once, and the installed app's files never.
    EXPECT_TRUE(run.Has("Step 11 show: cross-promotion: 1 queue requests")) << run.Joined();
    const auto downloads = LinesStartingWith(run, "Step 11 show: downloaded ");
    EXPECT_GE(downloads.size(), 4u) << run.Joined();
    for (const auto& line : downloads) {
        EXPECT_NE(line.find(": 1 time"), std::string::npos) << line;
        EXPECT_EQ(line.find("gardenmerge/"), std::string::npos) << line;
    }
    // The shown rewarded, interstitial and banner each reported an impression; the clicked video
    // reported its click, whose redirect to the store opened the store's own address.
    EXPECT_EQ(LinesStartingWith(run, "Step 11 show: impression received: GET /impression/").size(), 3u)
        << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "Step 11 show: click received: GET /click/com.tarvosk.harborpuzzle").size(), 1u)
        << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "Step 11 show: opened: "),
              std::vector<std::string>{"Step 11 show: opened: market://details?id=com.tarvosk.harborpuzzle"});

    // The banner is up in the web view, and the wait after it hands its turn on.
    const auto banner = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.find("] web view: banner ") != std::string::npos && line.find(" shown (") != std::string::npos;
    });
    EXPECT_NE(banner, run.lines.end()) << run.Joined();
    EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.find("] mediation: loadBanner(") != std::string::npos;
    })) << run.Joined();
}

// A held cross-promotion interstitial (the second one is the cross-promotion's turn) stays on
// screen for the snapshot.
TEST(CrossPromoRunTest, AHeldInterstitialIsOnTheSnapshot) {
    TestSupport::TempFolder folder;
    const std::string picture = folder.Path() + "/cp.png";
    const AppRun run =
        RunApp({"--root", folder.Path() + "/appdata", "--cross-promo-local", "--ads-steps",
                "start,consent:grant-all,wait:8,interstitial:level_end,interstitial:level_end:hold", "--snapshot",
                picture});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 interstitial:level_end:hold: left on screen")) << run.Joined();
    const auto source = LinesStartingWith(run, "Step 5 interstitial:level_end:hold: source ");
    ASSERT_EQ(source.size(), 1u) << run.Joined();
    EXPECT_NE(source.front().find("cross-promotion ("), std::string::npos) << source.front();
    EXPECT_TRUE(run.Has("Snapshot of the screen (1080 x 2340) written to " + picture)) << run.Joined();
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

// Without the local catalogue every cross-promotion request is answered "no ads".
TEST(CrossPromoRunTest, WithoutTheLocalCatalogueNothingIsServed) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--root", folder.Path() + "/appdata", "--ads-steps",
                               "start,consent:grant-all,wait:8,interstitial:level_end,interstitial:level_end,show"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 show: cross-promotion: no local catalogue (every request answered no ads)"))
        << run.Joined();
    EXPECT_EQ(LinesStartingWith(run, "Step 5 interstitial:level_end: source cross-promotion").size(), 0u);
    EXPECT_TRUE(run.Has("Step 6 show: opened: none")) << run.Joined();
}

}  // namespace CrossPromoRunTests
