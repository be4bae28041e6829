#pragma once

#include <cstdint>
#include <string_view>

namespace Halvoran::Diagnostics {

// Named stopwatches for ad-hoc measurements. A stopwatch stays registered after it stopped, so
// its time can be read later; starting the key again restarts it from zero.
class Performance {
public:
    static void StartExecution(std::string_view key);
    // Stops the key's stopwatch and logs its time.
    static void EndExecution(std::string_view key);
    // The elapsed time in 100-nanosecond ticks; false (and 0) for a key never started.
    static bool TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks);
    static bool TryGetExecutionTimeSeconds(std::string_view key, float& seconds);
};

}  // namespace Halvoran::Diagnostics
