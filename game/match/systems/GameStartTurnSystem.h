#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"

namespace Game {

// The turn's first phase, once every other match system has initialized: the balls go to the
// side that throws now and back to their stands, and the thrower chooses one, with the aiming
// path, the aim control and the gauge away.
class GameStartTurnSystem final : public Dalvo::IInitializeSystem,
                                  private MatchContextLookup {
public:
    GameStartTurnSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;
};

}  // namespace Game
