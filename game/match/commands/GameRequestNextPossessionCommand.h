#pragma once

#include "game/data/match/PlayerType.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/commands/MatchCommand.h"

namespace Game {

// Hands the lane to a side: raises GamePossessionStartedEvent for it and is done at once. A solo
// match has nobody on the other side, so a request for it stays with the player (logged: the
// rules never ask for it).
class GameRequestNextPossessionCommand final : public MatchCommand {
public:
    GameRequestNextPossessionCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                     Dalvo::DIContext diContext, PlayerType whoThrowsNow);

    bool IsReady() override { return true; }
    void PerformCommand() override;

    PlayerType WhoThrowsNow() const { return whoThrowsNow_; }

private:
    PlayerType whoThrowsNow_;
};

}  // namespace Game
