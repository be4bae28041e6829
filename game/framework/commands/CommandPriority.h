#pragma once

#include <cstddef>
#include <cstdint>

namespace Dalvo {

// The level at which a command waits in the queue; a higher level starts first.
enum class CommandPriority : std::int32_t {
    Low = -1,
    Normal = 0,
    High = 1,
    Critical = 2,
};

// The key comparer of the queue's table: priorities are equal by value and hash to their value.
struct CommandPriorityComparer {
    bool operator()(CommandPriority x, CommandPriority y) const { return x == y; }
    std::size_t operator()(CommandPriority priority) const {
        return static_cast<std::size_t>(static_cast<std::int32_t>(priority));
    }
};

}  // namespace Dalvo
