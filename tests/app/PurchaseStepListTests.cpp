/*
 * Checks the purchase step list from its text form up to the running program. ParsePurchaseSteps
 * turns comma-separated steps into records, or returns an error and no steps. ParseCommandLine
 * runs the same check on the value of --purchase-steps and adds rules on which options may stand
 * beside it. The last test starts the app itself, to see that a bad list ends the run early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/CommandLine.h"
#include "app/PurchaseStepList.h"
#include "support/LogCapture.h"

namespace {

using App::ParsePurchaseSteps;
using App::PurchaseStep;
using Kind = PurchaseStep::Kind;
using Outcome = PurchaseStep::Outcome;

TEST(PurchaseStepListTest, ReadsEveryStepAndEveryStoreOutcome) {
    const auto parsed = ParsePurchaseSteps(
        "products,buy:bowling_gems_1,buy:a:ok,buy:b:cancel,buy:c:pending,buy:d:owned,buy:e:network,"
        "buy:f:unavailable,settle:ok,settle:fail,restore,show,hold");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Stops the test here on a wrong count, since the checks below index up to step 12.
    ASSERT_EQ(parsed.steps.size(), 13u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Products);
    EXPECT_EQ(parsed.steps[1].kind, Kind::Buy);
    EXPECT_EQ(parsed.steps[1].productId, "bowling_gems_1");
    // A buy with no outcome after its product id counts as ok.
    EXPECT_EQ(parsed.steps[1].outcome, Outcome::Ok);
    // In the order of the buys of a to f, which are steps 2 to 7: i = 2 checks step 4,
    // buy:c:pending, for product c and Pending.
    const std::vector<Outcome> outcomes = {Outcome::Ok,    Outcome::Cancel,  Outcome::Pending,
                                           Outcome::Owned, Outcome::Network, Outcome::Unavailable};
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(parsed.steps[2 + i].outcome, outcomes[i]) << parsed.steps[2 + i].text;
        EXPECT_EQ(parsed.steps[2 + i].productId, std::string(1, static_cast<char>('a' + i)));
    }
    EXPECT_EQ(parsed.steps[3].text, "buy:b:cancel");
    EXPECT_TRUE(parsed.steps[8].settleOk);
    EXPECT_FALSE(parsed.steps[9].settleOk);
    EXPECT_EQ(parsed.steps[10].kind, Kind::Restore);
    EXPECT_EQ(parsed.steps[11].kind, Kind::Show);
    EXPECT_EQ(parsed.steps[12].kind, Kind::Hold);
}

TEST(PurchaseStepListTest, BadStepsAreRefusedNamingTheStep) {
    const std::string known = "is not one of products, buy, settle, restore, show, hold";
    struct Case {
        std::string list;
        std::string error;
    };
    // Near neighbours get different errors: an empty list is not an empty step, and 'buy' lacks a
    // value while 'buy:' has one without a product id. A trailing colon, as in
    // 'buy:bowling_gems_1:', is an empty outcome and is refused rather than read as ok.
    const Case cases[] = {
        {"", "needs at least one step"},
        {"show,,show", "step '' " + known},
        {"refund:x", "step 'refund:x' " + known},
        {"buy", "step 'buy' needs a value (buy:...)"},
        {"buy:", "step 'buy:': needs a product id"},
        {"buy::ok", "step 'buy::ok': needs a product id"},
        {"buy:bowling_gems_1:maybe",
         "step 'buy:bowling_gems_1:maybe': 'maybe' is not one of ok, cancel, pending, owned, network, unavailable"},
        {"buy:bowling_gems_1:",
         "step 'buy:bowling_gems_1:': '' is not one of ok, cancel, pending, owned, network, unavailable"},
        {"settle", "step 'settle' needs a value (settle:...)"},
        {"settle:later", "step 'settle:later': 'later' is not ok or fail"},
        {"show:all", "step 'show:all' takes no value"},
        {"restore:1", "step 'restore:1' takes no value"},
        {"hold,show", "step 'show' comes after hold, which never ends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto parsed = ParsePurchaseSteps(c.list);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(*parsed.error, c.error);
        // Steps read before the bad one are dropped too: 'hold,show' fails at its second step and
        // still yields none.
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST(PurchaseStepListTest, CommandLineTakesTheStepsAloneWithTheStoreScripting) {
    const auto taken =
        App::ParseCommandLine({"--purchase-steps", "products,show", "--store-delay", "250", "--title-delay", "100"});
    ASSERT_FALSE(taken.error) << *taken.error;
    ASSERT_EQ(taken.options.purchaseSteps.size(), 2u);
    EXPECT_EQ(taken.options.storeDelayMs, 250);
    EXPECT_EQ(taken.options.titleDelayMs, 100);

    // The parser's message is kept whole, with the option's name put in front.
    const auto bad = App::ParseCommandLine({"--purchase-steps", "buy"});
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(*bad.error, "--purchase-steps: step 'buy' needs a value (buy:...)");

    // Each list breaks one rule: an option that can't join the steps, a delay given without steps,
    // a title delay together with a title server, or a negative delay.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--purchase-steps", "show", "--rack"},
             {"--purchase-steps", "show", "--throw", "heavy"},
             {"--purchase-steps", "show", "--play", "practice"},
             {"--purchase-steps", "show", "--backend-steps", "show"},
             {"--store-delay", "5"},
             {"--title-delay", "5"},
             {"--purchase-steps", "show", "--title-delay", "5", "--title-server", "http://127.0.0.1:1"},
             {"--purchase-steps", "show", "--store-delay", "-1"}}) {
        std::string joined;
        for (const auto& argument : arguments) joined += argument + " ";
        EXPECT_TRUE(App::ParseCommandLine(arguments).error) << joined;
    }
    const std::string help = App::Usage();
    for (const char* text : {"--purchase-steps LIST", "--store-delay MS", "--title-delay MS",
                             "buy:ID[:ok|cancel|pending|owned|", "settle:ok|fail", "restore", "hold"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(PurchaseStepListTest, TheDriverExitsWithTwoOnABadStepBeforeAnythingRuns) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    const AppTests::AppRun run = AppTests::RunApp({"--root", root, "--purchase-steps", "products,settle:soon"}, true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.Has("halvoran_app: --purchase-steps: step 'settle:soon': 'soon' is not ok or fail"))
        << run.Joined();
    // The refusal is the whole output, so the valid products step ahead of the bad one has not run
    // either.
    EXPECT_EQ(run.lines.size(), 1u) << run.Joined();
    // The list is checked before the root folder is created, so a mistyped step leaves nothing on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
