#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"

namespace Game {

void GameArenaIntroCompletedReactSystem::Initialize() { stateData_ = FromMatch<GameplayStateData>(); }

void GameArenaIntroCompletedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_ || !eventBus) return;
    PushMatchCommand<GameRequestNextPossessionCommand>(eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
}

}  // namespace Game
