/*
 * Implements the wait clock on the standard steady clock, which changes to the system's wall time
 * do not move.
 */
#include "base/time/WaitClock.h"

namespace Halvoran {

namespace {

class SteadyWaitClock final : public WaitClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
                   const std::function<bool()>& done) override {
        return wake.wait_until(lock, deadline, done);
    }
};

}  // namespace

const std::shared_ptr<WaitClock>& WaitClock::Steady() {
    // Built on first use; the language makes that initialisation thread-safe.
    static const std::shared_ptr<WaitClock> clock = std::make_shared<SteadyWaitClock>();
    return clock;
}

}  // namespace Halvoran
