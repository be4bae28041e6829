#pragma once

#include "game/simulation/factories/BaseLoader.h"

namespace Game {

// The pins factory's loader: the pin rack controller and the normal and special pin.
class PinsLoader : public BaseLoader {};

}  // namespace Game
