#include "game/flow/MainState.h"

namespace Game {

// The main state starts nothing that would outlive it, so leaving it is the base state's leaving.
void MainState::OnExited(std::shared_ptr<Halvoran::States::State> nextState) {
    State::OnExited(std::move(nextState));
}

Halvoran::Routine MainState::ProcessUnload(std::shared_ptr<Halvoran::States::State> loadedState) {
    // Made in a statement of its own and then awaited: g++ 12 can destroy the temporaries of an
    // argument list inside a co_await expression twice.
    Halvoran::Routine baseUnload = State::ProcessUnload(std::move(loadedState));
    co_await baseUnload;
}

void MainState::ProcessBackRequest() {
    if (IsLoadingWindowFocused()) return;
    State::ProcessBackRequest();
}

}  // namespace Game
