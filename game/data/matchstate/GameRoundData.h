#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/match/ThrowResult.h"

namespace Game {

// One scored throw.
struct GameRoundResultData {
    int points = 0;
    ThrowResult throwResult = ThrowResult::None;
    // Seconds of the turn's throw time used before the throw was scored.
    float throwTime = 0.0F;

    HALVORAN_FIELDS(GameRoundResultData) {
        HALVORAN_FIELD(points);
        HALVORAN_FIELD(throwResult);
        HALVORAN_FIELD(throwTime);
    }
};

// One round of one player: its scored throws and the strike and spare bonus credited to it.
struct GameRoundData {
    // Nothing sets it.
    bool started = false;
    // Played under a tie-break round configuration.
    bool isTieBreaker = false;
    std::vector<GameRoundResultData> resultData;
    int additionalPoints = 0;

    HALVORAN_FIELDS(GameRoundData) {
        HALVORAN_FIELD(started);
        HALVORAN_FIELD(isTieBreaker);
        HALVORAN_FIELD(resultData);
        HALVORAN_FIELD(additionalPoints);
    }

    // The last result that is not None; None when there is none.
    ThrowResult GetLastThrowResult() const;
    // The throw time of that same result; 0 when there is none.
    float GetLastPlayerThrowTime() const;
};

}  // namespace Game
