#pragma once

#include <memory>
#include <utility>

#include "game/flow/StartableState.h"

namespace Game {

// The state the framework enters at start-up; the initial loading runs in it.
class InitState : public StartableState {
public:
    static constexpr const char* StateIdentifier = "init";

    explicit InitState(Environment environment) : StartableState(std::move(environment)) {}

    // Starts the initial loading, which ends by switching to the main state.
    void OnEntered(std::shared_ptr<Halvoran::States::State> previousState) override;
    // Ignored while the loading screen has the focus; otherwise the base handling.
    void ProcessBackRequest() override;
};

}  // namespace Game
