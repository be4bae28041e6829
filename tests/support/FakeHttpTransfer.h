#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/time/WaitClock.h"
#include "platform/engine/HttpTransfer.h"

namespace TestSupport {

// Stands in for the platform's HTTP stack while it lives (Engine::HttpTransfer::SetExchange).
// Every exchange started meanwhile stays open until the test plays the far side's part, an abort
// ends it as the stack would, and a request's whole-exchange time-out passes on the test's clock:
// a test moves time instead of waiting for it. A connection time-out never strikes, as nothing
// has to connect.
class FakeHttpTransfer {
public:
    // One exchange, as the far side sees it. Each step returns once the exchange's own thread has
    // carried it out (the client's sink and progress called); false when the exchange had ended.
    class Exchange {
    public:
        Exchange(Engine::HttpRequestOptions options, Halvoran::WaitClock::TimePoint started)
            : options_(std::move(options)), started_(started) {}

        const Engine::HttpRequestOptions& Options() const { return options_; }

        // The status line and headers; the body's length is announced as `total` (0: unknown).
        bool Respond(long status, std::uint64_t total = 0,
                     std::vector<std::pair<std::string, std::string>> headers = {});
        bool Write(std::string bytes);
        // Ends the exchange with what was sent.
        bool Finish();

        bool Ended() const;
        // How it ended; None while it runs and after Finish.
        Engine::HttpOutcome::Failure Failure() const;

        // Carries the exchange out on the client's thread until it ends.
        Engine::HttpOutcome Run(const Halvoran::WaitClock& clock, const std::atomic<bool>& abort,
                                const Engine::HttpTransfer::BodySink& sink, const Engine::HttpTransfer::Progress& progress,
                                const std::atomic<bool>& closing);

    private:
        struct Step {
            enum class Kind { Respond, Write, Finish } kind;
            long status = 0;
            std::uint64_t total = 0;
            std::vector<std::pair<std::string, std::string>> headers;
            std::string bytes;
        };

        bool Play(Step step);
        void End(Engine::HttpOutcome::Failure failure, std::string message);

        const Engine::HttpRequestOptions options_;
        const Halvoran::WaitClock::TimePoint started_;
        mutable std::mutex mutex_;
        std::condition_variable changed_;
        std::deque<Step> steps_;
        std::uint64_t stepsGiven_ = 0;
        std::uint64_t stepsPlayed_ = 0;
        bool ended_ = false;
        Engine::HttpOutcome outcome_;
        std::uint64_t total_ = 0;
        std::uint64_t received_ = 0;
    };

    explicit FakeHttpTransfer(std::shared_ptr<Halvoran::WaitClock> clock);
    // Gives the exchanges back to the platform's stack; exchanges still open end as transport
    // failures, as when the far side goes away.
    ~FakeHttpTransfer();
    FakeHttpTransfer(const FakeHttpTransfer&) = delete;
    FakeHttpTransfer& operator=(const FakeHttpTransfer&) = delete;

    // The index-th exchange started (from 0), once it has; null when it did not within a few
    // seconds, which only a failing test sees.
    std::shared_ptr<Exchange> Started(std::size_t index = 0);
    std::size_t StartedCount() const;

private:
    // Shared with the stand-in itself, which a client thread may still hold while this closes.
    struct State {
        std::shared_ptr<Halvoran::WaitClock> clock;
        std::atomic<bool> closing{false};
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::shared_ptr<Exchange>> started;
        std::size_t running = 0;
    };

    std::shared_ptr<State> state_;
};

}  // namespace TestSupport
