#pragma once

#include <memory>

#include "framework/states/State.h"

namespace Game {

// Base of the game's application states: entering one makes sure the project cascade exists,
// then announces the state on the project bus (StateLoadedEvent), which is what the game's
// systems wait for before they start their work.
class StartableState : public Halvoran::States::State {
public:
    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;

protected:
    StartableState() = default;

    // Builds and initializes the project cascade from its template when none runs yet, then
    // fires StateLoadedEvent with this state's identifier.
    void StartRoutine();

    // The loading screen must stay up while it has the focus: the back key would otherwise hide
    // it and show a half-loaded screen below.
    static bool IsLoadingWindowFocused();
};

}  // namespace Game
