#pragma once

#include <cstdint>
#include <functional>

#include "framework/datetime/ISpanSource.h"

namespace Halvoran::ServerTime {

// Counts the system's millisecond uptime counter, a 32-bit value that wraps around after
// about 24.9 days; the difference is taken in 32 bits, so one wrap between the two readings
// still gives the right span.
class TickCount : public ISpanSource {
public:
    using Counter = std::function<std::int32_t()>;

    // Reads the system's counter.
    TickCount();
    // Reads the given counter instead.
    explicit TickCount(Counter counter);

    // The system's uptime in milliseconds, cut to 32 bits.
    static std::int32_t SystemTickCount();

    double SecondsSinceReceived() const override;
    std::int32_t TicksWhenReceived() const { return ticksWhenReceived_; }

private:
    Counter counter_;
    std::int32_t ticksWhenReceived_;
};

}  // namespace Halvoran::ServerTime
