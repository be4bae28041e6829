/*
 * Clears the picked-up flag and restarts the clock before it fires GameStartChoosingBallEvent, so
 * GameUpdateAiSystem measures the next pick-up wait from this moment.
 */
#include "game/match/ai/GameAiReleaseBallReactSystem.h"

#include "game/match/ai/AiStateData.h"

namespace Game {

void GameAiReleaseBallReactSystem::Initialize() { aiState_ = FromMatch<AiStateData>(); }

void GameAiReleaseBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !aiState_) return;
    aiState_->ballPickedUp = false;
    aiState_->globalTimer = 0.0F;
    if (eventBus) eventBus->Fire<GameStartChoosingBallEvent>();
}

}  // namespace Game
