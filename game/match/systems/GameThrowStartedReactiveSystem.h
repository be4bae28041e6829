#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/systems/MatchContextLookup.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

class GameplayStateData;
class GameplayWindow;

// The pull's start: the turn is throwing, the aim control goes and the thrower's gauge comes.
class GameThrowStartedReactiveSystem final : public Dalvo::ReactiveSystem<GameThrowStartedEvent>,
                                             public Dalvo::IInitializeSystem,
                                             private MatchContextLookup {
public:
    using Dalvo::ReactiveSystem<GameThrowStartedEvent>::Execute;

    GameThrowStartedReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                   Dalvo::DIContext diContext);

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayWindow> window_;
};

}  // namespace Game
