/*
 * Checks how the AI configuration service picks forced throw plans and venue parameters, and how
 * the configuration reports bad values. Most tests edit the configuration held by an initialized
 * service and then query that service. One loads the shipped configuration instead, and another
 * validates a hand-made configuration without any service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/ai/AiGameplayConfig.h"
#include "platform/engine/Random.h"
#include "support/LogCapture.h"

namespace {

using Game::AiConfigsProviderService;
using Game::AiForcedThrows;
using Game::AiThrowType;

// Builds a plan in which every turn of every round has the same throw type, so a different type in
// a result must have come from elsewhere.
AiForcedThrows Plan(int matchNo, int rounds, int turns, AiThrowType kind) {
    AiForcedThrows plan;
    plan.matchNo = matchNo;
    for (int r = 0; r < rounds; ++r) plan.throwTypesPerRound.push_back({std::vector<AiThrowType>(turns, kind)});
    return plan;
}

class AiConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameTests::RegisterTypes();
        // A fixed seed makes the random draws counted in the tests repeatable.
        Engine::Random::InitState(7);
        service.Initialize();
    }
    void TearDown() override { service.Deinitialize(); }

    // A reference into the service's own configuration, so edits made after Initialize show up in
    // later queries.
    Game::AiGameplayConfig& Config() { return *service.aiConfig(); }

    // How many of that many new matches get a plan.
    int PlansOf(int count, int arenaNo, int matchNo, int streak) {
        int plans = 0;
        for (int i = 0; i < count; ++i) plans += service.GetPredefinedAiThrowData(arenaNo, matchNo, streak) ? 1 : 0;
        return plans;
    }

    AiConfigsProviderService service{AiConfigsProviderService::Environment{}};
};

TEST_F(AiConfigTest, TheLosingStreakPlanComesWithTheChanceOfTheHighestThresholdReached) {
    Config().forcedThrowsLoseStreaksChances = {{1, 0.1F}, {3, 0.5F}, {5, 1.0F}};
    Config().forcedThrowsLoseStreaks = Plan(0, 3, 2, AiThrowType::FORCED_MID);
    // A streak of 4 has reached the thresholds 1 and 3 but not 5, so the chance is 0.5, neither
    // the sum nor a value between 0.5 and 1.
    EXPECT_FLOAT_EQ(service.GetLoseStreakChance(4), 0.5F);
    const int plans = PlansOf(1000, 2, 0, 4);
    // At a chance of 0.5, 1000 draws average 500 with a standard deviation of about 16, so the
    // limits lie nearly four deviations out on either side.
    EXPECT_GT(plans, 440) << "about half of the matches on a streak of 4";
    EXPECT_LT(plans, 560);
    EXPECT_EQ(PlansOf(200, 2, 0, 7), 200) << "a streak of 7 always gets the plan";
    EXPECT_EQ(PlansOf(200, 2, 0, 0), 0) << "no streak never does";
    const auto plan = service.GetPredefinedAiThrowData(2, 0, 7);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->throwTypesPerRound.size(), 3U);
}

TEST_F(AiConfigTest, AVenueWithPlansGivesOnlyItsOwnEvenOnALongStreak) {
    // A certain streak chance makes the null result for match 3 meaningful: only the venue's own
    // plans can have suppressed the streak plan.
    Config().forcedThrowsLoseStreaksChances = {{1, 1.0F}};
    Game::AiForcedThrowsPerArena venue;
    venue.arenaNo = 0;
    venue.throwTypesPerMatch = {Plan(1, 1, 1, AiThrowType::FORCED_EASY), Plan(2, 1, 1, AiThrowType::FORCED_MID)};
    Config().forcedAiThrowTypes = {venue};
    const auto second = service.GetPredefinedAiThrowData(0, 2, 0);
    ASSERT_TRUE(second);
    // Match 2 must get the second plan, whose type differs from the first one's.
    EXPECT_EQ(second->throwTypesPerRound[0].throwTypesPerTurn[0], AiThrowType::FORCED_MID);
    EXPECT_FALSE(service.GetPredefinedAiThrowData(0, 3, 10)) << "match 3 of the venue";
    EXPECT_TRUE(service.GetPredefinedAiThrowData(1, 3, 10)) << "another venue goes by the streak";
}

TEST_F(AiConfigTest, APlanRunOutOfRoundsOrTurnsPlaysMiddling) {
    const AiForcedThrows plan = Plan(0, 2, 3, AiThrowType::FORCED_EASY);
    struct Case {
        int round;
        int turn;
        AiThrowType kind;
    };
    // The plan covers rounds 0 to 1 and turns 0 to 2. Round 1, turn 2 is the last planned throw;
    // round 2, turn 3 and round -1 each fall just outside.
    for (const Case c : {Case{0, 0, AiThrowType::FORCED_EASY}, Case{1, 2, AiThrowType::FORCED_EASY},
                         Case{2, 0, AiThrowType::FORCED_MID}, Case{0, 3, AiThrowType::FORCED_MID},
                         Case{-1, 0, AiThrowType::FORCED_MID}})
        EXPECT_EQ(AiConfigsProviderService::GetAiThrowTypeForRound(&plan, c.round, c.turn), c.kind)
            << "round " << c.round << ", turn " << c.turn;
    // Having no plan at all is a different case from a plan that has run out: the throw is random,
    // not middling.
    EXPECT_EQ(AiConfigsProviderService::GetAiThrowTypeForRound(nullptr, 0, 0), AiThrowType::RANDOM);
}

TEST_F(AiConfigTest, VenueLimitsFallBackToTheFirstEntryAndWithoutAnyToTheDefaults) {
    Game::AiParamsPerArena first;
    first.arenaID = 4;
    first.chanceToPickupProperBall = 0.9F;
    Game::AiParamsPerArena second;
    second.arenaID = 5;
    second.chanceToPickupProperBall = 0.8F;
    Config().aiParams = {first, second};
    EXPECT_FLOAT_EQ(service.GetAiParams(5).chanceToPickupProperBall, 0.8F);
    // Venue 9 matches neither 4 nor 5 and gets the first entry's 0.9, although 5 is the nearer
    // number.
    EXPECT_FLOAT_EQ(service.GetAiParams(9).chanceToPickupProperBall, 0.9F);

    Config().aiParams.clear();
    // Capturing starts only now, so the count covers just the lookup on the emptied list.
    TestSupport::LogCapture log;
    const Game::AiParamsPerArena defaults = service.GetAiParams(0);
    EXPECT_FLOAT_EQ(defaults.chanceToPickupProperBall, 0.66F);
    EXPECT_FLOAT_EQ(defaults.rotationMaxDeltaX, 0.1F);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "aiGameplayConfig has no aiParams"), 1);
}

TEST(AiShippedConfigTest, TheShippedNodeReadsWholeAndPassesItsChecks) {
    GameTests::RegisterTypes();
    AiConfigsProviderService service(AiConfigsProviderService::Environment{GameTests::ShippedConfig()});
    service.Initialize();
    const auto& config = *service.aiConfig();
    std::vector<std::string> problems;
    config.CollectProblems(problems);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(config.timesToPickupMinMax.size(), 3U);
    EXPECT_EQ(config.forceMoveChances, 40);
    ASSERT_EQ(config.aiParams.size(), 3U);
    EXPECT_FLOAT_EQ(service.GetAiParams(2).chanceToPickupProperBall, 0.85F);
    EXPECT_FLOAT_EQ(service.GetAiParams(1).throwPrecisionMinMax.y, 0.68F);
    const auto easy = service.GetPredefinedAiThrowData(0, 0, 0);
    const auto mid = service.GetPredefinedAiThrowData(0, 1, 0);
    ASSERT_TRUE(easy && mid);
    // Round 2, turn 1 still has to lie within the shipped plan, because a plan that had run out
    // would give FORCED_MID.
    EXPECT_EQ(AiConfigsProviderService::GetAiThrowTypeForRound(easy.get(), 2, 1), AiThrowType::FORCED_EASY);
    EXPECT_EQ(AiConfigsProviderService::GetAiThrowTypeForRound(mid.get(), 0, 0), AiThrowType::FORCED_MID);
    EXPECT_FALSE(service.GetPredefinedAiThrowData(0, 2, 9)) << "venue 0 has plans for its first two matches only";
    EXPECT_TRUE(service.GetPredefinedAiThrowData(1, 0, 5)) << "a streak of 5 is certain";
    // The tie-break's waits are two thirds of the regular ones.
    EXPECT_NEAR(config.throwTieMinMaxTime.y, config.throwMinMaxTime.y * 2.0F / 3.0F, 0.01F);
    service.Deinitialize();
}

TEST(AiConfigProblemsTest, ChancesOutsideZeroToOneAndReversedRangesAreReported) {
    Game::AiGameplayConfig config;
    config.notMissChance = 1.5F;
    config.forceMoveChances = 120;
    config.throwMinMaxTime = {2.0F, 1.0F};
    // The first range is valid and only the second has a negative lower end, so the report must
    // name index 1 and its x.
    config.timesToPickupMinMax = {{1.0F, 2.0F}, {-1.0F, 1.0F}};
    std::vector<std::string> problems;
    config.CollectProblems(problems);
    // Stops the test on a wrong count, since the next line indexes four entries.
    ASSERT_EQ(problems.size(), 4U);
    // Joining the messages lets each field be searched for without fixing the order of the
    // reports.
    const std::string all = problems[0] + "|" + problems[1] + "|" + problems[2] + "|" + problems[3];
    for (const char* field : {"timesToPickupMinMax[1].x", "forceMoveChances", "throwMinMaxTime.y", "notMissChance"})
        EXPECT_NE(all.find(std::string("aiGameplayConfig: ") + field), std::string::npos) << field << " in " << all;
}

}  // namespace
