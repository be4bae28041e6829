#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Game {

// The computer opponent in the match loop: its clock first, which raises the turn's actions, then
// the systems that carry them out in the same pass, and the developer keys last.
class GameAiSystems : public Dalvo::SystemsCascadeData {
public:
    GameAiSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);
};

}  // namespace Game
