#include "support/FakeHttpTransfer.h"

#include <chrono>

namespace TestSupport {

namespace {

using Outcome = Engine::HttpOutcome;
using namespace std::chrono_literals;

// Bounds a wait on the other side only for a failing test; a passing one never comes near it.
constexpr auto FailingTestBound = 10s;
// Aborts are flags nobody signals: they are looked at this often, as the platform's stack looks
// at them between its own steps.
constexpr auto AbortLook = 1ms;

}  // namespace

bool FakeHttpTransfer::Exchange::Respond(long status, std::uint64_t total,
                                         std::vector<std::pair<std::string, std::string>> headers) {
    return Play({Step::Kind::Respond, status, total, std::move(headers), {}});
}

bool FakeHttpTransfer::Exchange::Write(std::string bytes) { return Play({Step::Kind::Write, 0, 0, {}, std::move(bytes)}); }

bool FakeHttpTransfer::Exchange::Finish() { return Play({Step::Kind::Finish, 0, 0, {}, {}}); }

bool FakeHttpTransfer::Exchange::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

Outcome::Failure FakeHttpTransfer::Exchange::Failure() const {
    std::lock_guard lock(mutex_);
    return outcome_.failure;
}

// Hands one step to Run and waits for it by number: the third step gets 3 and is done once
// stepsPlayed_ reaches 3. False means the exchange ended before the step was played, or the bound
// ran out. A Write that the sink refuses still counts as played and returns true; Failure tells
// the refusal.
bool FakeHttpTransfer::Exchange::Play(Step step) {
    std::unique_lock lock(mutex_);
    if (ended_) return false;
    steps_.push_back(std::move(step));
    const std::uint64_t given = ++stepsGiven_;
    changed_.notify_all();
    changed_.wait_for(lock, FailingTestBound, [&] { return stepsPlayed_ >= given || ended_; });
    return stepsPlayed_ >= given;
}

// Call with mutex_ held. A failure after Respond(200) keeps the status and headers; with the
// status still 0 the headers are dropped.
void FakeHttpTransfer::Exchange::End(Engine::HttpOutcome::Failure failure, std::string message) {
    outcome_.failure = failure;
    outcome_.errorMessage = std::move(message);
    if (outcome_.statusCode == 0) outcome_.headers.clear();
    ended_ = true;
    changed_.notify_all();
}

Engine::HttpOutcome FakeHttpTransfer::Exchange::Run(const Halvoran::WaitClock& clock, const std::atomic<bool>& abort,
                                                    const Engine::HttpTransfer::BodySink& sink,
                                                    const Engine::HttpTransfer::Progress& progress,
                                                    const std::atomic<bool>& closing) {
    // Measured on the test's clock from the exchange's start: 5000 gives started_ plus five
    // seconds, while 0 or less means no deadline.
    const auto deadline = options_.totalTimeoutMs > 0 ? started_ + std::chrono::milliseconds(options_.totalTimeoutMs)
                                                      : Halvoran::WaitClock::TimePoint::max();
    std::unique_lock lock(mutex_);
    outcome_.effectiveUrl = options_.url;
    while (!ended_) {
        // Setting abort or closing, or moving the clock, does not signal changed_, so the wait
        // gives up after AbortLook of real time and the loop looks again.
        changed_.wait_for(lock, AbortLook, [&] {
            return !steps_.empty() || abort.load() || closing.load() || clock.Now() >= deadline;
        });
        // An ending goes before queued steps: if abort is set while a Write is still queued, the
        // Write is not played and its Play returns false.
        if (abort.load()) {
            End(Outcome::Failure::Aborted, "Request aborted");
        } else if (closing.load()) {
            End(Outcome::Failure::Transport, "Connection closed by the far side");
        } else if (clock.Now() >= deadline) {
            End(Outcome::Failure::TimedOut, "Operation timed out after " + std::to_string(options_.totalTimeoutMs) +
                                       " milliseconds with " + std::to_string(received_) + " bytes received");
        } else if (!steps_.empty()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            switch (step.kind) {
                case Step::Kind::Respond:
                    outcome_.statusCode = step.status;
                    outcome_.headers = std::move(step.headers);
                    total_ = step.total;
                    break;
                case Step::Kind::Write: {
                    // The client's handlers run without the exchange's lock, as they would on the stack.
                    lock.unlock();
                    // The span points into the local step, already taken off the queue, so it
                    // stays valid while unlocked. A missing sink accepts everything. After
                    // Respond(200, 10), a Write of 4 accepted bytes reports progress(4, 10);
                    // refused bytes are not counted.
                    const bool taken = !sink || sink(std::span<const char>(step.bytes.data(), step.bytes.size()));
                    if (taken) {
                        received_ += step.bytes.size();
                        if (progress) progress(received_, total_);
                    }
                    lock.lock();
                    if (!taken) End(Outcome::Failure::Sink, "Failure writing output to destination");
                    break;
                }
                case Step::Kind::Finish:
                    ended_ = true;
                    break;
            }
            // Counted after the handlers have returned, so when Play wakes, the test can already
            // check their effects.
            ++stepsPlayed_;
            changed_.notify_all();
        }
    }
    return outcome_;
}

FakeHttpTransfer::FakeHttpTransfer(std::shared_ptr<Halvoran::WaitClock> clock) : state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
    // Captures the State by shared pointer, so a client thread still inside the call keeps the
    // mutex and clock alive after the fake is gone.
    Engine::HttpTransfer::SetExchange([state = state_](const Engine::HttpRequestOptions& options,
                                                       const std::atomic<bool>& abort,
                                                       const Engine::HttpTransfer::BodySink& sink,
                                                       const Engine::HttpTransfer::Progress& progress) {
        auto exchange = std::make_shared<Exchange>(options, state->clock->Now());
        {
            std::lock_guard lock(state->mutex);
            state->started.push_back(exchange);
            ++state->running;
        }
        state->changed.notify_all();
        Engine::HttpOutcome outcome = exchange->Run(*state->clock, abort, sink, progress, state->closing);
        {
            std::lock_guard lock(state->mutex);
            --state->running;
        }
        state->changed.notify_all();
        return outcome;
    });
}

// Uninstalling comes first, so later requests go to the platform's stack. Open exchanges then see
// closing at their next look, and the wait lets their threads leave Run, for at most
// FailingTestBound.
FakeHttpTransfer::~FakeHttpTransfer() {
    Engine::HttpTransfer::SetExchange({});
    state_->closing.store(true);
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, FailingTestBound, [this] { return state_->running == 0; });
}

// Index 1 waits until two exchanges have begun. Ended ones stay in the list, so an index keeps
// naming the same exchange.
std::shared_ptr<FakeHttpTransfer::Exchange> FakeHttpTransfer::Started(std::size_t index) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, FailingTestBound, [&] { return state_->started.size() > index; });
    return state_->started.size() > index ? state_->started[index] : nullptr;
}

std::size_t FakeHttpTransfer::StartedCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->started.size();
}

}  // namespace TestSupport
