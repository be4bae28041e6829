/*
 * Spreads a match's rounds over a row of score tiles. AdjustBoardNumber rebuilds destTiles, and
 * the scoring calls then find their tile through the clamped index in TileOf. The board has to be
 * sized before scoring, since an empty destTiles makes those calls do nothing.
 */
#include "game/match/hud/GameScoreBoardView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Game {

void GameScoreBoardView::AdjustBoardNumber(int numberOfRounds, bool tieBreakerTile) {
    Reset();
    destTiles.clear();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = tiles[i];
        if (!tile) continue;
        // With 5 rounds, indexes 0 to 3 are shown and the final tile, added last, becomes index 4.
        const bool shown = !tieBreakerTile && static_cast<int>(i) < numberOfRounds - 1;
        tile->GetGameObject().SetActive(shown);
        if (shown) destTiles.push_back(tile);
    }
    if (finalTile) {
        finalTile->GetGameObject().SetActive(true);
        destTiles.push_back(finalTile);
    }
}

void GameScoreBoardView::Initialize(int numberOfRounds, bool isPlayer) {
    (void)isPlayer;
    AdjustBoardNumber(numberOfRounds, false);
}

void GameScoreBoardView::AddScore(int allPoints, int points, int attempt, int round, ThrowResult result) {
    if (const auto tile = TileOf(round)) tile->ScorePoints(allPoints, points, attempt, result);
}

void GameScoreBoardView::RecalculateBoard(int recalcRound, int fullScore) {
    // Round 1 becomes index 0, the tile that AddScore reaches with round 0.
    if (const auto tile = TileOf(recalcRound - 1)) tile->RecalculateBoard(fullScore);
}

void GameScoreBoardView::Reset() {
    for (const auto& tile : tiles)
        if (tile) tile->Reset();
    if (finalTile) finalTile->Reset();
}

::Engine::Ref<GameScoreTile> GameScoreBoardView::TileOf(int roundIndex) const {
    // Needed before the clamp: with no tiles last would be -1, and std::clamp is undefined when
    // its upper bound is below the lower.
    if (destTiles.empty()) return nullptr;
    const int last = static_cast<int>(destTiles.size()) - 1;
    return destTiles[static_cast<std::size_t>(std::clamp(roundIndex, 0, last))];
}

}  // namespace Game
