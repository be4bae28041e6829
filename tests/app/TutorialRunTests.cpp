#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The tutorial's own lines: each step as it starts and finishes, the points, a skip.
std::vector<std::string> TutorialLines(const AppRun& run) {
    std::vector<std::string> lines;
    for (const auto& line : run.lines)
        if (line.rfind("Tutorial: ", 0) == 0) lines.push_back(line);
    return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// A new player's first start plays the "Pitcher" tutorial before the lobby, step by step in the
// configured order, collects its points and arrives in the lobby; the next start is in the lobby
// at once, and a device of its own plays the same tutorial.
TEST(TutorialRunTest, AFirstStartPlaysThePitcherTutorialToTheLobbyAndTheNextStartsInTheLobby) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> arguments{"--seed", "7", "--root", folder.Path() + "/appdata"};
    const AppRun first = RunApp(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    const auto lines = TutorialLines(first);
    const char* steps[] = {"PitcherWelcome",    "PitcherChooseHeavy", "WaitingForBallRoll",   "PitcherPosition",
                           "PitcherPull",       "PitcherChooseFast",  "PitcherRotation",      "PitcherArc",
                           "PitcherSplit",      "PitcherWaitForPoints", "PitcherCompleted"};
    std::size_t last = 0;
    for (const char* step : steps) {
        const std::size_t finished = IndexOf(lines, std::string("Tutorial: ") + step + " finished");
        ASSERT_LT(finished, lines.size()) << step << "\n" << first.Joined();
        EXPECT_GE(finished, last) << step;
        last = finished;
    }
    EXPECT_TRUE(first.Has("Tutorial: Pitcher step 2 of 11, PitcherChooseHeavy, started (a checkpoint)")) << first.Joined();
    // The points count up to the target before the last step.
    const auto points = std::find_if(lines.rbegin(), lines.rend(),
                                     [](const auto& line) { return line.find(" of 30 points") != std::string::npos; });
    ASSERT_NE(points, lines.rend()) << first.Joined();
    EXPECT_GE(std::stoi(points->substr(std::string("Tutorial: ").size())), 30) << *points;
    EXPECT_TRUE(first.Has("Match: back in the lobby before Arena1 (Arena_0)")) << first.Joined();

    const AppRun second = RunApp(arguments);
    ASSERT_EQ(second.exitCode, 0) << second.Joined();
    EXPECT_TRUE(TutorialLines(second).empty()) << second.Joined();
    EXPECT_FALSE(second.Has("Match: Tutorial in Arena1, seed 7")) << second.Joined();

    TestSupport::TempFolder other;
    EXPECT_EQ(TutorialLines(RunApp({"--seed", "7", "--root", other.Path() + "/appdata"})), lines);
}

// A first start stopped in the middle of the tutorial resumes it at its last checkpoint; one
// that skips it is in the lobby at once, and so is the next start.
TEST(TutorialRunTest, AnInterruptedTutorialResumesAtItsCheckpointAndASkippedOneIsOver) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> root{"--seed", "7", "--root", folder.Path() + "/appdata"};
    auto stopped = root;
    stopped.insert(stopped.end(), {"--frames", "2000"});
    const AppRun interrupted = RunApp(stopped);
    ASSERT_EQ(interrupted.exitCode, 0) << interrupted.Joined();
    ASSERT_TRUE(interrupted.Has("Tutorial: PitcherChooseFast finished")) << interrupted.Joined();
    EXPECT_FALSE(interrupted.Has("Tutorial: PitcherCompleted finished")) << interrupted.Joined();
    const AppRun resumed = RunApp(root);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.Joined();
    const auto lines = TutorialLines(resumed);
    ASSERT_FALSE(lines.empty()) << resumed.Joined();
    // The last checkpoint reached before the stop, not the first step.
    EXPECT_NE(lines.front().find("started (a checkpoint)"), std::string::npos) << lines.front();
    EXPECT_FALSE(resumed.Has("Tutorial: PitcherWelcome finished")) << resumed.Joined();
    EXPECT_TRUE(resumed.Has("Tutorial: PitcherCompleted finished")) << resumed.Joined();

    TestSupport::TempFolder skipping;
    const std::vector<std::string> skipRoot{"--seed", "7", "--root", skipping.Path() + "/appdata"};
    auto skip = skipRoot;
    skip.push_back("--tutorial-skip");
    const AppRun skipped = RunApp(skip);
    ASSERT_EQ(skipped.exitCode, 0) << skipped.Joined();
    EXPECT_EQ(TutorialLines(skipped).back(), "Tutorial: skipped at PitcherWelcome") << skipped.Joined();
    EXPECT_TRUE(skipped.Has("Match: back in the lobby before Arena1 (Arena_0)")) << skipped.Joined();
    EXPECT_TRUE(TutorialLines(RunApp(skipRoot)).empty());
}

// The "Accuracy" tutorial is started from the lobby: its demonstration throw ends the first
// step, then the accuracy ball is chosen, turned, thrown, and the match leads back.
TEST(TutorialRunTest, TheAccuracyTutorialPlaysItsDemonstrationAndItsThrow) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> root{"--seed", "7", "--root", folder.Path() + "/appdata"};
    ASSERT_EQ(RunApp(root).exitCode, 0);
    auto accuracy = root;
    accuracy.insert(accuracy.end(), {"--play", "accuracy"});
    const AppRun run = RunApp(accuracy);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const auto lines = TutorialLines(run);
    const char* expected[] = {
        "Tutorial: Accuracy step 1 of 5, PitcherSplit, started",
        "Tutorial: PitcherSplit finished",
        "Tutorial: Accuracy step 2 of 5, PitcherChooseAccuracy, started",
        "Tutorial: PitcherChooseAccuracy finished",
        "Tutorial: Accuracy step 3 of 5, PitcherRotationAccuracy, started",
        "Tutorial: PitcherRotationAccuracy finished",
        "Tutorial: Accuracy step 4 of 5, PitcherPullAccuracy, started",
        "Tutorial: PitcherPullAccuracy finished",
        "Tutorial: Accuracy step 5 of 5, PitcherCompleted, started",
        "Tutorial: PitcherCompleted finished",
    };
    EXPECT_EQ(lines, std::vector<std::string>(std::begin(expected), std::end(expected))) << run.Joined();
    EXPECT_NE(run.StartingWith("Match throw 1: round 1, player, turn 1, accuracy ball, "), "") << run.Joined();
    EXPECT_TRUE(run.Has("Match: back in the lobby before Arena1 (Arena_0)")) << run.Joined();
}

}  // namespace
