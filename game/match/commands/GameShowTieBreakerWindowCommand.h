#pragma once

#include <memory>

#include "base/Event.h"
#include "game/match/commands/MatchCommand.h"

namespace Services {
class UserSaveDataService;
}  // namespace Services

namespace Game {

class TieBreakerWindow;

// The tie-break notice before a tie-breaker round: the long variant the first time the player
// meets one, the short one after; ready when the notice starts to hide. Without the window the
// notice ends at once, so the match never waits on it.
class GameShowTieBreakerWindowCommand final : public MatchCommand {
public:
    static constexpr const char* MissingWindowMessage =
        "GameShowTieBreakerWindowCommand: no TieBreakerWindow can be shown; the tie-break notice ends at once.";

    // Loads the window.
    GameShowTieBreakerWindowCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    void Done();

    std::shared_ptr<TieBreakerWindow> window_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    Halvoran::ScopedSubscription willHide_;
};

}  // namespace Game
