#include "game/match/ai/AiStateData.h"

namespace Game {

void AiStateData::ResetAiState() {
    globalTimer = 0.0F;
    ballPickedupTimes = 0;
    // Counted per turn like the pick-ups: left standing, a turn drawing no more moves than the
    // turn before would wait for a move that never comes and never aim.
    ballPositioningTimes = 0;
    forceMoveTimer = 0.0F;
    aiDataUpadted = false;
    ballPickedUp = false;
    forceMove = false;
    finalPosition = false;
    canThrow = false;
}

bool IsComputerOpponentMode(GameModeNames mode) {
    return mode != GameModeNames::Tutorial && mode != GameModeNames::Practice && mode != GameModeNames::LocalPVP;
}

}  // namespace Game
