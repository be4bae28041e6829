#pragma once

#include "framework/reflection/EnumDescription.h"

namespace Game {

// The winner of a finished match as the match flow reports it.
enum class EloWinner { Player = 0, Opponent = 1, Draw = 2 };
HALVORAN_ENUM(EloWinner, Player, Opponent, Draw)

}  // namespace Game
