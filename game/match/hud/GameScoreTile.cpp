/*
 * Turns a throw into a mark in its own cell and a number or word in the sum. ScorePoints picks the
 * text, and the writes go through SetCell and SetSum, which skip labels that are not set. A word
 * in the sum stands until a later throw, RecalculateBoard or Reset replaces it.
 */
#include "game/match/hud/GameScoreTile.h"

#include "platform/engine/GameObject.h"

namespace Game {

void GameScoreTile::Reset() {
    for (const auto& cell : roundScore)
        if (cell) cell->SetText({});
    SetSum({});
    if (ballImage) ballImage->GetGameObject().SetActive(true);
}

void GameScoreTile::ScorePoints(int allPoints, int points, int attempt, ThrowResult result) {
    if (ballImage) ballImage->GetGameObject().SetActive(false);
    // Tested before the result, so a strike worth 10 in the extra cell reads "10" and not "X".
    if (attempt == ExtraCell) {
        SetCell(attempt, std::to_string(points));
        SetSum(std::to_string(allPoints));
        return;
    }
    switch (result) {
        case ThrowResult::FOUL: ScoreFoul(attempt); return;
        case ThrowResult::SPLIT: ScoreSplit(points, attempt); return;
        case ThrowResult::STRIKE: ScoreStrike(attempt); return;
        case ThrowResult::SPARE:
            // A spare on attempt 0 leaves the switch and is written as plain points; a miss there
            // does the same.
            if (attempt > 0) {
                ScoreSpare(attempt);
                return;
            }
            break;
        case ThrowResult::MISS:
            if (attempt > 0) {
                ScoreMiss(attempt);
                return;
            }
            break;
        default: break;
    }
    SetCell(attempt, std::to_string(points));
    SetSum(std::to_string(allPoints));
}

// The throw cells stay untouched: after a strike the "X" remains while the word in the sum gives
// way to the number.
void GameScoreTile::RecalculateBoard(int fullScore) { SetSum(std::to_string(fullScore)); }

// The sum cell's words are board words, not translated.
void GameScoreTile::ScoreStrike(int attempt) {
    SetCell(attempt, "X");
    SetSum("STRIKE");
}

void GameScoreTile::ScoreSpare(int attempt) {
    SetCell(attempt, "/");
    SetSum("SPARE");
}

void GameScoreTile::ScoreSplit(int points, int attempt) {
    SetCell(attempt, std::to_string(points));
    SetSum("SPLIT");
}

void GameScoreTile::ScoreFoul(int attempt) {
    SetCell(attempt, "F");
    SetSum("FOUL");
}

void GameScoreTile::ScoreMiss(int attempt) {
    SetCell(attempt, "-");
    SetSum("MISS");
}

void GameScoreTile::SetCell(int attempt, const std::string& text) {
    // An attempt without a cell is dropped here, but the caller still writes the sum.
    if (attempt < 0 || attempt >= static_cast<int>(roundScore.size())) return;
    if (const auto& cell = roundScore[static_cast<std::size_t>(attempt)]) cell->SetText(text);
}

void GameScoreTile::SetSum(const std::string& text) {
    if (scoreSum) scoreSum->SetText(text);
}

}  // namespace Game
