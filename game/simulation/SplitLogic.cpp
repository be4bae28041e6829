/*
 * Walks an ascending list and stops at the first neighbouring pair more than 2 apart: {1, 3} gives
 * false, {1, 4} true.
 */
#include "game/simulation/SplitLogic.h"

#include <cstddef>
#include <cstdint>

namespace Game::SplitLogic {

bool IsSplitGroup(std::span<const std::int32_t> stayedSortedPinGroupIndexes) {
    for (std::size_t i = 1; i < stayedSortedPinGroupIndexes.size(); ++i) {
        // Widened to 64 bits first, so the subtraction cannot overflow.
        const std::int64_t gap =
            static_cast<std::int64_t>(stayedSortedPinGroupIndexes[i]) - stayedSortedPinGroupIndexes[i - 1];
        if (gap > 2) return true;
    }
    return false;
}

}  // namespace Game::SplitLogic
