#pragma once

#include <vector>

#include "game/data/modes/GameModesConfig.h"

namespace Game {

// The computer opponent's progress through its turn: the waits drawn for the turn and what it
// has done of them. One per match, in the match's context.
class AiStateData {
public:
    bool aiDataUpadted = false;
    // Seconds since the opponent's last action.
    float globalTimer = 0.0F;
    int ballPickedupTimes = 0;
    std::vector<float> pickupTimers;
    bool ballPickedUp = false;
    bool forceMove = false;
    float forceMoveTimer = 0.0F;
    int ballPositioningTimes = 0;
    std::vector<float> positioningTimers;
    bool finalPosition = false;
    float ballRotationTimer = 0.0F;
    float ballThrowTimer = 0.0F;
    bool canThrow = false;

    // Back to "waits not drawn", so that the next opponent turn draws afresh; the drawn lists
    // and the aiming and throw waits stay until that draw.
    void ResetAiState();
};

// The computer plays a side in every mode but practice, a match of two on one device and the
// tutorial.
bool IsComputerOpponentMode(GameModeNames mode);

}  // namespace Game
