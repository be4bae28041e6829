#include "game/services/InputBlockingService.h"

namespace Game {

void InputBlockingService::BlockInput() {
    // A second block finds no current dispatcher (the first one disabled it) and keeps the one
    // it remembers.
    if (auto current = ::Engine::EventSystem::Current()) cachedEventSystem_ = current;
    if (!cachedEventSystem_) return;
    cachedEventSystem_->SetEnabled(false);
    isInputBlocked_ = true;
}

void InputBlockingService::UnblockInput() {
    if (cachedEventSystem_) {
        cachedEventSystem_->SetEnabled(true);
        isInputBlocked_ = false;
    }
    cachedEventSystem_ = {};
}

}  // namespace Game
