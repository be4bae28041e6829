/*
 * Drives the reports sent when a match starts, when a round closes and when the match ends, and
 * checks what reaches matchmaking, the saves, the wallet and the analytics. A test first shapes
 * the shared fixture state (match state, match data, session, user data), then scores the match,
 * then triggers the report and reads what was recorded. That order matters because the reports
 * read the state at the moment they run. End-of-match tests go through Report(), while round and
 * start tests call the report functions directly or run the possession command. Table-driven tests
 * keep inputs and expectations together in one struct per row.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/match/commands/GameDecideNextPossessionCommand.h"
#include "game/match/commands/MatchAnalytics.h"
#include "game/match/end/GameEndReportResultSystem.h"
#include "game/match/end/MatchStartReport.h"
#include "game/match/end/MatchEndTestSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace MatchEndTests {
namespace {

using Game::EloWinner;
using Game::GameModeNames;
using Game::PlayerType;

// The result report of the end of a match, as GameEndReportResultSystem runs it in the pass after
// the report command asked for it.
class ResultReportTest : public MatchEndTest {
protected:
    // Each call builds its own system and destroys it on return, so a callback that a test runs
    // later has to work without that system. Initialize comes before Fire because the system must
    // be listening when the event goes out; Execute then does the work the event asked for.
    void Report() {
        Game::GameEndReportResultSystem system(&bus.bus, container.Get(), MatchContext());
        system.Initialize();
        bus.bus.Fire(std::make_shared<Game::GameEndResultEvent>());
        system.Execute();
    }

    // Tests that expect no payment read 100 here, which is the balance the fixture starts with.
    std::int64_t Coins() const { return currency->GetCurrencyCount("SC"); }
};

// Scores and throw times go in; place, statistics and result are expected back. Place 0 is a win,
// 1 a loss and 2 a draw. The totals need five entries, in the order pins, strikes, spares, splits,
// perfects, because the test indexes 0 to 4 without checking the size.
struct PlaceCase {
    std::string name;
    int player = 0;
    int opponent = 0;
    float playerTime = 1.0F;
    float opponentTime = 1.0F;
    bool throwTimeRule = false;
    std::vector<int> totals;
    int place = 0;
    std::string statistics;
    std::string result;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay next to
// PlaceCase. Without it a failing row would be printed as raw bytes instead of by name.
void PrintTo(const PlaceCase& param, std::ostream* out) { *out << param.name; }

class ReportedPlaceTest : public ResultReportTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ReportedPlaceTest, TheReportNamesThePlaceAndTheMatchTotals) {
    const auto& param = GetParam();
    Score(param.player, param.opponent, param.playerTime, param.opponentTime);
    // The rule matters for level scores. At 50:50, times of 2 against 3 give place 0 with the rule
    // on and place 2 with it off; 4 against 3 gives place 1, and equal times stay a draw.
    roundRules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw = param.throwTimeRule;
    state->totalPins = param.totals[0];
    state->totalStrikes = param.totals[1];
    state->totalSpares = param.totals[2];
    state->totalSplits = param.totals[3];
    state->totalPerfects = param.totals[4];
    Report();

    // Asserted rather than expected, so that reports[0] is not read from an empty list.
    ASSERT_EQ(matchmaking->reports.size(), 1U);
    EXPECT_EQ(matchmaking->reports[0].place, param.place);
    // The parameters are compared by position. The second one holds the five totals joined by
    // commas without spaces, so 84, 2, 1, 0 and 3 become "84,2,1,0,3".
    EXPECT_EQ(matchmaking->reports[0].customParams, (std::vector<std::string>{"false", param.statistics}));
    const auto* completed = Sent("game_completed");
    ASSERT_TRUE(completed);
    EXPECT_EQ(Parameter<std::string>(*completed, "result"), param.result);
    EXPECT_EQ(userSaveData->IsLastGameWon(), param.place == 0);
    // The stored winner has the same number as the place: 0 for the player, 1 for the opponent and
    // 2 for a draw.
    EXPECT_EQ(userSaveData->GetLastResultOnArena(0), EloWinner(param.place == 0 ? 0 : param.place == 1 ? 1 : 2));
    EXPECT_EQ(userSaveData->GetMatchesOnArena(0), 1);
    EXPECT_TRUE(userSaveData->ShouldShowTierPositionChangeHud());
    // One report makes exactly one save, and a forced one; a second save would fail here.
    ASSERT_EQ(saves->size(), 1U);
    EXPECT_TRUE(saves->front()->Force);
}

INSTANTIATE_TEST_SUITE_P(
    End, ReportedPlaceTest,
    ::testing::Values(
        PlaceCase{"AWinWithItsTotals", 90, 70, 1, 1, false, {84, 2, 1, 0, 3}, 0, "84,2,1,0,3", "Player"},
        PlaceCase{"ALossWithoutNotableThrows", 37, 60, 1, 1, false, {37, 0, 0, 0, 0}, 1, "37,0,0,0,0", "Opponent"},
        PlaceCase{"ADrawWithoutTheThrowTimeRule", 50, 50, 2, 3, false, {50, 1, 0, 0, 0}, 2, "50,1,0,0,0", "Draw"},
        PlaceCase{"ADrawWonByTheFasterThrow", 50, 50, 2, 3, true, {50, 1, 0, 0, 0}, 0, "50,1,0,0,0", "Player"},
        PlaceCase{"ADrawLostByTheSlowerThrow", 50, 50, 4, 3, true, {50, 1, 0, 0, 0}, 1, "50,1,0,0,0", "Opponent"},
        PlaceCase{"EqualThrowTimesStayADraw", 50, 50, 3, 3, true, {50, 1, 0, 0, 0}, 2, "50,1,0,0,0", "Draw"}),
    TestSupport::NameField());

// The wallet field is the balance expected after the match, not before it: from 100, a win with a
// reward of 50 ends at 150. A loss with the same reward stays at 100 and leaves 0 to show.
struct CoinsCase {
    std::string name;
    bool won = true;
    int coinsReward = 0;
    std::int64_t wallet = 100;
    int toShow = 0;
};

void PrintTo(const CoinsCase& param, std::ostream* out) { *out << param.name; }

class WonCoinsTest : public ResultReportTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(WonCoinsTest, OnlyAWonPrizeReachesTheWalletAndTheLobby) {
    const auto& param = GetParam();
    session->CoinsReward = param.coinsReward;
    // A win is 60:50 and a loss 40:50, so no row is level and throw times cannot decide the
    // outcome.
    Score(param.won ? 60 : 40, 50);
    Report();
    EXPECT_EQ(Coins(), param.wallet) << "the wallet has the coins before the report answers";
    EXPECT_EQ(userSaveData->SoftCurrencyToShowAfterGame->Value(), param.toShow);
}

INSTANTIATE_TEST_SUITE_P(End, WonCoinsTest,
                         ::testing::Values(CoinsCase{"AWinPaysItsPrize", true, 50, 150, 50},
                                           CoinsCase{"AWinWithoutAPrizePaysNothing", true, 0, 100, 0},
                                           CoinsCase{"ALossPaysNothing", false, 50, 100, 0}),
                         TestSupport::NameField());

TEST_F(ResultReportTest, TheCoinsToShowAddUpOverMatches) {
    // The fixture's prize of 50 is added to what is still waiting to be shown: 99 + 50 = 149.
    // Overwriting would give 50. The trophies below behave the other way and are set.
    userSaveData->SoftCurrencyToShowAfterGame->SetValue(99);
    Score(60, 50);
    Report();
    EXPECT_EQ(userSaveData->SoftCurrencyToShowAfterGame->Value(), 149);
}

struct TrophiesCase {
    std::string name;
    bool won = true;
    // None: a match the search did not find.
    std::optional<std::vector<int>> trophies;
    int shown = 0;
};

void PrintTo(const TrophiesCase& param, std::ostream* out) { *out << param.name; }

class TrophiesToShowTest : public ResultReportTest, public ::testing::WithParamInterface<TrophiesCase> {};

TEST_P(TrophiesToShowTest, AWinSetsTheTrophiesToShowAndNothingElseTouchesThem) {
    const auto& param = GetParam();
    // The starting 7 tells the outcomes apart: setting gives 30, adding would give 37, and a
    // written zero or loss would show as 0 or -25.
    userSaveData->TrophiesAfterToShowGame->SetValue(7);
    // An empty optional removes the match data altogether, while an empty vector keeps the data
    // but has no entry for any place. Both have to leave the 7 alone.
    if (param.trophies)
        matchData->matchData->trophies = *param.trophies;
    else
        matchData->matchData.reset();
    Score(param.won ? 60 : 40, 50);
    Report();
    EXPECT_EQ(userSaveData->TrophiesAfterToShowGame->Value(), param.shown);
    EXPECT_EQ(userSaveData->IsLastGameWon(), param.won);
    EXPECT_EQ(matchmaking->reports.size(), 1U) << "the report goes out whatever the match data";
}

// The winner's trophies are the first entry, here 30. A loss does not store the -25, and a win
// worth 0 does not overwrite the earlier value either.
INSTANTIATE_TEST_SUITE_P(End, TrophiesToShowTest,
                         ::testing::Values(TrophiesCase{"AWinSetsNotAdds", true, std::vector<int>{30, -25}, 30},
                                           TrophiesCase{"ALossLeavesThem", false, std::vector<int>{30, -25}, 7},
                                           TrophiesCase{"AWinWithoutTrophiesLeavesThem", true, std::vector<int>{0, 0}, 7},
                                           TrophiesCase{"AnEmptyListReadsAsNone", true, std::vector<int>{}, 7},
                                           TrophiesCase{"NoMatchDataReadsAsNone", true, std::nullopt, 7}),
                         TestSupport::NameField());

// The expected maxTokens is the experience before the match plus the tokens won, even when that
// exceeds the level's need. The levelId is one above the level if the need is met, and otherwise
// the level itself.
struct TokensCase {
    std::string name;
    bool won = true;
    std::vector<std::int32_t> tokensPerPlace;
    std::vector<std::int32_t> experienceNeeded;
    int level = 0;
    int experience = 0;
    std::int64_t tokens = 0;
    std::int64_t maxTokens = 0;
    bool unlocked = false;
    std::int64_t levelId = 0;
};

void PrintTo(const TokensCase& param, std::ostream* out) { *out << param.name; }

class PassTokensTest : public ResultReportTest, public ::testing::WithParamInterface<TokensCase> {};

TEST_P(PassTokensTest, TheTokensOfThePlaceAreReportedAgainstTheLevelsNeeds) {
    const auto& param = GetParam();
    matchmaking->venues[0].tokensPerPlace = param.tokensPerPlace;
    battlePass->data.experienceNeeded = param.experienceNeeded;
    battlePass->userData.level = param.level;
    battlePass->userData.experience = param.experience;
    Score(param.won ? 60 : 40, 50);
    Report();
    const auto* tokens = Sent("battle_pass_tokens_collected");
    ASSERT_TRUE(tokens);
    EXPECT_EQ(Parameter<std::int32_t>(*tokens, "tokens_won"), param.tokens);
    EXPECT_EQ(Parameter<std::int32_t>(*tokens, "max_tokens_count"), param.maxTokens);
    EXPECT_EQ(Parameter<bool>(*tokens, "unlock_pass_lvl"), param.unlocked);
    EXPECT_EQ(Parameter<std::string>(*tokens, "source"), "tokens");
    EXPECT_EQ(Parameter<std::int32_t>(*tokens, "level_id"), param.levelId);
    EXPECT_EQ(battlePass->userData.experience, param.experience) << "the pass itself is left to the server";
}

// The need is looked up with the level as index: at level 1 it is 200, so 180 + 30 = 210 unlocks
// level 2 while 180 + 10 = 190 does not. Level 5 lies past the table and falls back to 100000,
// which 99960 + 30 misses. With an empty table 99970 + 30 meets that fallback exactly, which
// counts as unlocked. A list with one entry has nothing for the loser, hence 0 tokens.
INSTANTIATE_TEST_SUITE_P(
    End, PassTokensTest,
    ::testing::Values(TokensCase{"AWinThatUnlocksTheNextLevel", true, {30, 10}, {100, 200}, 1, 180, 30, 210, true, 2},
                      TokensCase{"ALossShortOfTheLevel", false, {30, 10}, {100, 200}, 1, 180, 10, 190, false, 1},
                      TokensCase{"ALevelBeyondTheTableNeedsOneHundredThousand", true, {30, 10}, {100, 200}, 5, 99960,
                                 30, 99990, false, 5},
                      TokensCase{"OneHundredThousandIsReachable", true, {30, 10}, {}, 0, 99970, 30, 100000, true, 1},
                      TokensCase{"AShortListReadsAsNoTokens", false, {30}, {100}, 0, 20, 0, 20, false, 0}),
    TestSupport::NameField());

TEST_F(ResultReportTest, TheCompletionRepeatsTheStartsCountsAndEndsTheProgression) {
    // The attempts are the counts from before this match is added: 4 + 2 = 6 over all arenas and 2
    // on arena 1. The tour_id is the arena number plus one.
    auto before = MatchesByArena{};
    before.Set(0, 4);
    before.Set(1, 2);
    userSaveData->MatchesInArena->SetValue(before);
    matchData->ArenaId = 1;
    Score(60, 50);
    Report();

    const auto* completed = Sent("game_completed");
    ASSERT_TRUE(completed);
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "tour_id"), 2);
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "attempt_global"), 6);
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "attempt_arena"), 2);
    EXPECT_EQ(Parameter<std::string>(*completed, "hero"), "character_3");
    EXPECT_EQ(Parameter<Game::AnalyticsEventsWrapper::EnumValue>(*completed, "game_mode").value, 1);
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "points"), 60);
    // The 50 points scored by the opponent do not appear in this event, unlike in the round
    // report, which sends both sums.
    EXPECT_EQ(Parameter<std::int32_t>(*completed, "opponent_points"), 0);
    EXPECT_EQ(Parameter<std::string>(*completed, "is_ai"), "True");
    ASSERT_EQ(devToDev->ProgressionEvents().size(), 1U);
    EXPECT_EQ(devToDev->ProgressionEvents()[0].locationId, "default");
    EXPECT_TRUE(devToDev->ProgressionEvents()[0].ended);
    EXPECT_TRUE(devToDev->ProgressionEvents()[0].isWin);
}

TEST_F(ResultReportTest, APlayerWithoutACharacterReportsNoHeroAtLevelZero) {
    // Replaces the fixture's character_3 with an empty id, which must come through as an empty
    // hero.
    EquipCharacter("", 0);
    Score(40, 50);
    Report();
    const auto* completed = Sent("game_completed");
    ASSERT_TRUE(completed);
    EXPECT_EQ(Parameter<std::string>(*completed, "hero"), "");
    // Reading with at(0) throws if no progression event was recorded, so the test fails instead of
    // reading past the end.
    EXPECT_FALSE(devToDev->ProgressionEvents().at(0).isWin);
}

TEST_F(ResultReportTest, ALocalMatchReportsAsARankedOne) {
    // The completion event sends game_mode 1 for this mode, as for a ranked match, although the
    // start report sends 4 for it.
    state->gameMode = GameModeNames::LocalPVP;
    Score(40, 50);
    Report();
    ASSERT_EQ(matchmaking->reports.size(), 1U);
    EXPECT_EQ(matchmaking->reports[0].place, 1);
    EXPECT_EQ(Parameter<Game::AnalyticsEventsWrapper::EnumValue>(*Sent("game_completed"), "game_mode").value, 1);
}

class UnreportedModeTest : public ResultReportTest, public ::testing::WithParamInterface<GameModeNames> {};

TEST_P(UnreportedModeTest, ChangesNothingAndReportsNothing) {
    state->gameMode = GetParam();
    // The match is won with a prize at stake, so a payment in one of these modes would lift the
    // wallet from 100 to 150.
    Score(60, 50);
    Report();
    EXPECT_TRUE(matchmaking->reports.empty());
    EXPECT_TRUE(saves->empty());
    EXPECT_TRUE(analytics->SentEvents().empty());
    EXPECT_EQ(userSaveData->GetAllMatches(), 0);
    EXPECT_EQ(Coins(), 100);
}

// The parameter is a bare enum without a name field, so the test names come from the mode itself
// instead of NameField.
INSTANTIATE_TEST_SUITE_P(End, UnreportedModeTest,
                         ::testing::Values(GameModeNames::Practice, GameModeNames::FriendlyBattle, GameModeNames::Tutorial),
                         [](const ::testing::TestParamInfo<GameModeNames>& mode) { return Game::GameModeNamesName(mode.param); });

TEST_F(ResultReportTest, TheReportsAnswerIsToldOnTheBusSuccessOrFailure) {
    Score(60, 50);
    Report();
    // A second report gives one answer to succeed and one to fail, each with its own callback.
    Report();
    ASSERT_EQ(matchmaking->reports.size(), 2U);
    EXPECT_TRUE(reported->empty()) << "nothing is told before the answer";
    // Answers are given by hand after Report has returned. They are told in the order they arrive,
    // and the error text reaches the bus event unchanged.
    matchmaking->reports[0].callback(true, "");
    matchmaking->reports[1].callback(false, "down");
    ASSERT_EQ(reported->size(), 2U);
    EXPECT_TRUE(reported->at(0)->success);
    EXPECT_FALSE(reported->at(1)->success);
    EXPECT_EQ(reported->at(1)->error, "down");
}

TEST_F(ResultReportTest, WithoutAMatchmakingModuleTheReportFailsAtOnce) {
    // Opened before the report runs, so that the line logged during it is captured.
    TestSupport::LogCapture log;
    // With the service gone there is no callback to run, so the failure has to be told on the bus
    // during Report itself.
    container->Unregister<Halvoran::GameBackend::IMatchmakingService>();
    Score(60, 50);
    Report();
    ASSERT_EQ(reported->size(), 1U);
    EXPECT_FALSE(reported->front()->success);
    EXPECT_EQ(log.Count("the result is not reported"), 1);
    EXPECT_EQ(Coins(), 150) << "the rest of the report goes on";
}

TEST_F(ResultReportTest, ASkillshotRunCountsOnTheLoadedArenaSavesAndReportsItsPoints) {
    state->gameMode = GameModeNames::Skillshot;
    // The loaded arena is 2 and the match data says 0, so a count on 2 and none on 0 shows which
    // one is used. The tour_id follows as 2 + 1 = 3, and attempt_arena is 0 because the run itself
    // is not yet counted.
    arena->Data.ArenaNo = 2;
    matchData->ArenaId = 0;
    Score(140, 0);
    Report();
    EXPECT_TRUE(matchmaking->reports.empty());
    EXPECT_EQ(userSaveData->GetMatchesOnArena(2), 1);
    EXPECT_EQ(userSaveData->GetMatchesOnArena(0), 0);
    ASSERT_EQ(saves->size(), 1U);
    EXPECT_TRUE(saves->front()->Force);
    // Exactly one event means that a skillshot run sends no battle pass tokens, unlike a ranked
    // match.
    ASSERT_EQ(analytics->SentEvents().size(), 1U);
    const auto& completed = analytics->SentEvents().front();
    EXPECT_EQ(completed.name, "game_completed");
    EXPECT_EQ(Parameter<std::int32_t>(completed, "tour_id"), 3);
    EXPECT_EQ(Parameter<std::int32_t>(completed, "attempt_arena"), 0);
    EXPECT_EQ(Parameter<Game::AnalyticsEventsWrapper::EnumValue>(completed, "game_mode").value, 2);
    EXPECT_EQ(Parameter<std::int32_t>(completed, "points"), 140);
    // Hero and result stay empty in this mode even though the fixture has a character equipped.
    EXPECT_EQ(Parameter<std::string>(completed, "hero"), "");
    EXPECT_EQ(Parameter<std::string>(completed, "result"), "");
    EXPECT_TRUE(devToDev->ProgressionEvents().at(0).isWin);
}

// The round report at the round-ended step of the rules engine, and the start report.
class RoundAndStartReportTest : public MatchEndTest {};

TEST_F(RoundAndStartReportTest, TheRoundReportNamesTheStandardModeArenaZeroAndBothSums) {
    // With 3 matches on arena 0 and 5 on arena 2, the expected attempt of 3 is the count of arena
    // 0 and not the total of 8.
    auto matches = MatchesByArena{};
    matches.Set(0, 3);
    matches.Set(2, 5);
    userSaveData->MatchesInArena->SetValue(matches);
    state->gameMode = GameModeNames::LocalPVP;
    Score(20, 25);
    // The regular rounds leave the player behind at 20:25. The 9 points of this extra round make
    // it 29:25 and turn the result around.
    Game::GameRoundData tieBreak;
    tieBreak.isTieBreaker = true;
    tieBreak.resultData.push_back({9, Game::ThrowResult::JUST_HIT, 1.0F});
    state->PlayerRoundsData.push_back(tieBreak);
    // The side that throws now decides whose round index is sent, so round_id is the opponent's 2.
    state->WhoThrowsNow = PlayerType::Opponent;
    state->CurrentOpponentRoundIndex = 2;
    state->AddThrowAttempt(1, 1);
    state->AddThrowAttempt(2, 2);

    // Reading comes first because sending needs the finished report. After both calls the throw
    // attempts are empty, so code that still needs them has to read them earlier.
    const auto report = Game::ReadRoundCompleted(*state, userSaveData.get(), inventory.get());
    Game::SendRoundCompleted(analytics.get(), report, *state);

    ASSERT_EQ(analytics->SentEvents().size(), 2U);
    const auto& round = analytics->SentEvents()[0];
    EXPECT_EQ(round.name, "round_completed");
    EXPECT_EQ(report.result, "Player") << "the tie-break's points count";
    EXPECT_EQ(Parameter<std::int32_t>(round, "points"), 29);
    EXPECT_EQ(Parameter<std::int32_t>(round, "opponent_points"), 25);
    EXPECT_EQ(Parameter<std::int32_t>(round, "round_id"), 2);
    EXPECT_EQ(Parameter<std::int32_t>(round, "attempt"), 3);
    EXPECT_EQ(Parameter<std::int32_t>(round, "tour_id"), 1);
    EXPECT_EQ(Parameter<Game::AnalyticsEventsWrapper::EnumValue>(round, "game_mode").value, 1);
    EXPECT_EQ(Parameter<std::string>(round, "is_ai"), "True");
    EXPECT_EQ(Parameter<std::string>(round, "hero"), "character_3");
    // This is the stored level, whereas the start report sends the same character's level counted
    // from 1, as 4.
    EXPECT_EQ(report.gameBasicEvent.hero_level, 3);
    const auto& throws = analytics->SentEvents()[1];
    EXPECT_EQ(throws.name, "round_completed_throws");
    EXPECT_EQ(Parameter<std::string>(throws, "tutorial"), "False");
    EXPECT_EQ(Parameter<std::int32_t>(throws, "attempts_throw_1"), 1);
    EXPECT_EQ(Parameter<std::int32_t>(throws, "attempts_throw_2"), 2);
    EXPECT_TRUE(state->throwAttempts.empty()) << "the counter starts afresh for the next round";
}

// Two regular rounds of one turn.
constexpr const char* TwoRounds = R"({"RoundRulesConfig": {
    "roundRulesList": [
        {"Name": "R", "BaseRoundConfigurationName": "Regular", "ScoringRoundConfigurationName": "Standard"}],
    "roundBaseConfigurationDatas": [{"Name": "Regular", "TurnsCount": 1, "ThrowWaitTime": 30}],
    "roundScoringConfigurationDatas": [{"Name": "Standard", "PointsForOnePin": 1}]}})";

TEST_F(RoundAndStartReportTest, TheRulesEngineReportsARoundOnceBothSidesHaveFinishedIt) {
    auto gameModes = std::make_shared<Game::GameModesConfigProviderService>(
        Game::GameModesConfigProviderService::Environment{.config = GameTests::ConfigFromJson(TwoRounds)});
    gameModes->Initialize();
    container->Register(gameModes);
    // The list holds one entry for each round, so the same rule is entered twice to match
    // NumberOfRounds.
    roundRules->RoundRulesDataList = {*gameModes->GetRoundRulesData("R"), *gameModes->GetRoundRulesData("R")};
    state->NumberOfRounds = 2;
    // Each decision uses a new command; progress between decisions lives in the shared state
    // alone.
    const auto decide = [this] {
        auto command = std::make_shared<Game::GameDecideNextPossessionCommand>(&bus.bus, container.Get(), MatchContext());
        command->PerformCommand();
    };
    Score(5, 0);
    state->WhoThrowsNow = PlayerType::Player;
    // The player already stands at round index 1 and the opponent still at 0, so the round is over
    // for one side only.
    state->CurrentPlayerRoundIndex = 1;
    state->CurrentTurnIndex = 1;
    state->CurrentOpponentRoundIndex = 0;
    state->AddThrowAttempt(1, 1);
    decide();
    EXPECT_EQ(Sent("round_completed"), nullptr) << "the opponent has not played the round yet";

    // Now both sides stand at index 1, which closes the round: it is reported with round_id 1, the
    // shared round index moves to 1 and the throw counter is emptied.
    state->WhoThrowsNow = PlayerType::Opponent;
    state->CurrentOpponentRoundIndex = 1;
    state->CurrentOpponentTurnIndex = 1;
    decide();
    const auto* round = Sent("round_completed");
    ASSERT_TRUE(round);
    EXPECT_EQ(Parameter<std::int32_t>(*round, "round_id"), 1);
    EXPECT_EQ(state->CurrentRoundIndex, 1);
    EXPECT_TRUE(state->throwAttempts.empty());

    state->gameMode = GameModeNames::Tutorial;
    state->AddThrowAttempt(1, 1);
    // Earlier events are still in the list, so the size is compared with this count instead of
    // zero.
    const auto sent = analytics->SentEvents().size();
    decide();
    EXPECT_EQ(analytics->SentEvents().size(), sent) << "a tutorial match reports no round";
    EXPECT_FALSE(state->throwAttempts.empty()) << "and keeps its counter for the tutorial";
}

TEST_F(RoundAndStartReportTest, TheStartReportNamesTheCharacterTheAttemptsAndTheArena) {
    // One match on arena 0 and four on arena 1 give 5 attempts overall and 4 on the arena played.
    // Its number 1 is sent as tour_id 2.
    auto matches = MatchesByArena{};
    matches.Set(0, 1);
    matches.Set(1, 4);
    userSaveData->MatchesInArena->SetValue(matches);
    Game::ReportMatchStart({analytics.get(), devToDev.get(), userSaveData.get(), inventory.get()}, 1,
                           GameModeNames::LocalPVP);
    const auto* start = Sent("game_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(Parameter<std::int32_t>(*start, "tour_id"), 2);
    EXPECT_EQ(Parameter<std::int32_t>(*start, "attempt_global"), 5);
    EXPECT_EQ(Parameter<std::int32_t>(*start, "attempt_arena"), 4);
    EXPECT_EQ(Parameter<std::string>(*start, "hero"), "character_3");
    EXPECT_EQ(Parameter<std::int32_t>(*start, "hero_level"), 4) << "the owned entry's level, counted from 1";
    EXPECT_EQ(Parameter<Game::AnalyticsEventsWrapper::EnumValue>(*start, "game_mode").value, 4);
    ASSERT_EQ(devToDev->ProgressionEvents().size(), 1U);
    EXPECT_FALSE(devToDev->ProgressionEvents()[0].ended);
    EXPECT_EQ(devToDev->ProgressionEvents()[0].aiLevel, 1);
}

TEST_F(RoundAndStartReportTest, AMissingCharacterReportsNoHeroAtLevelZero) {
    // The id is kept although the character is not owned, but the level passed as 2 reads as 0. A
    // null inventory yields an empty id.
    EquipCharacter("character_4", 2, /*isOwned=*/false);
    EXPECT_EQ(Game::GetEquippedCharacter(inventory.get()).itemId, "character_4");
    EXPECT_EQ(Game::GetEquippedCharacter(inventory.get()).level, 0) << "an equipped id that is not owned has no level";
    EXPECT_EQ(Game::GetEquippedCharacter(nullptr).itemId, "");

    EquipCharacter("", 0);
    // The second service is null here: game_start must still go out while the progression event is
    // left out.
    Game::ReportMatchStart({analytics.get(), nullptr, userSaveData.get(), inventory.get()}, 0, GameModeNames::Standard);
    const auto* start = Sent("game_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(Parameter<std::string>(*start, "hero"), "");
    EXPECT_EQ(Parameter<std::int32_t>(*start, "hero_level"), 1) << "level 0, counted from 1";
    EXPECT_TRUE(devToDev->ProgressionEvents().empty()) << "a missing service is skipped";
}

}  // namespace
}  // namespace MatchEndTests
