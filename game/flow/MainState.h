#pragma once

#include <memory>

#include "framework/routines/Routine.h"
#include "game/flow/StartableState.h"

namespace Game {

// The state of the rest of the run, menu and matches alike; the initial loading switches to it.
class MainState : public StartableState {
public:
    static constexpr const char* StateIdentifier = "main";

    void OnExited(std::shared_ptr<Halvoran::States::State> nextState) override;
    Halvoran::Routine ProcessUnload(std::shared_ptr<Halvoran::States::State> loadedState) override;
    // Ignored while the loading screen has the focus; otherwise the base handling.
    void ProcessBackRequest() override;
};

}  // namespace Game
