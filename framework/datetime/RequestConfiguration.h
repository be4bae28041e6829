#pragma once

#include <cstdint>
#include <functional>

namespace Halvoran::ServerTime {

// One pending request for the server time: its callbacks (either may be empty) and its retry
// rule.
struct RequestConfiguration {
    std::function<void()> successCallback;
    std::function<void()> failureCallback;
    // Seconds of unscaled real time between attempts.
    float retryInterval = 0.5f;
    // Attempts in all; negative retries without end, 0 and 1 both make one attempt.
    std::int32_t retryAttemptsLeft = 0;
};

}  // namespace Halvoran::ServerTime
