#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Game {

// How well a throw was released; the rating gives Good, Great, Perfect or Bad.
enum class ThrowLevel : std::int32_t { Miss = 0, Good = 1, Great = 2, Perfect = 3, Critical = 4, Bad = 5 };
HALVORAN_ENUM(ThrowLevel, Miss, Good, Great, Perfect, Critical, Bad)

}  // namespace Game
