#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Game {

// Makes the run's ProjectSessionData and registers it in the global context. It comes before
// every project system that fetches the session data in its own initialization.
class InitializeProjectSessionDataSystem final : public Dalvo::IInitializeSystem {
public:
    InitializeProjectSessionDataSystem(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer);

    void Initialize() override;

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
