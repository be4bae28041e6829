#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "base/time/WaitClock.h"

namespace TestSupport {

// A WaitClock that stands still until the test moves it. Moving it wakes every thread waiting on
// it, which then sees the new time; what a waiter does after it woke runs on its own thread, so
// a test waits for that outcome (an event, an answer), never for time.
class ManualClock final : public Halvoran::WaitClock {
public:
    TimePoint Now() const override { return TimePoint(Duration(now_.load())); }
    bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
                   const std::function<bool()>& done) override;

    void Advance(Duration step);
    // How many threads wait on the clock now: a test can tell that a watchdog or timer has armed.
    std::size_t Waiters() const;

private:
    struct Waiter {
        std::mutex* mutex;
        std::condition_variable* wake;
    };

    std::atomic<Duration::rep> now_{0};
    mutable std::mutex mutex_;
    std::vector<Waiter*> waiters_;
};

}  // namespace TestSupport
