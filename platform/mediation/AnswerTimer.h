#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/time/WaitClock.h"

namespace Mediation {

// Runs the library's delayed answers once their time has come on its clock, from a thread of its
// own: a main-thread answer goes to the main-thread queue, an answer of the library's own thread
// runs right there.
class AnswerTimer {
public:
    AnswerTimer();
    ~AnswerTimer();
    AnswerTimer(const AnswerTimer&) = delete;
    AnswerTimer& operator=(const AnswerTimer&) = delete;

    // Posts the callback to the main-thread queue after the delay.
    void PostAfter(std::chrono::milliseconds delay, std::function<void()> callback);
    // Runs the callback on the timer's thread after the delay.
    void RunAfter(std::chrono::milliseconds delay, std::function<void()> callback);
    // Answers still waiting keep the time they have left.
    void SetClock(std::shared_ptr<Halvoran::WaitClock> clock);
    std::shared_ptr<Halvoran::WaitClock> Clock() const;
    // Answers whose time has come that have not been handed on yet (0: the next pump of the
    // main-thread queue delivers every answer that is due), and answers waiting at all.
    std::size_t DueCount() const;
    std::size_t PendingCount() const;
    // Drops every waiting answer.
    void Clear();

private:
    struct Pending {
        std::function<void()> callback;
        bool onMainThread = true;
    };
    void Add(std::chrono::milliseconds delay, Pending pending);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Halvoran::WaitClock> clock_ = Halvoran::WaitClock::Steady();
    std::multimap<Halvoran::WaitClock::TimePoint, Pending> due_;
    // Counts new answers and clock changes, which end the thread's wait early.
    std::uint64_t changes_ = 0;
    // An answer of the library's thread taken off the list but still running.
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Mediation
