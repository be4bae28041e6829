/*
 * Runs the app with `--rack` and checks the printed report and the exit code. Each run gets its
 * own folder for `--root`, or none when the arguments are to be refused. A good roll must exit 0
 * and print nothing but "Rack: " lines, and a bad ball value must exit 2 with its own message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

TEST(RackRunTest, RackRunReportsTheFallenPinsTheStandingGroupsAndTheSplitTheSameEveryRun) {
    TestSupport::TempFolder folder;
    const std::vector<std::string> arguments{"--rack", "--ball-x", "0.05", "--ball-speed", "8",
                                             "--root", folder.Path() + "/appdata"};
    const AppRun first = RunApp(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    EXPECT_NE(first.StartingWith("Rack: fallen pins "), "") << first.Joined();
    EXPECT_NE(first.StartingWith("Rack: standing groups "), "");
    const std::string split = first.StartingWith("Rack: split ");
    EXPECT_TRUE(split == "Rack: split yes" || split == "Rack: split no") << split;
    // Only the rack is reported.
    EXPECT_EQ(first.StartingWith("Frames run:"), "");
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    for (const auto& line : first.lines) EXPECT_EQ(line.rfind("Rack: ", 0), 0u) << line;

    // Another device's first start, which plays the same tutorial first: the same roll.
    TestSupport::TempFolder other;
    auto again = arguments;
    // The root folder's value has to stay the last argument, because back() is what gets replaced
    // here.
    again.back() = other.Path() + "/appdata";
    const AppRun second = RunApp(again);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.lines, first.lines);
}

TEST(RackRunTest, ABallInTheGutterLeavesTheWholeRackStanding) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--rack", "--ball-x", "0.62", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Rack: fallen pins none (0 of 10)")) << run.Joined();
    // With all ten pins up the groups listed are 0 to 6, so a group number is not a pin number.
    EXPECT_TRUE(run.Has("Rack: standing groups 0, 1, 2, 3, 4, 5, 6"));
    EXPECT_TRUE(run.Has("Rack: split no"));
}

TEST(RackRunTest, BallValuesThatAreNoNumbersAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // "nan" has its own case because the standard number parsers accept it as a floating-point
    // value, while "left" fails to parse at all.
    const Case cases[] = {
        {{"--rack", "--ball-x", "left"}, "halvoran_app: --ball-x: 'left' is not a number of metres"},
        {{"--rack", "--ball-x", "nan"}, "halvoran_app: --ball-x: 'nan' is not a number of metres"},
        {{"--rack", "--ball-speed", "0"}, "halvoran_app: --ball-speed: '0' is not a number of m/s above 0"},
        {{"--rack", "--ball-speed", "-3"}, "halvoran_app: --ball-speed: '-3' is not a number of m/s above 0"},
        {{"--rack", "--ball-speed"}, "halvoran_app: --ball-speed: 1 required M/S missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const AppRun run = RunApp(c.arguments, true);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.Has(c.error)) << run.Joined();
    }
}

}  // namespace
