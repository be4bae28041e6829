#pragma once

#include <string>

#include "game/data/match/EloWinner.h"
#include "game/data/matchstate/DecideMatchResult.h"

namespace Game {

class GameplayStateData;

// The place the result report names: 0 for the player's win, 1 for the opponent's, 2 otherwise.
int ReportedPlace(EloWinner result);

// The match totals the result report carries: knocked pins, strikes, spares, splits and perfect
// throws, joined by "," ("84,2,1,0,3").
std::string MatchStatisticsText(const GameplayStateData& state);

}  // namespace Game
