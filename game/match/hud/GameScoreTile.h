#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

// One round of a player's score board: a cell per throw and the round's sum, which shows the
// round's points or the word of its last notable result until the scoring rewrites it.
class GameScoreTile : public ::Engine::Behaviour {
public:
    // The extra cell of the last round's fourth throw.
    static constexpr int ExtraCell = 3;

    // Template fields.
    ::Engine::Ref<::Engine::UI::Image> bg;
    // Shown while no throw of the tile is scored.
    ::Engine::Ref<::Engine::UI::Image> ballImage;
    std::vector<::Engine::Ref<::Engine::UI::Text>> roundScore;
    ::Engine::Ref<::Engine::UI::Text> scoreSum;

    HALVORAN_FIELDS(GameScoreTile) {
        HALVORAN_FIELD(bg);
        HALVORAN_FIELD(ballImage);
        HALVORAN_FIELD(roundScore);
        HALVORAN_FIELD(scoreSum);
    }

    void Reset();
    // attempt counts from 0; allPoints is the round's points so far, points this throw's.
    void ScorePoints(int allPoints, int points, int attempt, ThrowResult result);
    void RecalculateBoard(int fullScore);

    void ScoreStrike(int attempt);
    void ScoreSpare(int attempt);
    void ScoreSplit(int points, int attempt);
    void ScoreFoul(int attempt);
    void ScoreMiss(int attempt);

private:
    void SetCell(int attempt, const std::string& text);
    void SetSum(const std::string& text);
};

}  // namespace Game
