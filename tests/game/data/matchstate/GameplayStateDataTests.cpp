/*
 * Checks the scoring, timing, turn and throw-count queries of the match state, then the start
 * values and the reading of the records around a match. The state tests fill the round lists of
 * the two sides by hand and ask for sums, runs and winners. Round positions need care: AddPoints
 * and GetPointsSumFromRound count from 0, while the current round of a side is given as a number
 * from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backend/BackendTypes.h"
#include "backend/records/InventoryUserData.h"
#include "backend/records/MatchData.h"
#include "base/ExceptionTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"

namespace {

using Game::EloWinner;
using Game::GameplayStateData;
using Game::GameRoundData;
using Game::PlayerType;
using Game::ThrowResult;

// Builds a round from pairs of points and result. Times are matched to throws by position, and a
// throw without one gets 0: three throws with the times {5, 6.5} would get 5, 6.5 and 0.
GameRoundData Round(std::vector<std::pair<int, ThrowResult>> throws, int bonus = 0, bool tieBreaker = false,
                    std::vector<float> times = {}) {
    GameRoundData round;
    round.isTieBreaker = tieBreaker;
    round.additionalPoints = bonus;
    for (std::size_t i = 0; i < throws.size(); ++i)
        round.resultData.push_back({throws[i].first, throws[i].second, i < times.size() ? times[i] : 0.0F});
    return round;
}

TEST(GameplayStateDataTest, PointSumsLeaveOutTieBreakRoundsOnlyWhenAsked) {
    GameplayStateData state;
    // Without the tie-break round the player has 10 + 7 = 17, with it 17 + 3 = 20; the bonus of a
    // round counts in its sum. The opponent starts at 9 + 1 + 5 = 15.
    state.PlayerRoundsData = {Round({{10, ThrowResult::STRIKE}}, 7), Round({{3, ThrowResult::JUST_HIT}}, 0, true)};
    state.EnemyRoundsData = {Round({{9, ThrowResult::JUST_HIT}, {1, ThrowResult::SPARE}}, 5)};
    EXPECT_EQ(state.GetPointsSum(PlayerType::Player, false), 17);
    EXPECT_EQ(state.GetPointsSum(PlayerType::Player, true), 20);
    EXPECT_EQ(state.GetPointsSumFromRound(PlayerType::Player, 1), 3) << "the tie-break flag is not consulted";
    EXPECT_EQ(state.WhoIsWinning(), EloWinner::Player) << "the winner counts tie-break rounds";

    state.AddPoints(PlayerType::Opponent, 0, 3, ThrowResult::JUST_HIT, 4.0F);
    state.AddAdditionalPoints(PlayerType::Opponent, 0, 2);
    EXPECT_EQ(state.GetPointsSum(PlayerType::Opponent, false), 20);
    // 15 + 3 + 2 = 20 for the opponent meets the player's 20, which includes the 3 tie-break
    // points. Without them the player would have 17 and this would be no draw.
    EXPECT_TRUE(state.IsDraw());
    EXPECT_THROW(state.GetPointsSumFromRound(PlayerType::Opponent, 1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(state.AddPoints(PlayerType::Player, -1, 1, ThrowResult::None, 0.0F),
                 Halvoran::ArgumentOutOfRangeException);
}

TEST(GameplayStateDataTest, TheLastScoredThrowSkipsNoneResults) {
    struct Case {
        const char* name;
        GameRoundData player;
        GameRoundData opponent;
        ThrowResult lastResult;
        float lastTime;
        EloWinner faster;
    };
    const Case cases[] = {
        {"only None results", Round({{0, ThrowResult::None}, {0, ThrowResult::None}}, 0, false, {3.0F, 4.0F}),
         Round({{1, ThrowResult::JUST_HIT}}, 0, false, {2.0F}), ThrowResult::None, 0.0F, EloWinner::Player},
        {"a None after a spare", Round({{9, ThrowResult::JUST_HIT}, {1, ThrowResult::SPARE}, {0, ThrowResult::None}}, 0,
                                       false, {5.0F, 6.5F, 9.0F}),
         Round({{1, ThrowResult::JUST_HIT}}, 0, false, {2.0F}), ThrowResult::SPARE, 6.5F, EloWinner::Opponent},
        {"equal times", Round({{10, ThrowResult::STRIKE}}, 0, false, {2.0F}),
         Round({{10, ThrowResult::STRIKE}}, 0, false, {2.0F}), ThrowResult::STRIKE, 2.0F, EloWinner::Draw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameplayStateData state;
        // An empty round comes first so that the rounds under test sit at index 1. A query that
        // read index 0 would find no throws there.
        state.PlayerRoundsData = {Round({}), c.player};
        state.EnemyRoundsData = {Round({}), c.opponent};
        state.CurrentRoundIndex = 1;
        EXPECT_EQ(c.player.GetLastThrowResult(), c.lastResult);
        EXPECT_FLOAT_EQ(c.player.GetLastPlayerThrowTime(), c.lastTime);
        EXPECT_FLOAT_EQ(state.GetLastPlayerThrowTime(PlayerType::Player), c.lastTime);
        // The smaller time wins. In the first case the player has no scored throw, so its time is
        // 0 and beats the opponent's 2; in the second 6.5 loses to 2.
        EXPECT_EQ(state.WhoThrewFaster(), c.faster);
    }
    GameplayStateData early;
    early.CurrentRoundIndex = 2;
    EXPECT_EQ(early.WhoThrewFaster(), EloWinner::Draw) << "sides that have not reached the round count 0";
}

TEST(GameplayStateDataTest, ResultsInARowCountTheTrailingRun) {
    GameplayStateData state;
    EXPECT_EQ(state.GetResultsNumberInRow(PlayerType::Player, ThrowResult::STRIKE), 0);
    state.PlayerRoundsData = {Round({{10, ThrowResult::STRIKE}}), Round({{10, ThrowResult::STRIKE}, {0, ThrowResult::None}}),
                              Round({{10, ThrowResult::STRIKE}})};
    // The None that ends the middle round breaks the run, so the strikes before it do not count
    // and the answer is 1, not 3. GetLastThrowResult would skip that None; this count does not.
    EXPECT_EQ(state.GetResultsNumberInRow(PlayerType::Player, ThrowResult::STRIKE), 1);
    state.PlayerRoundsData.push_back(Round({{10, ThrowResult::STRIKE}}));
    EXPECT_EQ(state.GetResultsNumberInRow(PlayerType::Player, ThrowResult::STRIKE), 2);
    EXPECT_EQ(state.GetResultsNumberInRow(PlayerType::Player, ThrowResult::SPARE), 0);
}

TEST(GameplayStateDataTest, ADecrementUndoesOnlyTheIncrementJustBeforeIt) {
    GameplayStateData state;
    // The first argument is the change, the second the key. The map is looked at after the read,
    // so neither the decrement nor GetThrowAttempt may create an entry.
    state.AddThrowAttempt(-1, 2);
    EXPECT_EQ(state.GetThrowAttempt(2), 0);
    EXPECT_TRUE(state.throwAttempts.empty()) << "a decrement under a missing key does nothing";
    state.AddThrowAttempt(1, 2);
    state.AddThrowAttempt(1, 2);
    state.AddThrowAttempt(-1, 2);
    // The count goes 1, 2, 1 and then stays at 1: the second decrement has no increment directly
    // before it, so it is ignored.
    state.AddThrowAttempt(-1, 2);
    EXPECT_EQ(state.GetThrowAttempt(2), 1);
    state.AddThrowAttempt(1, 3);
    EXPECT_EQ(state.GetThrowAttempt(3), 1);
    state.ClearThrowAttempts();
    EXPECT_EQ(state.GetThrowAttempt(2), 0);
}

TEST(GameplayStateDataTest, InputIsTheThrowersInTurnModesAndAlwaysOnInLocalOnes) {
    struct Case {
        Game::GameModeNames mode;
        PlayerType thrower;
        bool enabled;
    };
    // The local modes are tried with the opponent throwing, since that is where they differ from
    // the turn modes: there the same thrower turns input off.
    const Case cases[] = {
        {Game::GameModeNames::LocalPVP, PlayerType::Opponent, true},
        {Game::GameModeNames::Practice, PlayerType::Opponent, true},
        {Game::GameModeNames::Standard, PlayerType::Opponent, false},
        {Game::GameModeNames::Standard, PlayerType::Player, true},
        {Game::GameModeNames::Tutorial, PlayerType::Opponent, false},
    };
    for (const auto& c : cases) {
        GameplayStateData state;
        state.gameMode = c.mode;
        state.WhoThrowsNow = c.thrower;
        EXPECT_EQ(state.CanEnableInput(), c.enabled) << static_cast<int>(c.mode);
    }
}

TEST(GameplayStateDataTest, CurrentRoundIsTheOneBeforeTheRoundNumber) {
    GameplayStateData state;
    state.PlayerRoundsData = {Round({{1, ThrowResult::JUST_HIT}}), Round({{2, ThrowResult::JUST_HIT}})};
    // Round 2 means element 1, the one worth 2 points. Round 0 would mean element -1, so it throws
    // rather than falling back to the first round.
    state.CurrentPlayerRoundIndex = 2;
    EXPECT_EQ(state.GetCurrentRoundData(PlayerType::Player).resultData[0].points, 2);
    state.CurrentOpponentRoundIndex = 0;
    EXPECT_THROW(state.GetCurrentRoundData(PlayerType::Opponent), Halvoran::ArgumentOutOfRangeException)
        << "before its first round a side has no current round";
}

TEST(MatchRecordsTest, NewRecordsStartEmptyAndTheStartDataHoldsBothSides) {
    const Halvoran::GameBackend::InventoryUserData inventory;
    EXPECT_TRUE(inventory.ownedItems.empty());
    EXPECT_FALSE(inventory.equippedSet.has_value());
    EXPECT_FALSE(inventory.equippedSets.has_value());
    const Halvoran::GameBackend::MatchUserData user;
    EXPECT_TRUE(user.id.empty() && user.name.empty() && user.avatarId.empty() && !user.isBot && user.Trophies == 0);
    const Game::GameplayPlayersStartData start;
    EXPECT_TRUE(start.playerData && start.opponentData);
    // Two separate objects are needed: if both pointers led to one, a write to the player's data
    // would change the opponent's as well.
    EXPECT_NE(start.playerData, start.opponentData);
    const GameplayStateData state;
    EXPECT_EQ(state.NumberOfRounds, 3);
    EXPECT_EQ(state.WhoThrowsFirst, PlayerType::Opponent);
    EXPECT_TRUE(state.FirstMoveOfFirstPlayerInRound);
    EXPECT_TRUE(state.HasPossessionTimeLimit);
}

TEST(MatchRecordsTest, AMatchFromTheServerReadsWithItsPlayers) {
    // The reader finds fields through the registry, so the types must be there before the JSON is
    // read.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    Halvoran::GameBackend::RegisterBackendTypes(registry);
    using Halvoran::Serialization::Json::Json;
    using Halvoran::Serialization::Json::JsonDeserializer;
    // The timestamp does not fit in 32 bits, and the second player leaves out several fields.
    // "Trophies" belongs to a player and "trophies" to the match, so 120 and {12, -8} must end up
    // in different places.
    const auto read = JsonDeserializer::DeserializeFromPropertyTree<Halvoran::GameBackend::MatchData>(Json::GetPropertyTreeFromJson(
        R"({"matchId": "m-1", "timestamp": 1800000000123, "players": [
              {"id": "A1", "name": "Ann", "avatarId": "4", "isPremium": true, "Trophies": 120},
              {"id": "B2", "name": "Bot", "isBot": true, "isFemaleAvatar": true}],
            "trophies": [12, -8], "softCurrency": [250, 0], "matchVenueId": 2, "matchArenaId": 1})"));
    ASSERT_TRUE(read);
    const auto& match = *read;
    ASSERT_EQ(match.players.size(), 2U);
    EXPECT_EQ(match.players[0].id, "A1");
    EXPECT_TRUE(match.players[0].isPremium);
    EXPECT_EQ(match.players[0].Trophies, 120);
    EXPECT_TRUE(match.players[1].isBot && match.players[1].isFemaleAvatar);
    EXPECT_EQ(match.timestamp, 1800000000123);
    EXPECT_EQ(match.trophies, (std::vector<int>{12, -8}));
    EXPECT_EQ(match.matchArenaId, 1);
    const auto failure = Halvoran::GameBackend::MatchData::Failure("no opponent");
    EXPECT_EQ(failure.error, "no opponent");
    EXPECT_TRUE(failure.players.empty() && failure.matchId.empty());
}

}  // namespace
