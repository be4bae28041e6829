#pragma once

#include "game/data/match/ThrowLevel.h"

namespace Game {

// The match record of the turn's release, registered in the match context: what the thrower's
// finger gave the ball as it lifted, and whether the ball has left the hand.
struct GameplayReleaseData {
    // A throw ended with a release (a pull too weak to throw ends none).
    bool released = false;
    float powerFactor = 0.0F;
    float overPower = 0.0F;
    float angle = 0.0F;
    // The HUD gauge's needle at the release, and its rating.
    float precision = 0.0F;
    ThrowLevel level = ThrowLevel::Miss;
    // The ball has been launched down its aiming path.
    bool launched = false;
};

}  // namespace Game
