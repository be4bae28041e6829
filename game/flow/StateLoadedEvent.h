#pragma once

#include <string>

#include "game/framework/events/EventBus.h"

namespace Game {

// A game state has been entered; the initial loading starts on the one from the initial state.
class StateLoadedEvent : public ProjectEvent {
public:
    std::string Identifier;
};

}  // namespace Game
