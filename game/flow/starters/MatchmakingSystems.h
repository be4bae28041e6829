#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// Every match starter, on the project bus for the life of the application, in the order they
// run within a pass: the ranked start and its cancel, the first match, practice, the match of
// two players on one device, the first tutorial, the accuracy tutorial and the skillshot run. Each registers its
// start record in the global context and asks for the match with StartGameRequestEvent.
class MatchmakingSystems : public Dalvo::SystemsCascadeData {
public:
    MatchmakingSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer);
};

}  // namespace Game
