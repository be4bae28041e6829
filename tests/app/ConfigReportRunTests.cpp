/*
 * Runs the app with --print-config on an empty data folder and compares the printed report with
 * the shipped match configuration: modes, rounds, arenas, layouts and ball parameters. The
 * expected texts hold real configuration values, so changing the shipped data means changing them
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

TEST(ConfigReportRunTest, PrintConfigDescribesTheShippedMatchConfigurationAndExits) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp({"--print-config", "--root", folder.Path() + "/appdata"});
    ASSERT_EQ(run.exitCode, 0) << run.Joined();

    EXPECT_TRUE(run.Has("Game modes (version 0.0.1): 6")) << run.Joined();
    EXPECT_TRUE(run.Has("  Stake 2: arenas Arena3 (required); rounds StandardRound, StandardRound, StandardRound, "
                        "StandardTieBreaker"));
    // Compares the whole line, so turns, throw time and scoring are all pinned.
    EXPECT_EQ(run.StartingWith("Round StandardRound: "),
              "Round StandardRound: Standard (2 turn(s), 30 s a throw, extra throws in the last round); "
              "scoring Standard (1 a pin, 10 a special pin, 0 a second left)");
    EXPECT_EQ(run.StartingWith("Arena 2 "),
              "Arena 2 Arena3: scene Arena3 (from a bundle), long intro, lane border 0.5, ball x -0.4 to 0.4, "
              "layouts Default 2, BackSide 1 (new)");
    EXPECT_TRUE(run.Has("Layout Default: 10 pins (0 special), first pin at (0, 0, 18)"));
    // Only the presence of this line is checked; its content may change freely.
    EXPECT_NE(run.StartingWith("Generic layout Slalom: "), "");
    // The ball parameters at the lowest, middle and highest statistic shown.
    EXPECT_EQ(run.StartingWith("Ball HEAVY at stat 10: ").rfind("Ball HEAVY at stat 10: speed 6.00, mass 5.00", 0), 0u);
    EXPECT_EQ(run.StartingWith("Ball FAST at stat 150: ").rfind("Ball FAST at stat 150: speed 10.00, mass 7.00", 0),
              0u);
    // 80 is the middle of 10 and 150. The speeds and masses are pinned only at the two ends.
    EXPECT_NE(run.StartingWith("Ball ACCURACY at stat 80: "), "");
    // Nothing of a normal run follows.
    EXPECT_EQ(run.StartingWith("Frames run:"), "");
}

}  // namespace
