/*
 * Plays step lists against the title in whole runs of the application and compares the printed
 * lines, with their balances and refusals. Arguments builds the command line, and RunApp returns
 * the exit code and the lines, which are looked up by the step's number and text. A player's state
 * goes with the root folder: a fresh folder gives a new player, the same root continues an earlier
 * one. A refused step is printed and the run still exits with 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;

// The last show comes after the exchange, the win and the refused upgrade, so its balances add up
// the first two and prove that the third cost nothing.
const std::string Steps = "show,exchange:5,bot:0,wait:30,report:0,upgrade:heavy_ball_1,show";

// The title's clock is set, so that no day's end or reward cycle rolls over within a run.
const std::string RunStart = "2026-03-04T10:00:00";

std::vector<std::string> Arguments(const std::string& root, const std::string& steps = Steps,
                                   const std::string& clock = RunStart) {
    std::vector<std::string> arguments = {"--root", root, "--backend-steps", steps};
    if (!clock.empty()) arguments.insert(arguments.end(), {"--title-clock", clock});
    return arguments;
}

// The wallet can be followed by hand: 5 gems at 100 coins each take SC from 500 to 1000 and HC
// from 20 to 15, then the win adds 50 coins, which makes 1050. The win's 30 trophies and 50 coins
// are the first numbers of the two pairs that the bot step prints.
TEST(BackendStepsRunTest, ANewPlayerExchangesWinsABotMatchAndIsRefusedAnUpgradeForCopies) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata"));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const std::string handOver = run.StartingWith("Hand-over at start-up: ");
    EXPECT_NE(handOver.find("applicationData keys: currencyConfig, "), std::string::npos) << handOver;
    EXPECT_NE(handOver.find("matchmakingData"), std::string::npos) << handOver;
    EXPECT_NE(handOver.find("inventoryUserData"), std::string::npos) << handOver;
    EXPECT_TRUE(run.Has("  currency module: currencyConfig and the login's wallet")) << run.Joined();
    EXPECT_TRUE(run.Has("  inventory module: inventoryUserData"));
    EXPECT_TRUE(run.Has("  matchmaking module: matchmakingData, matchmakingUserData"));
    // The run's probe finds the user data stale once: the refresh's answer is handed over too.
    EXPECT_TRUE(run.Has("Hand-over at a refresh (flags UserData): answer keys: userData")) << run.Joined();

    EXPECT_TRUE(run.Has("Step 1 show: Currency: SC 500, HC 20; 100 coins a gem")) << run.Joined();
    const std::string inventory = run.StartingWith("Step 1 show: Inventory: ");
    EXPECT_NE(inventory.find("heavy_ball_1 (level 0, 1 copy)"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("; sets 0 ("), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("), 1 ("), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("), 2 ("), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("; equipped set 0"), std::string::npos) << inventory;
    EXPECT_TRUE(run.Has("Step 1 show: Matchmaking: 3 venues, current venue 0, 0 trophies; no match on record"));

    EXPECT_TRUE(run.Has("Step 2 exchange:5: done; SC 500 -> 1000, HC 20 -> 15")) << run.Joined();
    EXPECT_EQ(run.StartingWith("Step 3 bot:0: "), "Step 3 bot:0: matched at venue 0 (trophies 30, -5; coins 50, 0); no change");
    // The 1800 frames are 30 s at 60 frames a second, and the title's clock is moved on by the
    // same 30 s.
    EXPECT_TRUE(run.Has("Step 4 wait:30: 1800 frames; the title's clock moved on 30 s; no change"));
    // The title pays the trophies; the win's coins are added locally, as the match end does.
    EXPECT_TRUE(run.Has("Step 5 report:0: done, a win's 50 coins added locally; SC 1000 -> 1050, trophies 0 -> 30, pass level 0, "
                        "experience 0, tokens 10 -> level 0, experience 3, tokens 7"))
        << run.Joined();
    // Two refusals are expected in one line. The local check finds 1 of the 2 copies needed, but
    // that does not end the step: a second refusal, with its reason in brackets, follows.
    const std::string upgrade = run.StartingWith("Step 6 upgrade:heavy_ball_1: ");
    EXPECT_NE(upgrade.find("the local check refuses it (level 0: 1 of 2 copies"), std::string::npos) << upgrade;
    EXPECT_NE(upgrade.find("; refused ("), std::string::npos) << upgrade;
    EXPECT_NE(upgrade.find("; no change"), std::string::npos) << upgrade;
    EXPECT_TRUE(run.Has("Step 7 show: Currency: SC 1050, HC 15; 100 coins a gem"));
    EXPECT_TRUE(run.Has("Step 7 show: Matchmaking: 3 venues, current venue 0, 30 trophies; no match on record"));

    // The title keeps what the run did: the next start on the same device begins there.
    const AppRun next = RunApp(Arguments(folder.Path() + "/appdata", "show", "2026-03-04T10:30:00"));
    // SC 1050, HC 15 and 30 trophies are the closing values of the first run; a new player would
    // show 500, 20 and 0.
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    EXPECT_TRUE(next.Has("Step 1 show: Currency: SC 1050, HC 15; 100 coins a gem")) << next.Joined();
    EXPECT_TRUE(next.Has("Step 1 show: Matchmaking: 3 venues, current venue 0, 30 trophies; no match on record"));
}

// Both daily steps fall on the same day of the set clock, so the second finds the day claimed.
// Free rewards are counted from 0: free:1 is refused while reward 0 is next, and free:0 then pays,
// so the early attempt used nothing up.
TEST(BackendStepsRunTest, TheDailyAndFreeRewardsArePaidOnceAndInOrder) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata", "daily,daily,free:1,free:0,video-chest"));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const std::string first = run.StartingWith("Step 1 daily: day ");
    EXPECT_NE(first.find(", ready to claim: "), std::string::npos) << run.Joined();
    EXPECT_NE(first.find("; paid "), std::string::npos) << first;
    const std::string second = run.StartingWith("Step 2 daily: day ");
    EXPECT_NE(second.find(", claimed already: "), std::string::npos) << second;
    EXPECT_NE(second.find("; refused (Invalid parameters); no change"), std::string::npos) << second;
    // Out of order: the module refuses it before sending.
    EXPECT_NE(run.StartingWith("Step 3 free:1: cycle ").find("next reward 0 of 4; refused; no change"), std::string::npos)
        << run.Joined();
    EXPECT_NE(run.StartingWith("Step 4 free:0: cycle ").find("; paid Currency SC x50; SC "), std::string::npos)
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 video-chest: videos 1 of 5; refused; no change")) << run.Joined();
}

// The chest comes with a win: step 1 finds none, step 5 follows the reported match and opens one,
// and step 6 finds none again. Steps 7 to 10 are the four mystery rewards, of which the fourth is
// refused.
TEST(BackendStepsRunTest, AWinsAdChestOpensOnceAndMysteryRewardsStopAtTheIntervalsLimit) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata",
                                        "ad-chest,bot:0,wait:30,report:0,ad-chest,ad-chest,mystery,mystery,mystery,mystery"));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 ad-chest: the local copy offers none; refused (Invalid parameters); no change"))
        << run.Joined();
    // The prefix stops before the amount of coins and the search after it stops before the item's
    // name, so both may vary while the kinds of reward are fixed.
    const std::string opened = run.StartingWith("Step 5 ad-chest: the local copy offers chest_victory; paid Currency SC x");
    EXPECT_NE(opened.find("(chest_victory), Item "), std::string::npos) << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 ad-chest: the local copy offers none; refused (Invalid parameters); no change"))
        << run.Joined();
    // The first mystery reward of all is the forced one; extra gold may come with it.
    EXPECT_FALSE(run.StartingWith("Step 7 mystery: paid Currency HC x5 (mystery_rewards)").empty()) << run.Joined();
    EXPECT_TRUE(run.Has("Step 10 mystery: refused (Invalid parameters); no change")) << run.Joined();
}

// Two roots give two new players. The whole output is compared, order included, so a line that
// printed the root's path, the real time or an unseeded random value would fail here.
TEST(BackendStepsRunTest, AFreshDevicePrintsTheSameEveryRun) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    const AppRun one = RunApp(Arguments(first.Path() + "/appdata"));
    const AppRun two = RunApp(Arguments(second.Path() + "/appdata"));
    ASSERT_EQ(one.exitCode, 0) << one.Joined();
    EXPECT_EQ(one.lines, two.lines);
}

// The first five steps cannot be carried out: there is no search to cancel, no match to report,
// nothing to exchange, no set 7 beside sets 0 to 2, and no item called nothing. The closing show
// proves that the run went on and the wallet kept its starting values.
TEST(BackendStepsRunTest, RefusalsArePrintedAndTheStepsGoOn) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata", "cancel,report:0,exchange:0,set:7,equip:nothing,show"));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    // No search running: the cancel answers false at once.
    EXPECT_TRUE(run.Has("Step 1 cancel: refused; no change")) << run.Joined();
    // StartingWith gives an empty string if no line fits, so these checks ask that a refusal was
    // printed and leave its reason open.
    EXPECT_EQ(run.StartingWith("Step 2 report:0: refused").empty(), false) << run.Joined();
    EXPECT_EQ(run.StartingWith("Step 3 exchange:0: refused").empty(), false) << run.Joined();
    EXPECT_EQ(run.StartingWith("Step 4 set:7: refused").empty(), false) << run.Joined();
    EXPECT_EQ(run.StartingWith("Step 5 equip:nothing: refused").empty(), false) << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 show: Currency: SC 500, HC 20; 100 coins a gem"));
}

// The ticket step ends while the search is still polling, so the search's result gets a line of
// its own, named after step 1, once later frames bring it. In the first run wait:30 supplies those
// frames, and report:0 then finds a match.
TEST(BackendStepsRunTest, ATicketSearchAnswersInTheFramesOfLaterStepsOrEndsWithItsCancel) {
    TestSupport::TempFolder folder;
    const AppRun matched = RunApp(Arguments(folder.Path() + "/matched", "ticket:0,wait:30,report:0"));
    ASSERT_EQ(matched.exitCode, 0) << matched.Joined();
    EXPECT_TRUE(matched.Has("Step 1 ticket:0: ticket open, polling; no change")) << matched.Joined();
    EXPECT_TRUE(matched.Has("Search of step 1 ticket:0: matched at venue 0 (trophies 30, -5; coins 50, 0)"));
    EXPECT_TRUE(matched.Has("Step 3 report:0: done, a win's 50 coins added locally; SC 500 -> 550, trophies 0 -> 30, pass level 0, "
                            "experience 0, tokens 10 -> level 0, experience 3, tokens 7"))
        << matched.Joined();

    // A root of its own keeps the first run's match and coins out of this one. The cancelled
    // search ends with a refusal line under its own name while the cancel step itself is done, and
    // after three more seconds of frames there is still no match to report.
    const AppRun cancelled = RunApp(Arguments(folder.Path() + "/cancelled", "ticket:0,cancel,wait:3,report:0"));
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.Joined();
    EXPECT_EQ(cancelled.StartingWith("Search of step 1 ticket:0: refused"), "Search of step 1 ticket:0: refused (Matchmaking cancelled by user)");
    EXPECT_TRUE(cancelled.Has("Step 2 cancel: done; no change"));
    EXPECT_NE(cancelled.StartingWith("Step 4 report:0: refused"), "") << cancelled.Joined();
}

TEST(BackendStepsRunTest, ATitleServerAnswersTheStepsAsTheEmbeddedTitleDoes) {
    TestSupport::TempFolder folder;
    AppTests::TitleServer server(folder.Path() + "/title");
    ASSERT_FALSE(server.Url().empty());
    std::vector<std::string> arguments = Arguments(folder.Path() + "/appdata", "show,exchange:5,bot:0", "");
    arguments.insert(arguments.end(), {"--title-server", server.Url()});
    const AppRun run = RunApp(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    // These lines repeat, word for word, the first three steps against the embedded title, so a
    // changed text or starting balance has to be changed in both tests.
    EXPECT_TRUE(run.Has("Step 1 show: Currency: SC 500, HC 20; 100 coins a gem")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 2 exchange:5: done; SC 500 -> 1000, HC 20 -> 15"));
    EXPECT_TRUE(run.Has("Step 3 bot:0: matched at venue 0 (trophies 30, -5; coins 50, 0); no change"));
}

}  // namespace
