/*
 * Builds the match's fact record from the start data and registers it. Without start data the
 * record is still registered with its default values, so later lookups find one.
 */
#include "game/match/systems/InitializeGameplayMatchDataSystem.h"

#include <memory>

#include "game/data/matchstate/GameplayMatchData.h"

namespace Game {

void InitializeGameplayMatchDataSystem::Initialize() {
    auto matchData = std::make_shared<GameplayMatchData>();
    if (const auto start = FromMatch<GameplayPlayersStartData>()) {
        matchData->ArenaId = start->ArenaId;
        matchData->FriendlyBattle = start->FriendlyBattle;
        matchData->IsSpecialEvent = start->IsSpecialEvent;
        matchData->IsSolo = start->IsSolo;
        matchData->localCoOp = start->localCoOp;
        matchData->matchData = start->matchData;
    }
    RegisterInMatch(matchData);
}

}  // namespace Game
