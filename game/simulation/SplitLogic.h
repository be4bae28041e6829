#pragma once

#include <cstdint>
#include <span>

namespace Game::SplitLogic {

// Whether the pins left standing form a split: two neighbouring standing groups with more than
// one empty column between them. The caller passes the distinct groups of the standing pins in
// ascending order.
bool IsSplitGroup(std::span<const std::int32_t> stayedSortedPinGroupIndexes);

}  // namespace Game::SplitLogic
