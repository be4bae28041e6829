#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/match/context/MatchContextLookup.h"

namespace Game {

// A match system that reacts to TEvent on the match's bus and finds its collaborators in the
// match's context when the cascade initializes it.
template <typename TEvent>
class MatchReactiveSystem : public Dalvo::ReactiveSystem<TEvent>,
                            public Dalvo::IInitializeSystem,
                            protected MatchContextLookup {
public:
    MatchReactiveSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext)
        : Dalvo::ReactiveSystem<TEvent>(bus), MatchContextLookup(diContainer, diContext) {}
};

}  // namespace Game
