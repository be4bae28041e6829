#pragma once

#include "game/flow/StartableState.h"

namespace Game {

// The state the framework enters at start-up; the initial loading runs in it.
class InitState : public StartableState {
public:
    static constexpr const char* StateIdentifier = "init";

    // Ignored while the loading screen has the focus; otherwise the base handling.
    void ProcessBackRequest() override;
};

}  // namespace Game
