#include "game/flow/InitState.h"

#include <utility>

#include "game/flow/InitialLoading.h"

namespace Game {

void InitState::OnEntered(std::shared_ptr<Halvoran::States::State> previousState) {
    StartableState::OnEntered(std::move(previousState));
    // The loading's routine lives on the frame host, past this state's end.
    InitialLoading::Start();
}

void InitState::ProcessBackRequest() {
    if (IsLoadingWindowFocused()) return;
    State::ProcessBackRequest();
}

}  // namespace Game
