/*
 * Checks how ParseAdsSteps turns a comma-separated list into steps, first in process and then
 * through the built application. Good lists are compared step by step, in list order, through the
 * kind and the fields that kind fills. Bad lists go through one parameterised test that compares
 * the complete error text, so a change of wording in the parser has to be repeated here. The last
 * test starts the application itself and looks only at its exit code and printed lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/AdsStepList.h"
#include "app/AppRunSupport.h"
#include "support/CaseNames.h"

namespace AdsStepListTests {

using App::AdsStep;
using App::ParseAdsSteps;
using AdsKind = AdsStep::Kind;
using Mediation::RewardedShow;

TEST(AdsStepListTest, ReadsEveryStepWithItsValueInOrder) {
    const auto parsed = ParseAdsSteps(
        "start,consent:deny-all,wait:8,provider-video:free_gems,provider-video:free_gems:reward-late:500,"
        "impression:0.12,fb-like,fb-login,tester-unlock,show");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // Fatal on purpose: the indexes 0 to 9 below would read past the end of a shorter list.
    ASSERT_EQ(parsed.steps.size(), 10u);
    EXPECT_EQ(parsed.steps[0].kind, AdsKind::Start);
    EXPECT_EQ(parsed.steps[1].kind, AdsKind::Consent);
    EXPECT_EQ(parsed.steps[1].consentAnswer, "deny-all");
    EXPECT_EQ(parsed.steps[2].kind, AdsKind::Wait);
    EXPECT_EQ(parsed.steps[2].seconds, 8.0);
    EXPECT_EQ(parsed.steps[3].placement, "free_gems");
    // The step at index 3 names no outcome, so this is the default; the next one spells out
    // reward-late with its delay.
    EXPECT_EQ(parsed.steps[3].show.kind, RewardedShow::Kind::Finish);
    // The text keeps the step as written, with its colons, while placement and show hold the parts
    // split from it.
    EXPECT_EQ(parsed.steps[4].text, "provider-video:free_gems:reward-late:500");
    EXPECT_EQ(parsed.steps[4].placement, "free_gems");
    EXPECT_EQ(parsed.steps[4].show.kind, RewardedShow::Kind::RewardLate);
    EXPECT_EQ(parsed.steps[4].show.rewardDelay, std::chrono::milliseconds(500));
    EXPECT_EQ(parsed.steps[5].kind, AdsKind::Impression);
    // Compared with a tolerance of a few units in the last place, since 0.12 has no exact binary
    // form; the 8.0 above has one.
    EXPECT_DOUBLE_EQ(parsed.steps[5].revenue, 0.12);
    EXPECT_EQ(parsed.steps[6].kind, AdsKind::FacebookLike);
    EXPECT_EQ(parsed.steps[7].kind, AdsKind::FacebookLogin);
    EXPECT_EQ(parsed.steps[8].kind, AdsKind::TesterUnlock);
    EXPECT_EQ(parsed.steps[9].kind, AdsKind::Show);
}

// The SDK's own ad calls: the placement, and what the player does with the ad (finish unless told).
TEST(AdsStepListTest, ReadsTheAdRequestsWithTheirOutcomes) {
    const auto parsed = ParseAdsSteps(
        "rewarded:free_gems,rewarded:free_gems:close-early,rewarded:free_gems:click,interstitial:level_end,"
        "interstitial:level_end:hold,banner");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 6u);
    // One pair for each step, in list order. The banner takes no outcome in the list, yet its step
    // still carries "finish".
    const std::vector<std::pair<AdsKind, std::string>> expected = {
        {AdsKind::Rewarded, "finish"},         {AdsKind::Rewarded, "close-early"}, {AdsKind::Rewarded, "click"},
        {AdsKind::Interstitial, "finish"},     {AdsKind::Interstitial, "hold"},    {AdsKind::Banner, "finish"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(parsed.steps[i].text);
        EXPECT_EQ(parsed.steps[i].kind, expected[i].first);
        EXPECT_EQ(parsed.steps[i].outcome, expected[i].second);
        // Indexes 0 to 2 are the rewarded steps, 3 and 4 the interstitials; 5 is the banner, whose
        // placement stays empty.
        EXPECT_EQ(parsed.steps[i].placement, i < 3 ? "free_gems" : i < 5 ? "level_end" : "");
    }
}

// The cases below fill these fields by position, so their order matters.
struct BadStepCase {
    std::string name;
    std::string list;
    std::string error;
};

class BadAdsStepTest : public ::testing::TestWithParam<BadStepCase> {};

// One bad step and none of the list runs; the error names the step.
TEST_P(BadAdsStepTest, RefusesTheWholeListNamingTheStep) {
    const auto parsed = ParseAdsSteps(GetParam().list);
    // Must stop the test here, because the next line dereferences the error.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, GetParam().error);
    // Matters most for "start,popup", where a valid step comes before the bad one and must not be
    // returned either.
    EXPECT_TRUE(parsed.steps.empty());
}

// The comma always separates steps: "wait:1,5" becomes "wait:1" and "5", and the error names "5".
// A step without its value ("rewarded") and one with an empty placement ("interstitial::hold") get
// different messages. Outcomes belong to their kind: hold is refused for rewarded, click for
// interstitial. The list of known steps is spelled out in two cases, Unknown and CommaDecimal,
// which have to change together.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdsStepTest,
    ::testing::Values(
        BadStepCase{"Empty", "", "needs at least one step"},
        BadStepCase{"Unknown", "start,popup",
                    "step 'popup' is not one of start, consent:ANSWER, wait:SECONDS, "
                    "provider-video:PLACEMENT[:OUTCOME], rewarded:PLACEMENT[:OUTCOME], interstitial:PLACEMENT[:hold], "
                    "banner, impression:REVENUE, fb-like, fb-login, tester-unlock, show"},
        BadStepCase{"WaitWithoutSeconds", "wait", "step 'wait' needs a value (wait:...)"},
        BadStepCase{"NegativeWait", "wait:-1", "step 'wait:-1': '-1' is not a number of seconds (0 or more)"},
        BadStepCase{"CommaDecimal", "wait:1,5", "step '5' is not one of start, consent:ANSWER, wait:SECONDS, "
                                                "provider-video:PLACEMENT[:OUTCOME], rewarded:PLACEMENT[:OUTCOME], "
                                                "interstitial:PLACEMENT[:hold], banner, impression:REVENUE, fb-like, "
                                                "fb-login, tester-unlock, show"},
        BadStepCase{"RevenueNotANumber", "impression:much",
                    "step 'impression:much': 'much' is not a revenue in dollars (0 or more)"},
        BadStepCase{"JsonConsent", "consent:{}",
                    "step 'consent:{}': '{}' is not one of grant-all, required-only, deny-all, silent, throw"},
        BadStepCase{"VideoWithoutPlacement", "provider-video::finish", "step 'provider-video::finish': needs a placement"},
        BadStepCase{"UnknownOutcome", "provider-video:free_gems:skip",
                    "step 'provider-video:free_gems:skip': 'skip' is not one of finish, close-early, "
                    "reward-late:MS, show-failed"},
        BadStepCase{"LateWithoutDelay", "provider-video:free_gems:reward-late",
                    "step 'provider-video:free_gems:reward-late': 'reward-late' is not one of finish, close-early, "
                    "reward-late:MS, show-failed"},
        BadStepCase{"RewardedWithoutPlacement", "rewarded", "step 'rewarded' needs a value (rewarded:...)"},
        BadStepCase{"RewardedUnknownOutcome", "rewarded:free_gems:hold",
                    "step 'rewarded:free_gems:hold': 'hold' is not one of finish, close-early, click, fail, "
                    "double-hidden, throw"},
        BadStepCase{"InterstitialUnknownOutcome", "interstitial:level_end:click",
                    "step 'interstitial:level_end:click': 'click' is not one of finish, hold"},
        BadStepCase{"InterstitialWithoutPlacement", "interstitial::hold",
                    "step 'interstitial::hold': needs a placement"},
        BadStepCase{"ValueOnBanner", "banner:top", "step 'banner:top': takes no value"},
        BadStepCase{"ValueOnShow", "show:all", "step 'show:all': takes no value"}),
    TestSupport::NameField());

// The command line takes the list through the same check: a bad one is one line, code 2.
TEST(AdsStepListTest, ABadListOnTheCommandLineEndsWithCodeTwo) {
    // Only the first run has a bad step; the other two pass the valid list "show" and are refused
    // for the option given beside it.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--ads-steps", "start,wait:soon"},
             {"--ads-steps", "show", "--consent-steps", "status"},
             {"--ads-steps", "show", "--remote-param", "TESTER_GUI_ON"}}) {
        // The true merges standard error into the lines, so the count below covers both streams
        // and a stray log line would fail it.
        const AppTests::AppRun run = AppTests::RunApp(arguments, true);
        EXPECT_EQ(run.exitCode, 2) << run.Joined();
        // Fatal because front() on an empty vector is undefined; a failure here also skips the
        // remaining argument sets.
        ASSERT_EQ(run.lines.size(), 1u) << run.Joined();
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_EQ(run.lines.front().rfind("halvoran_app: --", 0), 0u) << run.lines.front();
    }
}

}  // namespace AdsStepListTests
