/*
 * Builds the state record a match starts from and registers it once it is filled. Its inputs are
 * the collected start request, the round rules and the players' start data; each may be missing,
 * which leaves the related fields at their defaults. The values are read once, so these sources
 * must be in place before this runs.
 */
#include "game/match/systems/InitializeGameplayStateDataSystem.h"

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/bus/EventCollector.h"
#include "platform/engine/Random.h"

namespace Game {

void InitializeGameplayStateDataSystem::Initialize() {
    auto stateData = std::make_shared<GameplayStateData>();
    const auto collector = FromMatch<Dalvo::EventCollector>();
    const auto request = collector ? collector->GetFirstEventWithType<StartGameRequestEvent>() : nullptr;
    if (request) stateData->gameMode = request->gameModeName;
    const auto rules = FromMatch<GameplayRoundRulesConfigData>();
    if (rules) stateData->NumberOfRounds = static_cast<int>(rules->RoundRulesDataList.size());
    const bool tieBreaker = rules && rules->CurrentRoundBaseConfigData.IsTieBreaker;
    GameRoundData round;
    round.isTieBreaker = tieBreaker;
    // Both sides get an identical first round entry, so their lists start at the same length and
    // agree on whether it is a tie-break.
    stateData->PlayerRoundsData.push_back(round);
    stateData->EnemyRoundsData.push_back(round);
    stateData->gameplayStates = GameplayStates::LOADING;
    // A fair draw of who opens, unless the starter wants the player first.
    stateData->WhoThrowsFirst = request && request->forcePlayerStart
                                    ? PlayerType::Player
                                    : static_cast<PlayerType>(::Engine::Random::Range(0, 2));
    if (request) stateData->forcedAiThrows = request->forcedAiThrows;
    if (const auto start = FromMatch<GameplayPlayersStartData>()) {
        stateData->playerData = start->playerData;
        stateData->opponentData = start->opponentData;
    }
    // Registered last, so whoever finds the record in the context sees the opening side, rounds
    // and players already set.
    RegisterInMatch(stateData);
}

}  // namespace Game
