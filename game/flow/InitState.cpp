#include "game/flow/InitState.h"

namespace Game {

void InitState::ProcessBackRequest() {
    if (IsLoadingWindowFocused()) return;
    State::ProcessBackRequest();
}

}  // namespace Game
