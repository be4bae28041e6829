#pragma once

#include "game/flow/transitions/TransitionImmediateStep.h"

namespace Game {

// The last step into a match: the start request has been served, the menu music goes, the
// command queue opens, the match's HUD starts, GameStartedEvent goes out (the match loop starts
// the arena's intro from it), and the session enters the match state with the backend's
// periodic refresh held until the match ends.
class TransitionEndGameLoadingLoaderCommand final : public TransitionImmediateStep {
public:
    static constexpr float MusicFadeSeconds = 0.5F;

    TransitionEndGameLoadingLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : TransitionImmediateStep(diContainer, bus, "loadingUI") {}

    void PerformStep() override;
};

}  // namespace Game
