#pragma once

#include "game/flow/transitions/TransitionLoadingWindowStep.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// The first step into a match: the lobby's bars and the matchmaking screen go, then the step
// waits for the loading window.
class TransitionStartGameLoadingLoaderCommand final : public TransitionLoadingWindowStep {
public:
    TransitionStartGameLoadingLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : TransitionLoadingWindowStep(bus), diContainer_(diContainer) {}

    void PerformStep() override;

private:
    Dalvo::IDIContainer* diContainer_;
};

}  // namespace Game
