#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/ai/AiForcedThrows.h"
#include "game/data/match/EloWinner.h"
#include "game/data/matchstate/GameRoundData.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStates.h"
#include "game/data/match/PlayerType.h"
#include "game/data/match/ThrowResult.h"
#include "game/data/modes/GameModesConfig.h"

namespace Game {

// The running state of a match that its systems, commands and screens share: mode, phase,
// round and turn counters of both sides, the throw timers, every scored throw and the totals
// the result report sends. Round indexes count from 0, round and turn numbers from 1.
class GameplayStateData {
public:
    bool IsProcessingPossessionTimeEnded = false;
    // Time is frozen: the throw timer does not run.
    bool StopTime = false;
    bool IsSomethingControlsTimeScale = false;
    bool forceStopTimer = false;
    int NumberOfRounds = 3;
    GameModeNames gameMode = GameModeNames::Practice;
    GameplayStates gameplayStates = GameplayStates::LOADING;
    BallStates ballStates = BallStates::POSITIONING;
    ThrowResult lastThrowResult = ThrowResult::None;
    int lastScore = 0;
    int totalPins = 0;
    int totalStrikes = 0;
    int totalSpares = 0;
    int totalSplits = 0;
    int totalPerfects = 0;
    int slowMoApplied = 0;
    // Rises when a turn ends and when its ball choosing starts: a camera move, tween or swing
    // begun in a turn carries it and does nothing on completion once it changed.
    int TurnSerial = 0;
    PlayerType WhoThrowsFirst = PlayerType::Opponent;
    PlayerType WhoThrowsNow = PlayerType::Player;
    bool ArenaIntroPlayed = false;
    float ResultWindowTime = 0.0F;
    bool HasPossessionTimeLimit = true;
    float PossessionTimer = 0.0F;
    float AnimationTimer = 0.0F;
    float PossessionLength = 0.0F;
    bool CanCallToAction = false;
    float CallToActionTimer = 0.0F;
    int CurrentRoundIndex = 0;
    bool FirstMoveOfFirstPlayerInRound = true;
    int CurrentTurnIndex = 0;
    int CurrentPlayerRoundIndex = 0;
    int CurrentOpponentTurnIndex = 0;
    int CurrentOpponentRoundIndex = 0;
    std::vector<GameRoundData> PlayerRoundsData;
    std::vector<GameRoundData> EnemyRoundsData;
    std::shared_ptr<GameplayPlayerData> playerData;
    std::shared_ptr<GameplayPlayerData> opponentData;
    int emoteResponseTimes = 0;
    std::map<int, int> throwAttempts;
    bool lastThrowAttempAdd = false;
    std::shared_ptr<AiForcedThrows> forcedAiThrows;

    HALVORAN_FIELDS(GameplayStateData) {
        HALVORAN_FIELD(IsProcessingPossessionTimeEnded);
        HALVORAN_FIELD(StopTime);
        HALVORAN_FIELD(IsSomethingControlsTimeScale);
        HALVORAN_FIELD(forceStopTimer);
        HALVORAN_FIELD(NumberOfRounds);
        HALVORAN_FIELD(gameMode);
        HALVORAN_FIELD(gameplayStates);
        HALVORAN_FIELD(ballStates);
        HALVORAN_FIELD(lastThrowResult);
        HALVORAN_FIELD(lastScore);
        HALVORAN_FIELD(totalPins);
        HALVORAN_FIELD(totalStrikes);
        HALVORAN_FIELD(totalSpares);
        HALVORAN_FIELD(totalSplits);
        HALVORAN_FIELD(totalPerfects);
        HALVORAN_FIELD(slowMoApplied);
        HALVORAN_FIELD(TurnSerial);
        HALVORAN_FIELD(WhoThrowsFirst);
        HALVORAN_FIELD(WhoThrowsNow);
        HALVORAN_FIELD(ArenaIntroPlayed);
        HALVORAN_FIELD(ResultWindowTime);
        HALVORAN_FIELD(HasPossessionTimeLimit);
        HALVORAN_FIELD(PossessionTimer);
        HALVORAN_FIELD(AnimationTimer);
        HALVORAN_FIELD(PossessionLength);
        HALVORAN_FIELD(CanCallToAction);
        HALVORAN_FIELD(CallToActionTimer);
        HALVORAN_FIELD(CurrentRoundIndex);
        HALVORAN_FIELD(FirstMoveOfFirstPlayerInRound);
        HALVORAN_FIELD(CurrentTurnIndex);
        HALVORAN_FIELD(CurrentPlayerRoundIndex);
        HALVORAN_FIELD(CurrentOpponentTurnIndex);
        HALVORAN_FIELD(CurrentOpponentRoundIndex);
        HALVORAN_FIELD(PlayerRoundsData);
        HALVORAN_FIELD(EnemyRoundsData);
        HALVORAN_FIELD(playerData);
        HALVORAN_FIELD(opponentData);
        HALVORAN_FIELD(emoteResponseTimes);
        HALVORAN_FIELD(throwAttempts);
        HALVORAN_FIELD(lastThrowAttempAdd);
        HALVORAN_FIELD(forcedAiThrows);
    }

    int GetTurn(PlayerType playerType) const;
    int GetRound(PlayerType playerType) const;
    int GetPointsSum(PlayerType playerType, bool includeTiebreaker) const;
    // The round at that index must exist (std::out_of_range otherwise).
    int GetPointsSumFromRound(PlayerType playerType, int round) const;
    void AddPoints(PlayerType playerType, int round, int points, ThrowResult result, float throwTime);
    void AddAdditionalPoints(PlayerType playerType, int round, int points);
    EloWinner WhoIsWinning() const;
    bool IsDraw() const;
    GameRoundData& GetRoundData(PlayerType playerType, int roundIndex);
    const GameRoundData& GetRoundData(PlayerType playerType, int roundIndex) const;
    // The faster side over the last throws of the round at CurrentRoundIndex; a side without a
    // scored throw there counts 0.
    EloWinner WhoThrewFaster() const;
    float GetLastPlayerThrowTime(PlayerType playerType) const;
    GameRoundData& GetCurrentRoundData(PlayerType playerType);
    bool CanEnableInput() const;
    // The length of the trailing run of that result over all the player's throws.
    int GetResultsNumberInRow(PlayerType playerType, ThrowResult throwResult) const;
    // A decrement undoes at most the one increment just before it.
    void AddThrowAttempt(int attempts, int roundNo);
    int GetThrowAttempt(int roundNo) const;
    void ClearThrowAttempts();

    std::vector<GameRoundData>& Rounds(PlayerType playerType);
    const std::vector<GameRoundData>& Rounds(PlayerType playerType) const;
};

}  // namespace Game
