#pragma once

#include <memory>

#include "game/data/events/ProjectEvents.h"
#include "game/flow/transitions/TransitionRecipeSlots.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// Answers end requests with the recipe back to the lobby, once however many came in the pass.
// The recipe's clear step closes the command queue; a request while the lobby is shown runs the
// recipe all the same (the clear step finds no match and the lobby is rebuilt).
class TransitionEndGameHandlerSystem final : public Dalvo::ReactiveSystem<EndGameRequestEvent>,
                                             public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<EndGameRequestEvent>::Execute;

    TransitionEndGameHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                   TransitionRecipeSlots slots = {});

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void TriggerEndGameTransition();

    Dalvo::IDIContainer* diContainer_;
    TransitionRecipeSlots slots_;
    std::shared_ptr<Dalvo::LoaderQueue> loaderQueue_;
};

}  // namespace Game
