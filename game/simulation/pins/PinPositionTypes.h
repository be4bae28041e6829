#pragma once

#include <cstdint>

namespace Game {

// Where a pin stands across the rack: the left edge (group 0), the right edge (the highest
// group) or in between.
enum class PinPositionTypes : std::int32_t {
    FIRST = 0,
    MID = 1,
    LAST = 2,
};

}  // namespace Game
