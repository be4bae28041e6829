/*
 * Raises GameEndedEvent when the command is performed; without a bus it does nothing.
 */
#include "game/match/commands/GameRequestEndGameCommand.h"

#include "game/data/events/MatchEvents.h"

namespace Game {

// Container and context go unused; they match the arguments PushMatchCommand passes.
GameRequestEndGameCommand::GameRequestEndGameCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer*,
                                                     Dalvo::DIContext)
    : AbstractCommand(bus) {}

void GameRequestEndGameCommand::PerformCommand() {
    if (eventBus) eventBus->Fire<GameEndedEvent>();
}

}  // namespace Game
