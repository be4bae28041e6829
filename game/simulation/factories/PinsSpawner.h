#pragma once

#include "game/simulation/factories/BaseSpawner.h"

namespace Game {

// The pins factory's spawner; the rack takes its pins under it itself.
class PinsSpawner : public BaseSpawner {};

}  // namespace Game
