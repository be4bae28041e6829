/*
 * Deactivates the disposed pins through the match's PinsController, then reports the command ready
 * in the same call, even without a controller, so a missing one does not leave it unfinished.
 */
#include "game/match/commands/GameDeactivatePinsCommand.h"

#include "game/simulation/pins/PinsController.h"

namespace Game {

GameDeactivatePinsCommand::GameDeactivatePinsCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                     Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext), pins_(FromMatch<PinsController>()) {}

void GameDeactivatePinsCommand::PerformCommand() {
    if (pins_) pins_->DeactivateAllDisposed();
    MakeReady();
}

}  // namespace Game
