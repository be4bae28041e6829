/*
 * Checks how the comma-separated lists of consent steps and consent answers are read. Both parsers
 * return either the complete list or an error with an empty list, so a run never starts on part of
 * one. The last test passes bad lists through the real command line, where the rules between
 * options apply as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/ConsentStepList.h"
#include "support/CaseNames.h"

namespace {

using App::ConsentStep;
using App::ParseConsentAnswers;
using App::ParseConsentSteps;
using Halvoran::Consent::ConsentType;
using StepKind = ConsentStep::Kind;

TEST(ConsentStepListTest, ReadsEveryStepWithItsMaskInOrder) {
    // 23 is 16 + 4 + 2 + 1, so it leaves out 8, the advertising identifier, which the last step
    // asks for alone. The held step has to come last, or the whole list would be refused.
    const auto parsed = ParseConsentSteps("ask:23,events,manage,status,ask:8:hold");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 5u);
    // A step keeps its text as written, next to the mask and the hold flag read from it.
    EXPECT_EQ(parsed.steps[0], (ConsentStep{StepKind::Ask, "ask:23", static_cast<ConsentType>(23), false}));
    EXPECT_EQ(parsed.steps[1].kind, StepKind::Events);
    EXPECT_EQ(parsed.steps[2].kind, StepKind::Manage);
    EXPECT_EQ(parsed.steps[3].kind, StepKind::Status);
    EXPECT_EQ(parsed.steps[4],
              (ConsentStep{StepKind::Ask, "ask:8:hold", ConsentType::AdvertisingIdentifier, true}));
}

struct BadStepCase {
    std::string name;
    std::string list;
    std::string error;
};

class BadConsentStepTest : public ::testing::TestWithParam<BadStepCase> {};

// One bad step and none of the list runs; the error names the step.
TEST_P(BadConsentStepTest, RefusesTheWholeListNamingTheStep) {
    const auto parsed = ParseConsentSteps(GetParam().list);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, GetParam().error);
    // Valid steps before the bad one are dropped too: "status,grant" yields no status step.
    EXPECT_TRUE(parsed.steps.empty());
}

// Masks run from 1 to 31, the sum of the five bits 1, 2, 4, 8 and 16, so 0 and 32 lie just
// outside. An empty place between two commas is an error and is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConsentStepTest,
    ::testing::Values(
        BadStepCase{"Empty", "", "needs at least one step"},
        BadStepCase{"Unknown", "status,grant", "step 'grant' is not one of ask:MASK[:hold], events, manage, status"},
        BadStepCase{"AskWithoutMask", "ask", "step 'ask' needs a value (ask:...)"},
        BadStepCase{"MaskZero", "ask:0", "step 'ask:0': '0' is not a mask of consent types from 1 to 31"},
        BadStepCase{"MaskTooBig", "ask:32", "step 'ask:32': '32' is not a mask of consent types from 1 to 31"},
        BadStepCase{"MaskNotANumber", "ask:all", "step 'ask:all': 'all' is not a mask of consent types from 1 to 31"},
        BadStepCase{"BadHold", "ask:23:wait", "step 'ask:23:wait': '23:wait' is not a mask or mask:hold"},
        BadStepCase{"ValueOnStatus", "status:1", "step 'status:1' takes no value"},
        BadStepCase{"StepAfterHold", "ask:23:hold,status",
                    "step 'ask:23:hold' holds its screen up and must be the last"},
        BadStepCase{"EmptyStep", "status,,status", "step '' is not one of ask:MASK[:hold], events, manage, status"}),
    TestSupport::NameField());

TEST(ConsentAnswerListTest, KeepsAJsonAnswersOwnCommas) {
    // The prompt holds a comma and a closing brace inside a string. Neither may end the answer, so
    // the split has to follow quotes as well as braces.
    const std::string json = R"({"consents":[{"type":17,"granted":true},{"type":2,"granted":false,"prompt":"a, }b"}]})";
    const auto parsed = ParseConsentAnswers("grant-all," + json + ",required-only,deny-all,silent,throw");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.answers,
              (std::vector<std::string>{"grant-all", json, "required-only", "deny-all", "silent", "throw"}));
}

TEST(ConsentAnswerListTest, RefusesAnUnknownAnswerOrAnUnclosedObject) {
    // An object that is never closed swallows the rest of the list, which is why the last error
    // quotes ",deny-all" as part of the answer.
    for (const auto& [list, error] : std::vector<std::pair<std::string, std::string>>{
             {"grant-all,grant", "answer 'grant' is not one of grant-all, required-only, deny-all, silent, throw or a "
                                 "JSON object"},
             {"", "needs at least one answer"},
             {R"({"consents":[,deny-all)", R"(answer '{"consents":[,deny-all' is not a whole JSON object)"}}) {
        const auto parsed = ParseConsentAnswers(list);
        ASSERT_TRUE(parsed.error) << list;
        EXPECT_EQ(*parsed.error, error);
        EXPECT_TRUE(parsed.answers.empty());
    }
}

// The command line takes the lists through the same checks: a bad one is one line, code 2.
TEST(ConsentStepListTest, ABadListOnTheCommandLineEndsWithCodeTwo) {
    // In order: a mask above 31, an unknown answer, answers without any steps, and consent steps
    // together with backend steps.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--consent-steps", "ask:99"},
             {"--consent-steps", "status", "--consent-answer", "maybe"},
             {"--consent-answer", "grant-all"},
             {"--consent-steps", "status", "--backend-steps", "show"}}) {
        const AppTests::AppRun run = AppTests::RunApp(arguments, true);
        EXPECT_EQ(run.exitCode, 2) << run.Joined();
        ASSERT_EQ(run.lines.size(), 1u) << run.Joined();
        // Only the start is compared, so the wording after the option's dashes is free here.
        EXPECT_EQ(run.lines.front().rfind("halvoran_app: --", 0), 0u) << run.lines.front();
    }
}

}  // namespace
