#pragma once

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// Early in the pass, so a possession start handled later in the pass leaves the event
// collector at the next clean-up; nothing to initialize.
class GameClearPossessionStartedSystem final : public Dalvo::ReactiveSystem<GamePossessionStartedEvent> {
public:
    GameClearPossessionStartedSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer*, Dalvo::DIContext)
        : ReactiveSystem(bus) {}
    using ReactiveSystem::Execute;

protected:
    void Execute(Events& events) override { Dalvo::MarkDestroyed(events); }
};

}  // namespace Game
