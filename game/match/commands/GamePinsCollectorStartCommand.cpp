/*
 * Starts the collector's sweep and leaves the command open until the sweep's callback finishes it.
 */
#include "game/match/commands/GamePinsCollectorStartCommand.h"

#include "game/simulation/pins/PinCollectorController.h"

namespace Game {

GamePinsCollectorStartCommand::GamePinsCollectorStartCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                                             Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext), collector_(FromMatch<PinCollectorController>()) {}

void GamePinsCollectorStartCommand::PerformCommand() {
    // Without a collector there is no sweep to wait for.
    if (!collector_) {
        FinishCommand();
        MakeReady();
        return;
    }
    // The callback holds a plain this, so it is wrapped by guard_, a member that ends with the
    // command.
    collector_->CreateCollectSequence(guard_.Guard([this] {
        FinishCommand();
        MakeReady();
    }));
}

}  // namespace Game
