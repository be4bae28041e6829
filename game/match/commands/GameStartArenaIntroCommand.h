#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/commands/MatchCommand.h"

namespace Game {

class GameplayParametersConfig;

// The arena intro's camera flight, holding the command queue until it has landed: the main
// camera waits, off, on the pose the flight ends on (the chosen-ball pose with auto pick-up,
// else the choose-ball pose), the intro camera flies the arena's long or short path, and at the
// end the main camera takes over and GameArenaIntroCompletedEvent is raised.
class GameStartArenaIntroCommand final : public MatchCommand {
public:
    GameStartArenaIntroCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    // The flight is over: the main camera takes over and the match goes on.
    void Land();

    std::shared_ptr<GameplayParametersConfig> parameters_;
};

}  // namespace Game
