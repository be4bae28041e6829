#pragma once

#include <memory>

#include "game/match/commands/MatchCommand.h"

namespace Game {

class PinsController;

// Hides the counted pins still standing in sight before the next possession is decided.
class GameDeactivatePinsCommand final : public MatchCommand {
public:
    GameDeactivatePinsCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    std::shared_ptr<PinsController> pins_;
};

}  // namespace Game
