#pragma once

#include <memory>
#include <string>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

class GameSystemCascadeController;

// Initializes the match's cascade once the match's objects stand in its context, then the
// arena's intro camera; done when the cascade reports itself initialized. Without a cascade
// (its template failed) there is nothing to wait for.
class TransitionGameInitializationLoaderCommand final : public Dalvo::LoaderStep {
public:
    TransitionGameInitializationLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : LoaderStep(bus), diContainer_(diContainer) {}

    bool IsReady() override;
    float GetProgress() override { return IsReady() ? 1.0F : 0.0F; }
    std::string GetDescription() override { return "initializeGameplay"; }
    void PerformStep() override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<GameSystemCascadeController> gameSystems_;
    bool performed_ = false;
};

}  // namespace Game
