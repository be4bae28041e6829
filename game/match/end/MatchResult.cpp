/*
 * Turns a match's outcome and totals into the number and the text the result report carries.
 */
#include "game/match/end/MatchResult.h"

#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

int ReportedPlace(EloWinner result) {
    switch (result) {
        case EloWinner::Player:
            return 0;
        case EloWinner::Opponent:
            return 1;
        case EloWinner::Draw:
            break;
    }
    // Reached for a draw and for a value outside the enumerators, so every path returns a place.
    return 2;
}

std::string MatchStatisticsText(const GameplayStateData& state) {
    return std::to_string(state.totalPins) + "," + std::to_string(state.totalStrikes) + "," +
           std::to_string(state.totalSpares) + "," + std::to_string(state.totalSplits) + "," +
           std::to_string(state.totalPerfects);
}

}  // namespace Game
