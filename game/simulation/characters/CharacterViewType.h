#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// Which set a bowler belongs to: the match's two, or the menu's one.
enum class CharacterViewType : std::int32_t { Player = 0, Opponent = 1, Menu = 2 };
HALVORAN_ENUM(CharacterViewType, Player, Opponent, Menu)

}  // namespace Game
