#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"
#include "game/match/hud/GameScoreTile.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Game {

// A player panel's score board: the regular tiles of the rounds before the last and the final
// tile, which is always shown and also takes every round past the regular tiles.
class GameScoreBoardView : public ::Engine::Behaviour {
public:
    // Template fields.
    std::vector<::Engine::Ref<GameScoreTile>> tiles;
    ::Engine::Ref<GameScoreTile> finalTile;

    // The tiles in use, round index order: the shown regular tiles, then finalTile.
    std::vector<::Engine::Ref<GameScoreTile>> destTiles;

    HALVORAN_FIELDS(GameScoreBoardView) {
        HALVORAN_FIELD(tiles);
        HALVORAN_FIELD(finalTile);
    }

    // A match of N rounds uses N - 1 regular tiles and the final tile; with tieBreakerTile the
    // final tile alone takes the tie-break rounds.
    void AdjustBoardNumber(int numberOfRounds, bool tieBreakerTile);
    void Initialize(int numberOfRounds, bool isPlayer);
    // round and attempt count from 0; a round outside the board writes into the nearest tile.
    void AddScore(int allPoints, int points, int attempt, int round, ThrowResult result);
    // recalcRound counts from 1.
    void RecalculateBoard(int recalcRound, int fullScore);
    // Every tile, shown or not.
    void Reset();

private:
    ::Engine::Ref<GameScoreTile> TileOf(int roundIndex) const;
};

}  // namespace Game
