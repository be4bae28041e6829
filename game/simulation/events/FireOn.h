#pragma once

#include <memory>
#include <utility>

#include "game/framework/bus/IEventBus.h"

namespace Game {

// An event made from its arguments on the bus a component took from its injection context; a
// component set up without one (a rig, a test) fires nothing.
template <typename Event, typename... Args>
void FireOn(Dalvo::IEventBus* bus, Args&&... args) {
    if (bus) bus->Fire(std::make_shared<Event>(std::forward<Args>(args)...));
}

}  // namespace Game
