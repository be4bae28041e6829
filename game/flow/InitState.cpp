#include "game/flow/InitState.h"

#include <utility>

namespace Game {

void InitState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    // The project cascade starts the initial loading on the state's announcement.
    StartableState::OnEntered(std::move(previousState));
}

void InitState::ProcessBackRequest() {
    if (IsLoadingWindowFocused()) return;
    State::ProcessBackRequest();
}

}  // namespace Game
