#pragma once

#include <string>

#include "game/data/match/EloWinner.h"

namespace Game {

class GameplayStateData;
struct GameplayRoundRulesConfigData;

// The result the end of a match reports, announces and animates: the points of all rounds, and
// on a level score the faster last throw when the round in force decides draws by throw time
// (equal times stay a draw).
EloWinner DecideMatchResult(const GameplayStateData& state, const GameplayRoundRulesConfigData* roundRules);

// The place the result report names: 0 for the player's win, 1 for the opponent's, 2 otherwise.
int ReportedPlace(EloWinner result);

// The match totals the result report carries: knocked pins, strikes, spares, splits and perfect
// throws, joined by "," ("84,2,1,0,3").
std::string MatchStatisticsText(const GameplayStateData& state);

}  // namespace Game
