#pragma once

#include "game/data/match/EloWinner.h"

namespace Game {

class GameplayStateData;
struct GameplayRoundRulesConfigData;

// The result of a finished match as its end reports, announces, animates and shows it: the points
// of all rounds, and on a level score the faster last throw when the round in force decides draws
// by throw time (equal times stay a draw).
EloWinner DecideMatchResult(const GameplayStateData& state, const GameplayRoundRulesConfigData* roundRules);

}  // namespace Game
