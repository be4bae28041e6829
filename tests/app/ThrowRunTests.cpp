#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The lines of each throw of a run: a throw's report starts with its ball line.
std::vector<std::vector<std::string>> Throws(const AppRun& run) {
    std::vector<std::vector<std::string>> throws;
    for (const auto& line : run.lines) {
        if (line.find(" ball from x ") != std::string::npos) throws.emplace_back();
        if (!throws.empty()) throws.back().push_back(line);
    }
    return throws;
}

// Scripted throws and the outcome stored for each: the whole report but the frame count.
struct GoldenThrow {
    std::string name;
    std::vector<std::string> script;
    std::vector<std::string> report;
};

TEST(ThrowRunTest, AScriptedThrowEndsAsStoredInEveryRunAndAgainInTheSameProcess) {
    const GoldenThrow cases[] = {
        {"a good release takes four pins on the right, and the collector lifts them",
         {"--throw", "heavy", "--move", "0.1", "--pull", "400", "--hold", "20", "--seed", "7"},
         {"Throw: heavy ball from x 0.000 m down Arena_0, slid 0.100 m, pulled 400 px, held 20 frames, seed 7",
          "Throw: power 0.862, over-power 0.000, angle 12.772, precision 0.205", "Throw: level Good",
          "Throw: intro flew 360 frames; the bowler swung 91 frames before the ball left",
          "Throw: ball states POSITIONING, POSITIONING, POSITIONING, POSITIONING, ANIMATION, FINISH_LINE",
          "Throw: camera stages START_ROLL, MID, NEAR_PINS", "Throw: fallen pins 2, 5, 8, 9 (4 of 10)",
          "Throw: standing groups 0, 1, 2, 3", "Throw: split no",
          "Throw: the collector lifted 2, 5, 8, 9 and put back none"}},
        {"an early release takes nine pins, and the collector lifts them",
         {"--throw", "heavy", "--move", "0.1", "--pull", "400", "--hold", "0", "--seed", "7"},
         {"Throw: heavy ball from x 0.000 m down Arena_0, slid 0.100 m, pulled 400 px, held 0 frames, seed 7",
          "Throw: power 0.862, over-power 0.000, angle 12.772, precision 0.666", "Throw: level Good",
          "Throw: intro flew 360 frames; the bowler swung 91 frames before the ball left",
          "Throw: ball states POSITIONING, POSITIONING, POSITIONING, POSITIONING, ANIMATION, FINISH_LINE",
          "Throw: camera stages START_ROLL, MID, NEAR_PINS", "Throw: fallen pins 0, 1, 2, 3, 4, 5, 6, 7, 8 (9 of 10)",
          "Throw: standing groups 6", "Throw: split no",
          "Throw: the collector lifted 0, 1, 2, 3, 4, 5, 6, 7, 8 and put back none"}},
        // The first touch with the fast ball: its equipment sends it faster and with more hook.
        {"the fast ball's same release takes the same four pins, a little later",
         {"--throw", "fast", "--move", "0.1", "--pull", "400", "--hold", "20", "--seed", "7"},
         {"Throw: fast ball from x 0.000 m down Arena_0, slid 0.100 m, pulled 400 px, held 20 frames, seed 7",
          "Throw: power 0.862, over-power 0.000, angle 12.772, precision 0.205", "Throw: level Good",
          "Throw: intro flew 360 frames; the bowler swung 91 frames before the ball left",
          "Throw: ball states POSITIONING, POSITIONING, POSITIONING, POSITIONING, ANIMATION, FINISH_LINE",
          "Throw: camera stages START_ROLL, MID, NEAR_PINS", "Throw: fallen pins 2, 5, 8, 9 (4 of 10)",
          "Throw: standing groups 0, 1, 2, 3", "Throw: split no",
          // After the first start's tutorial its fallen pins lie where the collector leaves them.
          "Throw: the collector stayed away"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        std::vector<std::string> arguments = c.script;
        for (const char* extra : {"--throws", "2", "--root"}) arguments.emplace_back(extra);
        arguments.push_back(folder.Path() + "/appdata");
        const AppRun first = RunApp(arguments);
        ASSERT_EQ(first.exitCode, 0) << first.Joined();
        const auto throws = Throws(first);
        ASSERT_EQ(throws.size(), 2u) << first.Joined();
        // Only the throws are reported.
        for (const auto& line : first.lines) EXPECT_EQ(line.rfind("Throw: ", 0), 0u) << line;
        // The ball and the pins came to rest; the frames they took are the simulation's own.
        auto reportOf = [](const std::vector<std::string>& lines, int& count) {
            std::vector<std::string> report;
            for (const auto& line : lines) {
                if (line.rfind("Throw: pins at rest after ", 0) == 0) ++count;
                else report.push_back(line);
            }
            return report;
        };
        // Where the fallen pins came to rest decides whether the collector flies for them.
        auto withoutCollector = [](std::vector<std::string> report) {
            std::erase_if(report, [](const std::string& line) { return line.rfind("Throw: the collector ", 0) == 0; });
            return report;
        };
        int settled = 0;
        int settledAgain = 0;
        const auto report = reportOf(throws[0], settled);
        // A second throw in the same process, in a fresh match from the lobby, ends the same. The
        // lobby the start-up made is not the one a match's end leaves, and the pins of the
        // first match come to rest a few frames and a little way apart from the later ones'.
        EXPECT_EQ(withoutCollector(reportOf(throws[1], settledAgain)), withoutCollector(report));
        EXPECT_EQ(settledAgain, 1);
        EXPECT_EQ(settled, 1) << first.Joined();
        EXPECT_EQ(report, c.report) << first.Joined();

        // Another device's first start, which plays the same tutorial first: the same throws.
        TestSupport::TempFolder other;
        arguments.back() = other.Path() + "/appdata";
        const AppRun second = RunApp(arguments);
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_EQ(second.lines, first.lines);
    }
}

// The match HUD at each moment of the stored good release, the same in every throw of a run.
TEST(ThrowRunTest, TheHudReportShowsEachMomentOfTheThrow) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--throw", "heavy", "--move", "0.1", "--pull", "400", "--hold", "20", "--seed", "7",
                               "--hud", "--throws", "2", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const auto throws = Throws(run);
    ASSERT_EQ(throws.size(), 2u) << run.Joined();
    std::vector<std::vector<std::string>> huds;
    for (const auto& lines : throws) {
        huds.emplace_back();
        for (const auto& line : lines)
            if (line.rfind("Hud: ", 0) == 0) huds.back().push_back(line);
    }
    const std::vector<std::string> expected = {
        "Hud: turn start: banner player yourTurn / strikeForBonus; rival overlay off; timer 00:30, fill 1.00",
        "Hud: ball chosen: aim control on, ball change on, overlay hidden",
        "Hud: positioning: aim control on, overlay hidden",
        "Hud: pull: gauge shown, needle 0.735; throw type CurveRight 1.00; force meter \"6.3 \"",
        "Hud: release: precision 0.205; gauge shown, needle 0.205",
        "Hud: throw level Good: word \"Good\"",
        "Hud: pins scored: round 1 cell 1 = \"4\", tile sum \"4\", total \"4\"",
        "Hud: result text: \"4\" for JUST_HIT",
        "Hud: turn end: banner none; rival overlay off; overlay hidden"};
    EXPECT_EQ(huds[0], expected) << run.Joined();
    EXPECT_EQ(huds[1], expected);
}

TEST(ThrowRunTest, AWeakPullReturnsTheBallUnthrown) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--throw", "fast", "--pull", "60", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Throw: the pull was too weak; the ball went back to its spot")) << run.Joined();
}

TEST(ThrowRunTest, ThrowValuesThatAreNoNumbersAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--throw", "bowling"}, "halvoran_app: --throw: 'bowling' is not one of heavy, fast, accuracy"},
        {{"--throw", "heavy", "--move", "left"}, "halvoran_app: --move: 'left' is not a number of metres"},
        {{"--throw", "heavy", "--pull", "-5"}, "halvoran_app: --pull: '-5' is not a number of pixels above 0"},
        {{"--throw", "heavy", "--hold", "1.5"}, "halvoran_app: --hold: '1.5' is not a whole number of 0 or more"},
        {{"--throw", "heavy", "--seed", "x"}, "halvoran_app: --seed: 'x' is not a whole number of 0 or more"},
        {{"--throw", "heavy", "--throws", "0"}, "halvoran_app: --throws: '0' is not a whole number of 1 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const AppRun run = RunApp(c.arguments, true);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.Has(c.error)) << run.Joined();
    }
}

}  // namespace
