#pragma once

#include "game/flow/MainState.h"
#include "game/flow/StartableState.h"

namespace Game {

// The game states' partners as Core and the project cascade provide them, each asked for when
// the state uses it: the states' registration takes them from here, as does whoever makes a
// state of its own.
StartableState::Environment StartableStateEnvironment();
MainState::Environment MainStateEnvironment();

}  // namespace Game
