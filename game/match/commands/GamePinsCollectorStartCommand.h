#pragma once

#include <memory>

#include "base/LifetimeGuard.h"
#include "game/match/commands/MatchCommand.h"

namespace Game {

class PinCollectorController;

// Runs the pin collector's sweep after a throw; the command ends when the sweep has.
class GamePinsCollectorStartCommand final : public MatchCommand {
public:
    GamePinsCollectorStartCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    std::shared_ptr<PinCollectorController> collector_;
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Game
