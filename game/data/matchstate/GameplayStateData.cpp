/*
 * Answers questions about the running match and records its points, keeping the two sides apart by
 * picking a field or list from the PlayerType argument. Totals, the leader and runs of results are
 * worked out from the stored rounds on every call, so a change to a round shows up at once. Access
 * by index goes through one bounds check that throws, while the throw time lookup answers 0 for a
 * missing round. The per-round throw attempts live in a map of their own, together with a flag
 * telling whether the last change was an increment.
 */
#include "game/data/matchstate/GameplayStateData.h"

#include <string>

#include "base/ExceptionTypes.h"

namespace Game {

namespace {

// Serves const and mutable lists alike. The result refers into the list itself, so it must not be
// kept across a change that moves or removes rounds.
template <typename Rounds>
auto& RoundAt(Rounds& rounds, int index) {
    // With two rounds, indexes 0 and 1 pass while -1 and 2 throw; an empty list throws for every
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= rounds.size())
        throw Halvoran::ArgumentOutOfRangeException(
            "round", "No round at index " + std::to_string(index) + " of " + std::to_string(rounds.size()) + ".");
    return rounds[static_cast<std::size_t>(index)];
}

// Additional points count once on top of the throws: 2 additional points and throws of 7 and 3
// give 12.
int RoundSum(const GameRoundData& round) {
    int sum = round.additionalPoints;
    for (const auto& result : round.resultData) sum += result.points;
    return sum;
}

EloWinner Compare(float player, float opponent, bool lowerWins) {
    // Ties must leave here, because the next line would otherwise name a winner for equal values.
    if (player == opponent) return EloWinner::Draw;
    // With 3 against 5, the first test is true: the player wins if lowerWins is true, the opponent
    // if it is false.
    return (player < opponent) == lowerWins ? EloWinner::Player : EloWinner::Opponent;
}

}  // namespace

// Any value other than Player selects the opponent's list, and the caller edits the stored rounds
// directly.
std::vector<GameRoundData>& GameplayStateData::Rounds(PlayerType playerType) {
    return playerType == PlayerType::Player ? PlayerRoundsData : EnemyRoundsData;
}

const std::vector<GameRoundData>& GameplayStateData::Rounds(PlayerType playerType) const {
    return playerType == PlayerType::Player ? PlayerRoundsData : EnemyRoundsData;
}

int GameplayStateData::GetTurn(PlayerType playerType) const {
    return playerType == PlayerType::Player ? CurrentTurnIndex : CurrentOpponentTurnIndex;
}

int GameplayStateData::GetRound(PlayerType playerType) const {
    return playerType == PlayerType::Player ? CurrentPlayerRoundIndex : CurrentOpponentRoundIndex;
}

int GameplayStateData::GetPointsSum(PlayerType playerType, bool includeTiebreaker) const {
    int sum = 0;
    for (const auto& round : Rounds(playerType))
        if (includeTiebreaker || !round.isTieBreaker) sum += RoundSum(round);
    return sum;
}

int GameplayStateData::GetPointsSumFromRound(PlayerType playerType, int round) const {
    return RoundSum(RoundAt(Rounds(playerType), round));
}

// Throws are appended, so their order in the round is the order of the calls;
// GetResultsNumberInRow relies on it.
void GameplayStateData::AddPoints(PlayerType playerType, int round, int points, ThrowResult result, float throwTime) {
    RoundAt(Rounds(playerType), round).resultData.push_back({points, result, throwTime});
}

void GameplayStateData::AddAdditionalPoints(PlayerType playerType, int round, int points) {
    RoundAt(Rounds(playerType), round).additionalPoints += points;
}

// Tie-breaker rounds count here, so a match level after its base rounds can still have a leader.
EloWinner GameplayStateData::WhoIsWinning() const {
    return Compare(static_cast<float>(GetPointsSum(PlayerType::Player, true)),
                   static_cast<float>(GetPointsSum(PlayerType::Opponent, true)), /*lowerWins=*/false);
}

bool GameplayStateData::IsDraw() const { return WhoIsWinning() == EloWinner::Draw; }

GameRoundData& GameplayStateData::GetRoundData(PlayerType playerType, int roundIndex) {
    return RoundAt(Rounds(playerType), roundIndex);
}

const GameRoundData& GameplayStateData::GetRoundData(PlayerType playerType, int roundIndex) const {
    return RoundAt(Rounds(playerType), roundIndex);
}

float GameplayStateData::GetLastPlayerThrowTime(PlayerType playerType) const {
    const auto& rounds = Rounds(playerType);
    // A side that has not reached the round has no throw there.
    if (CurrentRoundIndex < 0 || static_cast<std::size_t>(CurrentRoundIndex) >= rounds.size()) return 0.0F;
    return rounds[static_cast<std::size_t>(CurrentRoundIndex)].GetLastPlayerThrowTime();
}

EloWinner GameplayStateData::WhoThrewFaster() const {
    return Compare(GetLastPlayerThrowTime(PlayerType::Player), GetLastPlayerThrowTime(PlayerType::Opponent),
                   /*lowerWins=*/true);
}

GameRoundData& GameplayStateData::GetCurrentRoundData(PlayerType playerType) {
    // Round numbers start at 1 and list indexes at 0: round 1 reads index 0, and a counter still
    // at 0 gives -1, which throws.
    return RoundAt(Rounds(playerType), GetRound(playerType) - 1);
}

bool GameplayStateData::CanEnableInput() const {
    // In these two modes input stays open whichever side is throwing.
    if (gameMode == GameModeNames::Practice || gameMode == GameModeNames::LocalPVP) return true;
    return WhoThrowsNow == PlayerType::Player;
}

int GameplayStateData::GetResultsNumberInRow(PlayerType playerType, ThrowResult throwResult) const {
    int run = 0;
    // The run carries over from one round to the next, and another result resets it: for A, A, B,
    // A the answer for A is 1.
    for (const auto& round : Rounds(playerType))
        for (const auto& result : round.resultData) run = result.throwResult == throwResult ? run + 1 : 0;
    return run;
}

void GameplayStateData::AddThrowAttempt(int attempts, int roundNo) {
    const auto found = throwAttempts.find(roundNo);
    if (found == throwAttempts.end()) {
        // A round without an entry has nothing to take back, so the call leaves both the map and
        // the flag as they were.
        if (attempts <= 0) return;
        throwAttempts.emplace(roundNo, attempts);
        lastThrowAttempAdd = true;
        return;
    }
    // After +1, +1, -1, -1 the count goes 1, 2, 1, 1: the second decrement finds the flag cleared
    // and is ignored.
    if (attempts > 0 || lastThrowAttempAdd) found->second += attempts;
    lastThrowAttempAdd = attempts > 0;
}

int GameplayStateData::GetThrowAttempt(int roundNo) const {
    const auto found = throwAttempts.find(roundNo);
    return found == throwAttempts.end() ? 0 : found->second;
}

// The flag can keep its old value, since with an empty map only an increment can create an entry,
// and that sets it again.
void GameplayStateData::ClearThrowAttempts() { throwAttempts.clear(); }

}  // namespace Game
