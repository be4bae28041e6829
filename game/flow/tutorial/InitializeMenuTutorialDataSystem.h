#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Game {

// Puts the run's menu tutorial record, empty, into the global context.
class InitializeMenuTutorialDataSystem final : public Dalvo::IInitializeSystem {
public:
    InitializeMenuTutorialDataSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer) : diContainer_(diContainer) {}

    void Initialize() override;

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
