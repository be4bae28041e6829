#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// The two sides of a match.
enum class PlayerType : std::int32_t { Player = 0, Opponent = 1 };
HALVORAN_ENUM(PlayerType, Player, Opponent)

}  // namespace Game
