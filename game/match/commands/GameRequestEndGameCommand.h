#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/AbstractCommand.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// Ends the match: raises GameEndedEvent, queued behind the presentation of the last throw.
class GameRequestEndGameCommand final : public Dalvo::AbstractCommand {
public:
    GameRequestEndGameCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    bool IsReady() override { return true; }
    void PerformCommand() override;
};

}  // namespace Game
