#include "game/match/end/MatchResult.h"

#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

EloWinner DecideMatchResult(const GameplayStateData& state, const GameplayRoundRulesConfigData* roundRules) {
    const EloWinner byPoints = state.WhoIsWinning();
    if (byPoints == EloWinner::Draw && roundRules && roundRules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw)
        return state.WhoThrewFaster();
    return byPoints;
}

int ReportedPlace(EloWinner result) {
    switch (result) {
        case EloWinner::Player:
            return 0;
        case EloWinner::Opponent:
            return 1;
        case EloWinner::Draw:
            break;
    }
    return 2;
}

std::string MatchStatisticsText(const GameplayStateData& state) {
    return std::to_string(state.totalPins) + "," + std::to_string(state.totalStrikes) + "," +
           std::to_string(state.totalSpares) + "," + std::to_string(state.totalSplits) + "," +
           std::to_string(state.totalPerfects);
}

}  // namespace Game
