#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

namespace Halvoran {

// Resumes a routine on the next frame: `co_await NextFrame{};` (or `co_yield nullptr;`).
struct NextFrame {};

// Something a routine waits on: polled once per frame, the routine resumes on the first poll
// that answers false. A wait that is over when the routine reaches it does not suspend at all.
class IWaitObject {
public:
    virtual ~IWaitObject() = default;
    virtual bool KeepWaiting() = 0;
};

// Any object with KeepWaiting() can be awaited, not only IWaitObjects.
template <typename W>
concept WaitObject = requires(W& wait) {
    { wait.KeepWaiting() } -> std::convertible_to<bool>;
};

// Waits for the given seconds of scaled game time: no progress while the time scale is 0, and
// a changed time scale counts from the frame it applies to. Counting starts at the first poll.
class WaitForSeconds : public IWaitObject {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    bool KeepWaiting() override;

private:
    double seconds_;
    double elapsed_ = 0.0;
    std::int64_t lastFrame_ = 0;
    bool started_ = false;
};

// Waits for the given seconds of unscaled real time.
class WaitForSecondsRealtime : public IWaitObject {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    bool KeepWaiting() override;

private:
    double seconds_;
    double start_ = 0.0;
    bool started_ = false;
};

namespace Detail {
// Waits for as long as the predicate answers waitWhile; without a predicate it does not wait.
class PredicateWait : public IWaitObject {
public:
    PredicateWait(std::function<bool()> predicate, bool waitWhile)
        : predicate_(std::move(predicate)), waitWhile_(waitWhile) {}
    bool KeepWaiting() override { return predicate_ && predicate_() == waitWhile_; }

private:
    std::function<bool()> predicate_;
    bool waitWhile_;
};
}  // namespace Detail

// Waits until the predicate holds.
class WaitUntil : public Detail::PredicateWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : PredicateWait(std::move(predicate), false) {}
};

// Waits while the predicate holds.
class WaitWhile : public Detail::PredicateWait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : PredicateWait(std::move(predicate), true) {}
};

}  // namespace Halvoran
