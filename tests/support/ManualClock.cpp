#include "support/ManualClock.h"

#include <algorithm>

namespace TestSupport {

// A waiter signs in and out with its own mutex released, and Advance takes the waiters' mutexes
// while holding the clock's: the two are only ever taken in that order.
bool ManualClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
                            const std::function<bool()>& done) {
    Waiter waiter{lock.mutex(), &wake};
    lock.unlock();
    {
        std::lock_guard guard(mutex_);
        waiters_.push_back(&waiter);
    }
    lock.lock();
    wake.wait(lock, [&] { return done() || Now() >= deadline; });
    const bool finished = done();
    lock.unlock();
    {
        std::lock_guard guard(mutex_);
        std::erase(waiters_, &waiter);
    }
    lock.lock();
    return finished;
}

void ManualClock::Advance(Duration step) {
    std::lock_guard guard(mutex_);
    now_ += step.count();
    for (Waiter* waiter : waiters_) {
        // Taking the waiter's mutex once orders the new time before its next look at the clock,
        // so the wake-up cannot fall between its look and its wait.
        { std::lock_guard ordered(*waiter->mutex); }
        waiter->wake->notify_all();
    }
}

std::size_t ManualClock::Waiters() const {
    std::lock_guard guard(mutex_);
    return waiters_.size();
}

}  // namespace TestSupport
