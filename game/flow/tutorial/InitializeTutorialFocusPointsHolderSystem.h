#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Game {

// Puts the registry of the menu tutorial's focus points into the global context, for the lobby
// controls to enter themselves.
class InitializeTutorialFocusPointsHolderSystem final : public Dalvo::IInitializeSystem {
public:
    InitializeTutorialFocusPointsHolderSystem(Dalvo::IEventBus*, Dalvo::IDIContainer* diContainer)
        : diContainer_(diContainer) {}

    void Initialize() override;

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
