#pragma once

#include <memory>

#include "framework/states/State.h"

namespace Game {

// Base of the game's application states: entering one announces it on the project event bus
// (StateLoadedEvent), which is what the game's systems wait for before they start their work.
class StartableState : public Halvoran::States::State {
public:
    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;

protected:
    StartableState() = default;

    // The loading screen must stay up while it has the focus: the back key would otherwise hide
    // it and show a half-loaded screen below.
    static bool IsLoadingWindowFocused();
};

}  // namespace Game
