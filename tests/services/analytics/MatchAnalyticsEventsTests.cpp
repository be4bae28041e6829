/*
 * Checks which events the wrapper sends for matches, rounds, skillshots and tutorial steps, and
 * how the devtodev service records a match's progression. Each table row pairs a function that
 * makes one wrapper call with the event it must produce, and a single test body runs them all,
 * comparing the wrapper's list of sent events and its log. Wrapper and service are
 * default-constructed and not initialised, so these tests rely on no other services.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace MatchAnalyticsEventsTests {
namespace {

using Game::AnalyticsEventsWrapper;
using Value = AnalyticsEventsWrapper::ParameterValue;
using Expected = std::vector<std::pair<std::string, Value>>;

// Shared input for the match rows. The events carry tour_id and hero_level counted from one, so 1
// is expected as 2 and 2 as 3, while the other values pass unchanged. The two attempt counters
// differ, 11 and 4, so that a mix-up between them would show.
Game::GameBasicEventData Basic() {
    Game::GameBasicEventData basic;
    basic.hero = "character_3";
    basic.hero_level = 2;
    basic.attemptGlobal = 11;
    basic.attemptArena = 4;
    basic.tour_id = 1;
    basic.gameMode = 1;
    return basic;
}

// One row: the call to make and the event it must lead to. The name becomes part of the test's
// name through NameField, so it has to be unique in the table and hold only characters GoogleTest
// accepts.
struct EventCase {
    std::string name;
    std::function<void(AnalyticsEventsWrapper&)> send;
    std::string event;
    Expected parameters;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EventCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const EventCase& param, std::ostream* out) { *out << param.name; }

class MatchEventTest : public ::testing::TestWithParam<EventCase> {};

// The names, kinds and order are what the analytics services receive.
TEST_P(MatchEventTest, SendsItsNameAndParametersInOrder) {
    const auto& param = GetParam();
    // Created before the call so that the log line is written while the capture exists.
    TestSupport::LogCapture log;
    AnalyticsEventsWrapper analytics;
    param.send(analytics);
    // Stops the test when nothing was sent, since front() on an empty list is undefined. It also
    // rejects a call that sends two events.
    ASSERT_EQ(analytics.SentEvents().size(), 1U);
    const auto& sent = analytics.SentEvents().front();
    EXPECT_EQ(sent.name, param.event);
    Expected parameters;
    // Copied into the type of the expected list so that one comparison covers names, values and
    // order, and reports both lists on failure.
    for (const auto& [key, value] : sent.parameters) parameters.emplace_back(key, value);
    EXPECT_EQ(parameters, param.parameters);
    // Counts only the beginning of the log line; the wording of the parameters is checked by
    // AFlagIsLoggedAsTrueOrFalse.
    EXPECT_EQ(log.Count("[Analytics] Event " + param.event + ": "), 1);
}

// The opponent's score is zero on purpose for the row: the parameter must still be sent and not be
// dropped as empty.
Game::GameCompletedEventData Completed() {
    Game::GameCompletedEventData data;
    data.gameBasicEvent = Basic();
    data.result = "Draw";
    data.points = 84;
    data.opponent_points = 0;
    data.isAi = true;
    return data;
}

// Sets a result although the row expects no such parameter, which shows that the wrapper leaves it
// out. The row also expects a single "attempt", holding the arena counter 4 and not the global 11.
Game::RoundCompletedEventData Round() {
    Game::RoundCompletedEventData data;
    data.gameBasicEvent = Basic();
    data.result = "Player";
    data.points = 20;
    data.opponent_points = 17;
    data.isAi = true;
    data.round_id = 2;
    return data;
}

// Numbers and texts are written with their exact types so that each expected value holds the
// intended kind. Flags differ by event: is_ai and unlock_pass_lvl stay bools, tutorial is the text
// "True" or "False", and premium is "TRUE" or "FALSE". The throws are given as {2, 1} and {1, 3}
// but expected by rising key: attempts_throw_1 = 3, then attempts_throw_2 = 1. An empty map leaves
// the tutorial flag alone in the event.
INSTANTIATE_TEST_SUITE_P(
    Match, MatchEventTest,
    ::testing::Values(
        EventCase{"GameStartCountsTheArenaAndTheLevelFromOne",
                  [](AnalyticsEventsWrapper& a) { a.GameStart(Basic()); },
                  "game_start",
                  {{"tour_id", std::int64_t{2}},
                   {"attempt_global", std::int64_t{11}},
                   {"attempt_arena", std::int64_t{4}},
                   {"hero", std::string("character_3")},
                   {"game_mode", std::int64_t{1}},
                   {"hero_level", std::int64_t{3}}}},
        EventCase{"GameCompleted",
                  [](AnalyticsEventsWrapper& a) { a.GameCompleted(Completed()); },
                  "game_completed",
                  {{"tour_id", std::int64_t{2}},
                   {"attempt_global", std::int64_t{11}},
                   {"attempt_arena", std::int64_t{4}},
                   {"hero", std::string("character_3")},
                   {"game_mode", std::int64_t{1}},
                   {"result", std::string("Draw")},
                   {"points", std::int64_t{84}},
                   {"opponent_points", std::int64_t{0}},
                   {"is_ai", true}}},
        EventCase{"RoundCompletedLeavesTheResultOut",
                  [](AnalyticsEventsWrapper& a) { a.RoundCompleted(Round()); },
                  "round_completed",
                  {{"tour_id", std::int64_t{2}},
                   {"attempt", std::int64_t{4}},
                   {"hero", std::string("character_3")},
                   {"game_mode", std::int64_t{1}},
                   {"points", std::int64_t{20}},
                   {"opponent_points", std::int64_t{17}},
                   {"is_ai", true},
                   {"round_id", std::int64_t{2}}}},
        EventCase{"RoundCompletedWithThrowsInTheMapsOrder",
                  [](AnalyticsEventsWrapper& a) { a.RoundCompletedWithThrows({{2, 1}, {1, 3}}, true); },
                  "round_completed_throws",
                  {{"tutorial", std::string("True")},
                   {"attempts_throw_1", std::int64_t{3}},
                   {"attempts_throw_2", std::int64_t{1}}}},
        EventCase{"RoundCompletedWithoutThrows",
                  [](AnalyticsEventsWrapper& a) { a.RoundCompletedWithThrows({}, false); },
                  "round_completed_throws",
                  {{"tutorial", std::string("False")}}},
        EventCase{"BattlePassTokensReceived",
                  [](AnalyticsEventsWrapper& a) { a.BattlePassTokensReceived(30, 210, true, "tokens", 2); },
                  "battle_pass_tokens_collected",
                  {{"tokens_won", std::int64_t{30}},
                   {"max_tokens_count", std::int64_t{210}},
                   {"unlock_pass_lvl", true},
                   {"source", std::string("tokens")},
                   {"level_id", std::int64_t{2}}}},
        EventCase{"SkillshotStartWritesThePremiumFlagInCapitals",
                  [](AnalyticsEventsWrapper& a) { a.SkillshotStart(false, "Skillshot_1"); },
                  "skillshot_start",
                  {{"premium", std::string("FALSE")}, {"mode", std::string("Skillshot_1")}}},
        EventCase{"SkillshotCompleted",
                  [](AnalyticsEventsWrapper& a) { a.SkillshotCompleted(true, 140, "Skillshot_1"); },
                  "skillshot_completed",
                  {{"premium", std::string("TRUE")}, {"result", std::int64_t{140}}, {"mode", std::string("Skillshot_1")}}},
        EventCase{"TutorialStepJoinsScenarioIndexAndSuffix",
                  [](AnalyticsEventsWrapper& a) { a.TutorialStep("Pitcher", "started", 0); },
                  "tutorial",
                  {{"tutorial_step", std::string("Pitcher_0_started")}}},
        EventCase{"TutorialStepWithRoundAndResult",
                  [](AnalyticsEventsWrapper& a) {
                      // Scenario, index and suffix are joined to "Accuracy_12_completed". The
                      // optional last argument adds round_id and result after the step; the row
                      // above passes none and expects the step alone.
                      a.TutorialStep("Accuracy", "completed", 12, Game::TutorialEventData{.round_id = 2, .result = "STRIKE"});
                  },
                  "tutorial",
                  {{"tutorial_step", std::string("Accuracy_12_completed")},
                   {"round_id", std::int64_t{2}},
                   {"result", std::string("STRIKE")}}},
        EventCase{"MatchmakingFailed",
                  [](AnalyticsEventsWrapper& a) { a.MatchmakingFailed("Failed: No error data"); },
                  "matchmaking_failed",
                  {{"reason", std::string("Failed: No error data")}}}),
    TestSupport::NameField());

TEST(MatchAnalyticsLogTest, AFlagIsLoggedAsTrueOrFalse) {
    TestSupport::LogCapture log;
    AnalyticsEventsWrapper analytics;
    analytics.BattlePassTokensReceived(10, 10, false, "tokens", 0);
    // The flag travels as a bool in the event but is spelled "False" in the log. Parameters are
    // joined with a comma in sending order, and the zero level is written out as well.
    EXPECT_EQ(log.Count("[Analytics] Event battle_pass_tokens_collected: tokens_won = 10, max_tokens_count = 10, "
                        "unlock_pass_lvl = False, source = tokens, level_id = 0"),
              1);
}

TEST(DevToDevProgressionTest, AMatchStartsAndEndsItsLocationsProgression) {
    TestSupport::LogCapture log;
    Game::DevToDevAnalyticsService devToDev;
    // The service is used without Initialize; recording progression must not depend on it.
    devToDev.StartProgressionEvent("default", 1);
    devToDev.EndProgressionEvent("default", 1, false);
    // Guards the indexing below. The end adds a second record and does not alter the first, which
    // is why the first one still reads as not ended.
    ASSERT_EQ(devToDev.ProgressionEvents().size(), 2U);
    EXPECT_EQ(devToDev.ProgressionEvents()[0].locationId, "default");
    EXPECT_EQ(devToDev.ProgressionEvents()[0].aiLevel, 1);
    EXPECT_FALSE(devToDev.ProgressionEvents()[0].ended);
    EXPECT_TRUE(devToDev.ProgressionEvents()[1].ended);
    EXPECT_FALSE(devToDev.ProgressionEvents()[1].isWin);
    // The number passed as the second argument is kept as aiLevel in the record and shown as the
    // difficulty in the log.
    EXPECT_EQ(log.Count("[DevToDev] Progression started default, difficulty 1"), 1);
    // A match that was not won is logged as "not completed", matching isWin = false above.
    EXPECT_EQ(log.Count("[DevToDev] Progression ended default, not completed"), 1);
}

}  // namespace
}  // namespace MatchAnalyticsEventsTests
