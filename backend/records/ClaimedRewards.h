#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace Halvoran::GameBackend {

// The claimed flags of a row of rewards (the trophy road's steps, the pass's two tracks): one
// entry per step from step 0, an entry past the end counting as not claimed. The wire holds
// plain booleans; the list keeps each in an optional because the type mapping reaches list
// elements by address, which std::vector<bool> cannot give. An empty entry reads as not claimed.
struct ClaimedRewards {
    using List = std::vector<std::optional<bool>>;

    // Sets entry index, growing the list with unclaimed entries as needed.
    static void MarkClaimed(List& claimed, int index) {
        if (index < 0) return;
        const auto at = static_cast<std::size_t>(index);
        if (claimed.size() <= at) claimed.resize(at + 1, false);
        claimed[at] = true;
    }
    static bool IsClaimed(const List& claimed, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < claimed.size() &&
               claimed[static_cast<std::size_t>(index)].value_or(false);
    }
    // The flags as plain booleans, for readers that show or compare them.
    static std::vector<bool> Flags(const List& claimed) {
        std::vector<bool> flags;
        flags.reserve(claimed.size());
        for (const auto& entry : claimed) flags.push_back(entry.value_or(false));
        return flags;
    }
};

}  // namespace Halvoran::GameBackend
