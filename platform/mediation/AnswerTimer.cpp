/*
 * A worker thread sleeps until the earliest entry of a time-ordered multimap is due, then posts
 * its callback to the main-thread queue or runs it itself. Add, SetClock and Clear change the list
 * under the mutex and raise a change counter, by which the thread, once awake, knows to look at
 * the list afresh. The destructor stops the thread and joins it; entries the thread has not
 * reached by then are not delivered.
 */
#include "platform/mediation/AnswerTimer.h"

#include <iterator>
#include <utility>

#include "platform/engine/MainThreadQueue.h"

namespace Mediation {

AnswerTimer::AnswerTimer() : thread_([this] { Run(); }) {}

AnswerTimer::~AnswerTimer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AnswerTimer::PostAfter(std::chrono::milliseconds delay, std::function<void()> callback) {
    Add(delay, Pending{std::move(callback), true});
}

void AnswerTimer::RunAfter(std::chrono::milliseconds delay, std::function<void()> callback) {
    Add(delay, Pending{std::move(callback), false});
}

void AnswerTimer::Add(std::chrono::milliseconds delay, Pending pending) {
    {
        std::lock_guard lock(mutex_);
        due_.emplace(clock_->Now() + delay, std::move(pending));
        ++changes_;
    }
    wake_.notify_all();
}

void AnswerTimer::SetClock(std::shared_ptr<Halvoran::WaitClock> clock) {
    if (!clock) clock = Halvoran::WaitClock::Steady();
    {
        std::lock_guard lock(mutex_);
        const auto before = clock_->Now();
        const auto now = clock->Now();
        std::multimap<Halvoran::WaitClock::TimePoint, Pending> rebased;
        // The time left is carried over: an entry due at 100 with the old clock at 70 and the new
        // one at 1000 becomes due at 1030.
        for (auto& [due, pending] : due_) rebased.emplace(now + (due - before), std::move(pending));
        due_ = std::move(rebased);
        clock_ = std::move(clock);
        ++changes_;
    }
    wake_.notify_all();
}

std::shared_ptr<Halvoran::WaitClock> AnswerTimer::Clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

std::size_t AnswerTimer::DueCount() const {
    std::lock_guard lock(mutex_);
    const auto now = clock_->Now();
    // upper_bound includes entries due exactly now, matching Run, which waits only while now is
    // earlier.
    return static_cast<std::size_t>(std::distance(due_.begin(), due_.upper_bound(now))) + running_;
}

std::size_t AnswerTimer::PendingCount() const {
    std::lock_guard lock(mutex_);
    return due_.size() + running_;
}

void AnswerTimer::Clear() {
    std::lock_guard lock(mutex_);
    due_.clear();
    ++changes_;
}

void AnswerTimer::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const std::uint64_t seen = changes_;
        const auto changed = [&] { return stopping_ || changes_ != seen; };
        if (due_.empty()) {
            wake_.wait(lock, changed);
            continue;
        }
        // The copy keeps this clock alive during the wait, since SetClock may replace clock_
        // meanwhile.
        const auto clock = clock_;
        const auto next = due_.begin()->first;
        if (clock->Now() < next) {
            clock->WaitUntil(lock, wake_, next, changed);
            continue;
        }
        Pending pending = std::move(due_.begin()->second);
        if (pending.onMainThread) {
            // Posted before it leaves the list, so that a due count of 0 means it is on the queue.
            Engine::MainThreadQueue::Post(std::move(pending.callback));
            due_.erase(due_.begin());
            continue;
        }
        due_.erase(due_.begin());
        ++running_;
        // The callback runs unlocked so that it can call back into the timer; running_ keeps it
        // counted meanwhile.
        lock.unlock();
        pending.callback();
        lock.lock();
        --running_;
    }
}

}  // namespace Mediation
