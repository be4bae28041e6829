/*
 * Checks the command line at two levels. The parameterized tests hand argument lists straight to
 * ParseCommandLine and compare either the whole resulting Options or the exact error text. The
 * help test reads the text of Usage, and the last tests start the app through RunApp to see the
 * exit code and the printed lines. A new option usually needs a good row, a bad row and a place in
 * the help test's list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/CommandLine.h"
#include "support/CaseNames.h"

namespace {

using App::Options;
using App::ParseCommandLine;

// A command line that must parse. The expected result is written as edits to a default Options, so
// a row names just the fields it changes.
struct GoodCase {
    std::string name;
    std::vector<std::string> arguments;
    // What the arguments change in the default options.
    std::function<void(Options&)> expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, GivesTheOptions) {
    const App::ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    // Stops here on a refusal, since comparing the options would then say nothing. The message
    // dereferences the error only when the assertion fails, which is when there is one.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Starting from the defaults also catches side effects: a field the row does not mention must
    // still equal its default value.
    Options expected;
    GetParam().expect(expected);
    // The comparison is wrapped in EXPECT_TRUE, so a failure does not show which field differs;
    // the name of the case is the starting point.
    EXPECT_TRUE(parsed.options == expected);
}

// Repeated remote parameters stay a list of pairs and are split at the first equals sign: B=x=y
// gives B with x=y, A= gives A with an empty value, and the second B does not replace the first. A
// title clock of 10:00 at +02:00 is expected as 08:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLine,
    ::testing::Values(
        GoodCase{"NothingKeepsTheDefaults", {}, [](Options&) {}},
        GoodCase{"RunAndBackend",
                 {"--frames", "0", "--root", "dev", "--patch", "p.json", "--language", "pt-BR", "--title-server",
                  "https://title.test:8443", "--time-wait", "250"},
                 [](Options& o) {
                     o.frames = 0;
                     // The flag tells a given --frames from the default, and it is set for a given
                     // 0 as well.
                     o.framesGiven = true;
                     o.rootFolder = "dev";
                     o.patchFile = "p.json";
                     o.language = "pt-BR";
                     o.titleServer = "https://title.test:8443";
                     o.serverTimeWaitMs = 250;
                 }},
        GoodCase{"RemoteParametersKeepTheirOrderAndTheirValuesEverything",
                 {"--remote-param", "B=x=y", "--remote-param", "A=", "--remote-param", "B=2"},
                 [](Options& o) { o.remoteParameters = {{"B", "x=y"}, {"A", ""}, {"B", "2"}}; }},
        GoodCase{"ARepeatedOptionTakesItsLastValue", {"--frames", "10", "--frames", "20"},
                 [](Options& o) {
                     // The later value wins here, 20 over 10, whereas --remote-param and --tap
                     // collect their occurrences in order.
                     o.frames = 20;
                     o.framesGiven = true;
                 }},
        GoodCase{"ATitleClockWithAZoneIsTakenInUtc", {"--title-clock", "2026-03-04T10:00:00+02:00"},
                 [](Options& o) { o.titleClock = Halvoran::DateTime(2026, 3, 4, 8, 0, 0, Halvoran::DateTimeKind::Utc); }},
        GoodCase{"TutorialSkip", {"--tutorial-skip"}, [](Options& o) { o.tutorialSkip = true; }},
        GoodCase{"NumbersAreDecimalWhateverTheirLeadingZeros", {"--frames=010"},
                 [](Options& o) {
                     // 010 read as octal would be 8. The row also covers a value attached with an
                     // equals sign instead of passed as the next argument.
                     o.frames = 10;
                     o.framesGiven = true;
                 }},
        GoodCase{"RackWithNegativeBallX", {"--rack", "--ball-x", "-0.05", "--ball-speed", "8.5"},
                 [](Options& o) {
                     o.rack = true;
                     // The value begins with a dash and must still be taken as a number, not as
                     // the start of another option.
                     o.ballX = -0.05F;
                     o.ballSpeed = 8.5F;
                 }},
        GoodCase{"ThrowWithEveryTouch",
                 {"--throw", "accuracy", "--move", "-0.1", "--pull", "250.5", "--hold", "0", "--seed", "0", "--throws",
                  "3", "--timing", "--snapshot", "gauge.png"},
                 [](Options& o) {
                     o.throwBall = "accuracy";
                     o.throwMove = -0.1F;
                     o.throwPull = 250.5F;
                     // Zero is a valid hold and a valid seed, unlike a pull of 0, which is refused
                     // in the bad cases.
                     o.throwHold = 0;
                     o.throwSeed = 0;
                     o.throwCount = 3;
                     o.throwTiming = true;
                     o.snapshotFile = "gauge.png";
                 }},
        GoodCase{"FilmEveryFrameUnlessTold", {"--film", "frames"}, [](Options& o) { o.filmFolder = "frames"; }},
        GoodCase{"FilmEveryFifthFrame", {"--every", "5", "--film", "frames"},
                 [](Options& o) {
                     // --every stands before the --film it depends on, so that dependency must be
                     // judged on the whole line and not while reading from left to right.
                     o.filmFolder = "frames";
                     o.filmEvery = 5;
                 }},
        GoodCase{"PrintConfig", {"--print-config"}, [](Options& o) { o.printConfig = true; }},
        GoodCase{"ScreenWithTapsInOrder",
                 {"--screen", "ChestInfo:chest_rare:1", "--tap", "A/B", "--tap", "A/C", "--player", "p.json"},
                 [](Options& o) {
                     // The screen's text is kept whole, colons included; the parser does not split
                     // it.
                     o.screen = "ChestInfo:chest_rare:1";
                     o.taps = {"A/B", "A/C"};
                     o.playerFile = "p.json";
                 }},
        GoodCase{"Gallery", {"--gallery", "avatars"}, [](Options& o) { o.gallery = "avatars"; }},
        GoodCase{"Help", {"--help"}, [](Options& o) { o.showHelp = true; }},
        GoodCase{"ShortHelp", {"-h"}, [](Options& o) { o.showHelp = true; }}),
    TestSupport::NameField());

// A command line that must be refused, with the complete error text. Rewording a message in the
// parser means changing the rows that quote it.
struct BadCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedInOneLineNamingTheOption) {
    const App::ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    // The next lines dereference the error, so the test must stop when there is none.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, GetParam().error);
    // Keeps the one-line rule independent of the rows: a row whose expected text held a line break
    // would still fail here.
    EXPECT_EQ(parsed.error->find('\n'), std::string::npos);
}

// The rows cover unknown arguments, bad values, and options that need or exclude another. A number
// too big, such as 99999999999, gets the same message as a negative one. The order in an exclusion
// message does not follow the command line: --title-clock is given first, yet the text reads
// "--title-server excludes --title-clock". One --remote-param takes one value, so B=2 after A=1 is
// a stray word.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        BadCase{"UnknownOption", {"--banana"},
                "The following argument was not expected: --banana (run with --help for the options)"},
        BadCase{"StrayWord", {"--frames", "3", "go"},
                "The following argument was not expected: go (run with --help for the options)"},
        BadCase{"MissingValue", {"--frames"}, "--frames: 1 required N missing"},
        BadCase{"NegativeFrames", {"--frames", "-1"}, "--frames: '-1' is not a whole number of 0 or more"},
        BadCase{"FractionalFrames", {"--frames", "1.5"}, "--frames: '1.5' is not a whole number of 0 or more"},
        BadCase{"HugeFrames", {"--frames", "99999999999"},
                "--frames: '99999999999' is not a whole number of 0 or more"},
        BadCase{"NegativeTimeWait", {"--time-wait", "-5"}, "--time-wait: '-5' is not a whole number of 0 or more"},
        BadCase{"EmptyRoot", {"--root", ""}, "--root: needs a folder"},
        BadCase{"UnknownLanguage", {"--language", "xx"},
                "--language: 'xx' is not a language code the engine knows (such as en, de, ja or zh-TW)"},
        BadCase{"NoWebAddress", {"--title-server", "ftp://title.test"},
                "--title-server: 'ftp://title.test' is not an http:// or https:// address"},
        BadCase{"TitleClockNotATime", {"--title-clock", "noon"},
                "--title-clock: 'noon' is not a time such as 2026-03-04T10:00:00"},
        BadCase{"TitleClockWithTitleServer", {"--title-clock", "2026-03-04T10:00:00", "--title-server", "http://t.test"},
                "--title-server excludes --title-clock"},
        BadCase{"RemoteParameterWithoutValue", {"--remote-param", "KEY"},
                "--remote-param: expected KEY=VALUE, got 'KEY'"},
        BadCase{"TwoRemoteParametersAfterOneOption", {"--remote-param", "A=1", "B=2"},
                "The following argument was not expected: B=2 (run with --help for the options)"},
        BadCase{"PullOfZero", {"--throw", "heavy", "--pull", "0"}, "--pull: '0' is not a number of pixels above 0"},
        BadCase{"InfiniteMove", {"--throw", "heavy", "--move", "inf"}, "--move: 'inf' is not a number of metres"},
        BadCase{"NegativeSeed", {"--throw", "heavy", "--seed", "-1"},
                "--seed: '-1' is not a whole number of 0 or more"},
        BadCase{"NoEveryFrame", {"--film", "d", "--every", "0"}, "--every: '0' is not a whole number of 1 or more"},
        BadCase{"EmptyFilmFolder", {"--film", ""}, "--film: needs a folder"},
        BadCase{"MoveWithoutThrow", {"--move", "0.1"}, "--move requires --throw"},
        BadCase{"PullWithoutThrow", {"--pull", "300"}, "--pull requires --throw"},
        BadCase{"HoldWithoutThrow", {"--hold", "3"}, "--hold requires --throw"},
        BadCase{"ThrowsWithoutThrow", {"--throws", "3"}, "--throws requires --throw or --play"},
        BadCase{"TimingWithoutThrow", {"--timing"}, "--timing requires --throw or --play"},
        BadCase{"BallXWithoutRack", {"--ball-x", "0.1"}, "--ball-x requires --rack"},
        BadCase{"BallSpeedWithoutRack", {"--ball-speed", "7"}, "--ball-speed requires --rack"},
        BadCase{"RackAndThrow", {"--rack", "--throw", "heavy"}, "--rack excludes --throw"},
        BadCase{"EveryWithoutFilm", {"--every", "2"}, "--every requires --film"},
        BadCase{"TapWithoutScreen", {"--tap", "A/B"}, "--tap requires --screen"},
        BadCase{"ScreenAndGallery", {"--screen", "A", "--gallery", "b"}, "--screen excludes --gallery"},
        BadCase{"ScreenAndRack", {"--rack", "--screen", "A"}, "--rack excludes --screen"},
        BadCase{"EmptyTap", {"--screen", "A", "--tap", ""}, "--tap: needs an object path"},
        BadCase{"PlayerOnATitleServer", {"--title-server", "http://title.test", "--player", "p.json"},
                "--title-server excludes --player"}),
    TestSupport::NameField());

TEST(CommandLineHelpTest, GroupsTheOptionsInTheirOrderAndNamesEveryOne) {
    const std::string help = App::Usage();
    const std::vector<std::string> groups = {"Run:", "Throw and rack:", "Backend:", "Screens:", "Output:"};
    std::size_t at = 0;
    for (const auto& group : groups) {
        // The line breaks on both sides make the heading match as a line of its own. Searching
        // from the previous heading onwards enforces the order, because a group printed too early
        // is not found.
        const std::size_t found = help.find("\n" + group + "\n", at);
        ASSERT_NE(found, std::string::npos) << group << " in\n" << help;
        at = found;
    }
    // An option counts as named after a two-space indent or after a comma, as a long form
    // following its short one. The space behind it keeps --throws from passing for --throw. The
    // list is kept by hand, so an added option is checked only once it is entered here.
    for (const char* option : {"--frames", "--root", "--language", "--patch", "--remote-param", "--rack", "--ball-x",
                               "--ball-speed", "--throw", "--move", "--pull", "--hold", "--seed", "--throws",
                               "--timing", "--title-server", "--title-clock", "--time-wait", "--snapshot", "--film",
                               "--every", "--print-config", "--screen", "--tap", "--gallery", "--player", "--help"})
        EXPECT_TRUE(help.find(std::string("\n  ") + option + " ") != std::string::npos ||
                    help.find(std::string(",") + option + " ") != std::string::npos)
            << option;
}

// What a user sees of a bad command line: one line on standard error, code 2, nothing run.
TEST(CommandLineRunTest, ABadValueEndsTheProgramWithOneLineAndCodeTwo) {
    // The option stands first in each list because the expected prefix is built from it. For
    // --pull -3 the colon after the name matters: the value is refused before the absent --throw
    // is noticed, whose message would read "--pull requires --throw".
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"--throw", "banana"}, {"--pull", "-3"}}) {
        const AppTests::AppRun run = AppTests::RunApp(arguments, true);
        EXPECT_EQ(run.exitCode, 2);
        // Must stop the test on a wrong count, since front() on an empty list is undefined.
        ASSERT_EQ(run.lines.size(), 1u) << run.Joined();
        EXPECT_EQ(run.lines.front().rfind("halvoran_app: " + arguments.front() + ": ", 0), 0u) << run.lines.front();
    }
}

TEST(CommandLineRunTest, HelpPrintsTheGroupsAndEndsWithCodeZero) {
    const AppTests::AppRun run = AppTests::RunApp({"--help"}, true);
    // Asking for help is a success, while a refused command line ends with 2.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("Throw and rack:")) << run.Joined();
    EXPECT_TRUE(run.StartingWith("[").empty()) << run.Joined();
}

}  // namespace
