#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Game {

// The match's context goes with the match: when the cascade tears down, the project's context
// stops naming it, the scene objects of every component registered in it are destroyed, and the
// context is cleared.
class GameClearDiContainerSystem final : public Dalvo::IInitializeSystem, public Dalvo::ITearDownSystem {
public:
    GameClearDiContainerSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    // Nothing to fetch: the context and the container are all it works on.
    void Initialize() override {}
    void TearDown() override;

private:
    Dalvo::IDIContainer* diContainer_;
    Dalvo::DIContext diContext_;
};

}  // namespace Game
