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
    const AppRun run = RunApp({"--play", "practice", "--arena", "Arena1", "--throw", "heavy", "--root",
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
    // Another device's first start, which plays the same tutorial first, plays the same match.
    TestSupport::TempFolder other;
    EXPECT_EQ(RunApp({"--play", "practice", "--arena", "Arena1", "--throw", "heavy", "--root",
                      other.Path() + "/appdata"})
                  .lines,
              run.lines);
}

// The third arena ships as a bundle only: the way in fetches it, once per device.
TEST(MatchRunTest, AnArenaMissingOnTheDeviceIsDownloadedOnTheWayIn) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> arguments = {"--play", "practice", "--arena", "Arena3", "--root",
                                                folder.Path() + "/appdata"};
    const AppRun first = RunApp(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    const std::string missing = first.StartingWith("Match: the arena Arena3 has ");
    EXPECT_EQ(missing.find(" has 0 bytes"), std::string::npos) << missing;
    EXPECT_LT(IndexOf(first, missing), IndexOf(first, "Loading: step 4 of 11, loadingMap, 100%"));
    EXPECT_TRUE(first.Has("Match: Practice in Arena3, seed 7")) << first.Joined();
    EXPECT_NE(first.StartingWith("Match throw 1: round 1, player, turn 1, heavy ball, "), "") << first.Joined();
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
        {{"--play", "casual"}, 2, "halvoran_app: --play: 'casual' is not one of ranked, practice, local, skillshot, accuracy"},
        {{"--arena", "Arena1"}, 2, "halvoran_app: --arena requires --throw or --play"},
        {{"--venue", "1"}, 2, "halvoran_app: --venue requires --throw or --play"},
        {{"--play", "ranked", "--venue", "1", "--arena", "Arena1"}, 2, "halvoran_app: --arena excludes --venue"},
        {{"--ai-plan", "easy"}, 2, "halvoran_app: --ai-plan requires --play"},
        {{"--play", "ranked", "--ai-plan", "lazy"}, 2, "halvoran_app: --ai-plan: 'lazy' is not one of easy, mid, hard"},
        {{"--play", "practice", "--arena", "Nowhere"}, 1, "Match: no arena is named \"Nowhere\""},
        {{"--play", "ranked", "--venue", "9"}, 1, "Match: there is no venue 9; the arenas are venues 0 to 2"},
        {{"--arena", "Nowhere", "--throw", "heavy"}, 1, "Throw: no arena is named \"Nowhere\""},
        {{"--matches", "2"}, 2, "halvoran_app: --matches requires --play"},
        {{"--play", "ranked", "--matches", "0"}, 2, "halvoran_app: --matches: '0' is not a whole number of 1 or more"},
        {{"--play", "ranked", "--throw", "heavy", "--matches", "2"}, 2, "halvoran_app: --throw excludes --matches"},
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

// The lines of the whole matches that report them, without the loading's and without the
// tutorial match a first start plays before the lobby.
std::vector<std::string> MatchLines(const AppRun& run) {
    std::vector<std::string> lines;
    bool tutorial = false;
    for (const auto& line : run.lines) {
        if (line.rfind("Match: Tutorial in ", 0) == 0) tutorial = true;
        const bool reported = line.rfind("Match", 0) == 0 || line.rfind("Board ", 0) == 0;
        if (reported && !tutorial) lines.push_back(line);
        if (tutorial && line.rfind("Match: back in the lobby ", 0) == 0) tutorial = false;
    }
    return lines;
}

// A ranked match against the computer, played to its end by the scripted player: every throw,
// both boards after each round and the result, the same on every device's first match of the
// seed.
TEST(MatchRunTest, AWholeRankedMatchReportsEveryThrowAndBoardAndRepeatsItself) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--play", "ranked", "--seed", "7", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const auto lines = MatchLines(run);
    ASSERT_FALSE(lines.empty()) << run.Joined();
    EXPECT_EQ(lines.front(), "Match: Standard in Arena1, seed 7");
    int throws = 0;
    int opponentThrows = 0;
    for (const auto& line : lines) {
        if (line.rfind("Match throw ", 0) != 0) continue;
        ++throws;
        EXPECT_EQ(line.rfind("Match throw " + std::to_string(throws) + ": round ", 0), 0U) << line;
        EXPECT_NE(line.find(" ball, "), std::string::npos) << line;
        EXPECT_NE(line.find(", time bonus "), std::string::npos) << line;
        EXPECT_NE(line.find(" points, credits "), std::string::npos) << line;
        EXPECT_EQ(line.find("unscored"), std::string::npos) << line;
        if (line.find(", opponent, turn ") != std::string::npos) ++opponentThrows;
    }
    // Three rounds of at least two throws a side, the computer's among them.
    EXPECT_GE(throws, 12) << run.Joined();
    EXPECT_GE(opponentThrows, 6) << run.Joined();
    for (int round = 1; round <= 2; ++round)
        for (const std::string side : {"player", "opponent"})
            EXPECT_NE(run.StartingWith("Board after round " + std::to_string(round) + ", " + side + ": round 1 "), "")
                << round << " " << side << "\n" << run.Joined();
    // The golden result of the seed: the first match's easy opponent, after the first start's
    // tutorial.
    const std::size_t result = static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.rfind("Match: the ", 0) == 0 ||
                                                                                 line.rfind("Match: a draw", 0) == 0; }) -
        lines.begin());
    ASSERT_LT(result, lines.size()) << run.Joined();
    EXPECT_EQ(lines[result], "Match: the player wins 18 to 4, on points");
    EXPECT_EQ(lines.back(), "Match: back in the lobby before Arena1 (Arena_0)");

    // Another device's first match is the same match.
    TestSupport::TempFolder other;
    EXPECT_EQ(MatchLines(RunApp({"--play", "ranked", "--seed", "7", "--root", other.Path() + "/appdata"})), lines);
}

// The matches of one run, each from its heading on.
std::vector<std::vector<std::string>> Matches(const AppRun& run, const std::string& heading) {
    std::vector<std::vector<std::string>> matches;
    for (const auto& line : MatchLines(run)) {
        if (line == heading) matches.emplace_back();
        if (!matches.empty()) matches.back().push_back(line);
    }
    return matches;
}

// The seed 7 ranked matches one run plays one after the other, on a device of its own.
std::vector<std::vector<std::string>> RankedMatchesOfOneRun(int count) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--play", "ranked", "--seed", "7", "--matches", std::to_string(count), "--root",
                               folder.Path() + "/appdata"});
    EXPECT_EQ(run.exitCode, 0) << run.Joined();
    return Matches(run, "Match: Standard in Arena1, seed 7");
}

// Several matches in one run: each plays to its end and back to the lobby, and the first is the
// one a process of its own plays for the seed.
TEST(MatchRunTest, SeveralMatchesInOneRunEachPlayToTheirEndAndTheFirstIsTheSeedsOwn) {
    const auto matches = RankedMatchesOfOneRun(2);
    ASSERT_EQ(matches.size(), 2U);
    TestSupport::TempFolder other;
    const AppRun single = RunApp({"--play", "ranked", "--seed", "7", "--root", other.Path() + "/appdata"});
    ASSERT_EQ(single.exitCode, 0) << single.Joined();
    EXPECT_EQ(matches[0], MatchLines(single));
    for (const auto& match : matches) {
        EXPECT_GE(std::count_if(match.begin(), match.end(),
                                [](const auto& line) { return line.rfind("Match throw ", 0) == 0; }),
                  12);
        EXPECT_EQ(match.back(), "Match: back in the lobby before Arena1 (Arena_0)");
    }
}

// Each kind of match started as the player starts it ends cleanly: the starter's press, the
// start request it fires, the match played to a winner or the practice's exit, and back to the
// lobby.
TEST(MatchRunTest, EachPressedStartPlaysItsMatchBackToTheLobby) {
    struct Case {
        std::vector<std::string> arguments;
        std::string press;
        std::string ending;
        int throwsAtLeast;
    };
    const Case cases[] = {
        {{"--play", "ranked"}, "Play: the lobby's play button", "Match: the ", 12},
        {{"--play", "ranked", "--ai-plan", "hard"}, "Play: the lobby's play button", "Match: the ", 12},
        {{"--play", "practice", "--throws", "6"}, "Play: a practice match in Arena1",
         "Match: left after 6 throw(s) by the settings' exit", 6},
        {{"--play", "local"}, "Play: a two-player match in Arena1", "Match: the ", 12},
        {{"--play", "skillshot"}, "Play: the skillshot Skillshot_1", "Match: over, the player made ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        TestSupport::TempFolder folder;
        auto arguments = c.arguments;
        arguments.insert(arguments.end(), {"--root", folder.Path() + "/appdata", "--seed", "7"});
        const AppRun run = RunApp(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.Joined();
        EXPECT_TRUE(run.Has(c.press)) << run.Joined();
        EXPECT_TRUE(run.Has("Play: the start request for Arena1")) << run.Joined();
        EXPECT_NE(run.StartingWith(c.ending), "") << run.Joined();
        const auto lines = MatchLines(run);
        const auto throws = std::count_if(lines.begin(), lines.end(),
                                          [](const auto& line) { return line.rfind("Match throw ", 0) == 0; });
        EXPECT_GE(throws, c.throwsAtLeast) << run.Joined();
        EXPECT_TRUE(run.Has("Match: back in the lobby before Arena1 (Arena_0)")) << run.Joined();
    }
}

// Both sides of a local match are played by the scripted finger; a practice match by the player only.
TEST(MatchRunTest, TheScriptedFingerPlaysBothSidesOfALocalMatchAndOnlyThePlayerInPractice) {
    TestSupport::TempFolder folder;
    const AppRun local = RunApp({"--play", "local", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(local.exitCode, 0) << local.Joined();
    EXPECT_NE(local.StartingWith("Match throw 3: round 1, opponent, turn 1, "), "") << local.Joined();
    const AppRun practice = RunApp({"--play", "practice", "--throws", "3", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(practice.exitCode, 0) << practice.Joined();
    for (const auto& line : MatchLines(practice)) EXPECT_EQ(line.find(", opponent, "), std::string::npos) << line;
}

// The embedded title sees a ranked match last as long as it was played, so it takes the report
// (it refuses one sooner than a match can be played): the run prints the search, both sides and
// the pot, the title's answer against the standing before the match, and what the result window
// shows; the next ranked run on the root is the player's second match, from the new trophies.
TEST(MatchRunTest, ARankedMatchIsReportedAndTheNextRunIsTheSecondMatch) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> arguments{"--play", "ranked", "--seed", "7", "--root", folder.Path() + "/appdata"};
    const AppRun first = RunApp(arguments, true);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    EXPECT_EQ(first.StartingWith("[warning] GameResultWindow: the match report failed"), "") << first.Joined();
    const char* firstLines[] = {
        "Play: the search for an opponent on venue 0, the first match",
        "Play: the player (no name), 0 trophies",
        "Play: the pot: an entry fee of 0 coins a side, 50 coins to the winner",
        "Play: the title took the report: trophies 0 before the match, 30 after; coins 500 before, 550 after; pass "
        "tokens 10 before, 7 after",
        "Result window: the player (no name): the crown, 30 trophies (+30), prizes 50 coins",
    };
    std::size_t last = 0;
    for (const char* line : firstLines) {
        const std::size_t at = IndexOf(first, line);
        ASSERT_LT(at, first.lines.size()) << line << "\n" << first.Joined();
        EXPECT_GT(at, last) << line;
        last = at;
    }
    EXPECT_NE(first.StartingWith("Play: the opponent "), "") << first.Joined();
    // The title draws the computer opponent's name and trophies; its panel shows no crown and no
    // prize.
    const std::string loser = first.StartingWith("Result window: the opponent ");
    EXPECT_NE(loser.find(": no crown, "), std::string::npos) << loser;
    EXPECT_NE(loser.find(" trophies ("), std::string::npos) << loser;
    EXPECT_NE(loser.find("), no prizes"), std::string::npos) << loser;

    const AppRun second = RunApp(arguments, true);
    ASSERT_EQ(second.exitCode, 0) << second.Joined();
    EXPECT_EQ(second.StartingWith("[warning] GameResultWindow: the match report failed"), "") << second.Joined();
    EXPECT_TRUE(second.Has("Play: the search for an opponent on venue 0")) << second.Joined();
    EXPECT_TRUE(second.Has("Play: the player (no name), 30 trophies")) << second.Joined();
    EXPECT_NE(second.StartingWith("Play: the title took the report: trophies 30 before the match, "), "")
        << second.Joined();
    EXPECT_NE(MatchLines(first), MatchLines(second));
}

}  // namespace
