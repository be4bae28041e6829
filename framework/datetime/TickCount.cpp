#include "framework/datetime/TickCount.h"

#include <time.h>

namespace Halvoran::ServerTime {

std::int32_t TickCount::SystemTickCount() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

TickCount::TickCount() : TickCount(&SystemTickCount) {}

TickCount::TickCount(Counter counter)
    : counter_(counter ? std::move(counter) : Counter(&SystemTickCount)), ticksWhenReceived_(counter_()) {}

double TickCount::SecondsSinceReceived() const {
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_()) -
                                                   static_cast<std::uint32_t>(ticksWhenReceived_));
    return static_cast<double>(elapsed) / 1000.0;
}

}  // namespace Halvoran::ServerTime
