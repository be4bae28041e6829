#include "game/services/InputBlockingService.h"

#include <algorithm>

namespace Game {

void InputBlockingService::BlockInput() {
    // A second block finds no current dispatcher (the first one disabled them all) and keeps the
    // ones it remembers.
    while (auto current = ::Engine::EventSystem::Current()) {
        if (std::find(cachedEventSystems_.begin(), cachedEventSystems_.end(), current) != cachedEventSystems_.end())
            break;
        cachedEventSystems_.push_back(current);
        current->SetEnabled(false);
    }
    if (!cachedEventSystems_.empty()) isInputBlocked_ = true;
}

void InputBlockingService::UnblockInput() {
    if (cachedEventSystems_.empty()) return;
    for (auto it = cachedEventSystems_.rbegin(); it != cachedEventSystems_.rend(); ++it)
        if (*it) (*it)->SetEnabled(true);
    isInputBlocked_ = false;
    cachedEventSystems_.clear();
}

}  // namespace Game
