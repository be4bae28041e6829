/*
 * Decides a match by points first and turns to throw time only for a draw.
 */
#include "game/data/matchstate/DecideMatchResult.h"

#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

EloWinner DecideMatchResult(const GameplayStateData& state, const GameplayRoundRulesConfigData* roundRules) {
    const EloWinner byPoints = state.WhoIsWinning();
    // Without round rules, or with the rule off, a level score stays a draw.
    if (byPoints == EloWinner::Draw && roundRules && roundRules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw)
        return state.WhoThrewFaster();
    return byPoints;
}

}  // namespace Game
