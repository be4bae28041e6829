#pragma once

#include "game/flow/transitions/TransitionImmediateStep.h"

namespace Game {

// Makes the match's cascade from its built-in template (not initialized yet) and names it as the
// match's context in the global one; the steps after it register the match into that context.
class CreateGameSystemsCascadeLoaderCommand final : public TransitionImmediateStep {
public:
    CreateGameSystemsCascadeLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : TransitionImmediateStep(diContainer, bus, "initializeGameplay") {}

    void PerformStep() override;
};

}  // namespace Game
