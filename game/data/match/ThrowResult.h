#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// The outcome of one throw.
enum class ThrowResult : std::int32_t { None = 0, STRIKE = 1, SPARE = 2, SPLIT = 3, FOUL = 4, MISS = 5, JUST_HIT = 6 };
HALVORAN_ENUM(ThrowResult, None, STRIKE, SPARE, SPLIT, FOUL, MISS, JUST_HIT)

}  // namespace Game
