/*
 * Subtracts the paused time from the possession timer for each return from a pause, as long as the
 * shared match state meets the conditions in Shortens.
 */
#include "game/match/systems/GameSpeedupTimersAfterPauseSystem.h"

#include "game/data/matchstate/GameplayStateData.h"

namespace Game {

void GameSpeedupTimersAfterPauseSystem::Initialize() { stateData_ = FromMatch<GameplayStateData>(); }

bool GameSpeedupTimersAfterPauseSystem::Shortens() const {
    const auto phase = stateData_->gameplayStates;
    // Relies on the declared order of the phases, and both bounds are exclusive. The state is not
    // tested for null here; Execute does that before calling.
    return phase > GameplayStates::TURN_STARTED && phase < GameplayStates::TURN_ENDED &&
           stateData_->HasPossessionTimeLimit && stateData_->gameMode != GameModeNames::Practice &&
           !stateData_->IsProcessingPossessionTimeEnded && !stateData_->StopTime &&
           stateData_->WhoThrowsNow == PlayerType::Opponent;
}

void GameSpeedupTimersAfterPauseSystem::Execute(Events& events) {
    if (!stateData_) return;
    // Pauses add up: returns of 2 and 3 in one pass take 5 off the timer.
    for (const auto& paused : events)
        if (Shortens()) stateData_->PossessionTimer -= paused->TimeInPause;
}

}  // namespace Game
