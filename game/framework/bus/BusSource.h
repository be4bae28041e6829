#pragma once

#include <functional>

#include "game/framework/bus/IEventBus.h"

namespace Dalvo {

// A bus as a partner that may come later than the one who fires on it names it: a Core
// service starts before the project makes its bus, so it asks for the bus at each event.
using BusSource = std::function<IEventBus*()>;

// The bus the source gives now; none for an empty source.
inline IEventBus* BusFrom(const BusSource& source) { return source ? source() : nullptr; }

}  // namespace Dalvo
