#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// Where the line first stands in the run's output; the end when it is not there.
std::size_t IndexOf(const AppRun& run, const std::string& line) {
    return static_cast<std::size_t>(std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin());
}

// A match from the lobby and back: every step of the way in ends, then the throw, then every
// step of the way out, and the lobby stands on the venue's arena again.
TEST(MatchRunTest, APracticeMatchLoadsStepByStepThrowsOnceAndReturnsToTheLobby) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--match", "practice", "--arena", "Arena1", "--throw", "heavy", "--root",
                               folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const char* startKeys[] = {"loadingStart",         "loadingStart",  "clearingResources", "loadingMap",
                               "initializeGameplay",   "initializeGameplay", "loadingGameResources",
                               "loadingWindows",       "unloadingWindows",   "initializeGameplay", "loadingUI"};
    std::size_t last = 0;
    for (int step = 1; step <= 11; ++step) {
        const std::string line = "Loading: step " + std::to_string(step) + " of 11, " + startKeys[step - 1] + ", 100%";
        const std::size_t at = IndexOf(run, line);
        ASSERT_LT(at, run.lines.size()) << line << "\n" << run.Joined();
        EXPECT_GE(at, last) << line;
        last = at;
    }
    const std::size_t thrown = IndexOf(run, "Throw: level Good");
    EXPECT_GT(thrown, last) << run.Joined();
    const std::size_t out = IndexOf(run, "Loading: step 5 of 7, downloading, 100%");
    EXPECT_GT(out, thrown) << run.Joined();
    EXPECT_GT(IndexOf(run, "Match: back in the lobby before Arena1 (Arena_0)"), out) << run.Joined();
    EXPECT_NE(run.StartingWith("Throw: heavy ball from x 0.000 m down Arena_0"), "");
    // The same device plays the same match again.
    EXPECT_EQ(RunApp({"--match", "practice", "--arena", "Arena1", "--throw", "heavy", "--root",
                      folder.Path() + "/appdata"})
                  .lines,
              run.lines);
}

// The third arena ships as a bundle only: the way in fetches it, once per device.
TEST(MatchRunTest, AnArenaMissingOnTheDeviceIsDownloadedOnTheWayIn) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> arguments = {"--match", "practice", "--arena", "Arena3", "--root",
                                                folder.Path() + "/appdata"};
    const AppRun first = RunApp(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    const std::string missing = first.StartingWith("Match: the arena Arena3 has ");
    EXPECT_EQ(missing.find(" has 0 bytes"), std::string::npos) << missing;
    EXPECT_LT(IndexOf(first, missing), IndexOf(first, "Loading: step 4 of 11, loadingMap, 100%"));
    EXPECT_NE(first.StartingWith("Throw: heavy ball from x 0.000 m down Arena3"), "") << first.Joined();
    EXPECT_TRUE(first.Has("Match: the arena Arena3 has 0 bytes to download")) << first.Joined();

    const AppRun again = RunApp(arguments);
    ASSERT_EQ(again.exitCode, 0) << again.Joined();
    EXPECT_EQ(again.StartingWith("Match: the arena Arena3 has "), "Match: the arena Arena3 has 0 bytes to download");
}

TEST(MatchRunTest, AMatchOfAnUnknownModeOrArenaIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string error;
    };
    const Case cases[] = {
        {{"--match", "casual"}, 2, "halvoran_app: --match: 'casual' is not one of practice, standard"},
        {{"--arena", "Arena1"}, 2, "halvoran_app: --arena requires --match"},
        {{"--match", "practice", "--arena", "Nowhere"}, 1, "Throw: no arena is named \"Nowhere\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        TestSupport::TempFolder folder;
        auto arguments = c.arguments;
        arguments.insert(arguments.end(), {"--root", folder.Path() + "/appdata"});
        const AppRun run = RunApp(arguments, c.exitCode == 2);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.Has(c.error)) << run.Joined();
    }
}

}  // namespace
