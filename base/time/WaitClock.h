#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Halvoran {

// The clock that time-outs, watchdogs and timed deliveries wait on, on threads of their own.
// Waiting goes through the clock rather than through the condition variable's own time-out, so
// that a test can hand in a clock it moves by hand and no test waits for time to pass.
class WaitClock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~WaitClock() = default;

    virtual TimePoint Now() const = 0;
    // Waits on `wake` until done() holds or the clock has reached `deadline`, and gives done().
    // `lock` holds the mutex that guards what done() reads; whoever makes done() true does it
    // under that mutex and then notifies `wake`, as with any condition variable.
    virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
                           const std::function<bool()>& done) = 0;

    // The machine's steady clock: what every caller uses unless a test says otherwise.
    static const std::shared_ptr<WaitClock>& Steady();
};

}  // namespace Halvoran
