#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/routines/WaitObjects.h"

namespace Halvoran {

class Routine;
class RoutineRunner;

namespace Detail {

class RoutineRunnerCore;

// What a suspended routine waits for before its next step.
enum class RoutineWait { NextFrame, Routine, Object };

enum class RoutineOutcome { None, Completed, Failed, Stopped };

// The shared frame behind every copy of a Routine handle: the coroutine, what it waits for,
// and who waits for it. Destroyed frames never run again; the state object outlives the frame
// for as long as a handle asks about it.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    using Handle = std::coroutine_handle<>;

    explicit RoutineState(Handle handle) : handle_(handle) {}
    ~RoutineState();
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    bool IsStarted() const { return started_; }
    bool IsDone() const { return outcome_ != RoutineOutcome::None; }
    RoutineOutcome Outcome() const { return outcome_; }

    // Starts on the runner and runs the first step at once.
    void Start(const std::shared_ptr<RoutineRunnerCore>& runner);
    // Ends the routine without running it further. From inside its own step the frame is
    // destroyed once that step has suspended.
    void Stop();
    // The per-frame poll of the runner: steps the routine when what it waits for is over.
    void Poll(std::int64_t frame);

    // Called by the awaiters while the coroutine suspends.
    void WaitNextFrame() { wait_ = RoutineWait::NextFrame; }
    void WaitFor(std::shared_ptr<RoutineState> awaited);
    void WaitOn(std::function<bool()> keepWaiting) {
        wait_ = RoutineWait::Object;
        keepWaiting_ = std::move(keepWaiting);
    }
    void SetError(std::exception_ptr error) { error_ = std::move(error); }

    // The routine this one waits for right now, if any.
    const RoutineState* Awaited() const { return wait_ == RoutineWait::Routine ? awaited_.get() : nullptr; }

    // The runner of the routine that awaits an unstarted one; that one starts there.
    std::shared_ptr<RoutineRunnerCore> Runner() const { return runner_.lock(); }

private:
    void Step();
    void Finish(RoutineOutcome outcome);
    void DestroyFrame();

    Handle handle_;
    std::weak_ptr<RoutineRunnerCore> runner_;
    RoutineOutcome outcome_ = RoutineOutcome::None;
    bool started_ = false;
    bool resuming_ = false;
    bool stopRequested_ = false;
    std::int64_t lastStepFrame_ = -1;
    std::exception_ptr error_;

    RoutineWait wait_ = RoutineWait::NextFrame;
    std::function<bool()> keepWaiting_;
    std::shared_ptr<RoutineState> awaited_;
    std::vector<std::weak_ptr<RoutineState>> waiters_;
};

}  // namespace Detail

// A frame-stepped routine: a C++20 coroutine that the frame loop advances one step per frame.
// Write one as a function returning Routine; each step runs until it awaits
//   - `NextFrame{}` (or `co_yield nullptr`): resume on the next frame;
//   - another Routine: resume as soon as it has ended (one that has not been started yet is
//     started first, on the same runner, and its first step runs at once);
//   - a wait object (IWaitObject, WaitForSeconds, WaitForSecondsRealtime, WaitUntil,
//     WaitWhile or any object with KeepWaiting()): polled once per frame.
// Calling the function only creates the routine; its first step runs inside the call that
// starts it (RoutineRunner::Start, IFrameHostService::StartRoutine). An exception that leaves a
// step is logged as an error and ends that routine.
//
// Routine is a handle: copies refer to the same routine, so a caller can keep one to stop the
// routine or to wait for it. An empty handle is "none". Main thread only.
class Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(std::nullptr_t) {}

    explicit operator bool() const { return state_ != nullptr; }
    bool IsStarted() const { return state_ && state_->IsStarted(); }
    // Started and not yet ended.
    bool IsRunning() const { return IsStarted() && !IsDone(); }
    // Ended: ran to its end, failed with an exception, or stopped.
    bool IsDone() const { return state_ && state_->IsDone(); }
    bool IsCompleted() const { return state_ && state_->Outcome() == Detail::RoutineOutcome::Completed; }
    bool IsFailed() const { return state_ && state_->Outcome() == Detail::RoutineOutcome::Failed; }
    bool IsStopped() const { return state_ && state_->Outcome() == Detail::RoutineOutcome::Stopped; }

    friend bool operator==(const Routine&, const Routine&) = default;
    bool operator==(std::nullptr_t) const { return state_ == nullptr; }

    std::size_t Hash() const { return std::hash<const void*>{}(state_.get()); }

private:
    friend class RoutineRunner;
    friend struct RoutineAwaiter;

    explicit Routine(std::shared_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}

    std::shared_ptr<Detail::RoutineState> state_;
};

// `co_await routine`: waits until the routine has ended.
struct RoutineAwaiter {
    Routine awaited;
    Detail::RoutineState* waiter;

    bool await_ready();
    void await_suspend(std::coroutine_handle<>) { waiter->WaitFor(awaited.state_); }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    Detail::RoutineState* waiter;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { waiter->WaitNextFrame(); }
    void await_resume() const noexcept {}
};

// `co_await wait`: the wait object is kept in the awaiter (moved in when it is a temporary,
// referred to when the routine holds it), which lives in the coroutine frame while it waits.
template <typename Holder>
struct WaitObjectAwaiter {
    Holder wait;
    Detail::RoutineState* waiter;

    decltype(auto) Object() {
        if constexpr (requires { *wait; }) return (*wait);
        else return (wait);
    }
    bool await_ready() { return !Object().KeepWaiting(); }
    void await_suspend(std::coroutine_handle<>) {
        waiter->WaitOn([this] { return static_cast<bool>(Object().KeepWaiting()); });
    }
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    Routine get_return_object() {
        auto created = std::make_shared<Detail::RoutineState>(std::coroutine_handle<promise_type>::from_promise(*this));
        state = created.get();
        return Routine(std::move(created));
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { Self()->SetError(std::current_exception()); }

    NextFrameAwaiter await_transform(NextFrame) { return {Self()}; }
    NextFrameAwaiter yield_value(std::nullptr_t) { return {Self()}; }
    NextFrameAwaiter yield_value(NextFrame) { return {Self()}; }

    RoutineAwaiter await_transform(Routine routine) { return {std::move(routine), Self()}; }

    template <typename W>
        requires WaitObject<std::remove_cvref_t<W>>
    auto await_transform(W&& wait) {
        if constexpr (std::is_lvalue_reference_v<W>)
            return WaitObjectAwaiter<std::remove_reference_t<W>*>{&wait, Self()};
        else
            return WaitObjectAwaiter<std::remove_cvref_t<W>>{std::forward<W>(wait), Self()};
    }
    template <typename W>
        requires WaitObject<W>
    WaitObjectAwaiter<std::shared_ptr<W>> await_transform(std::shared_ptr<W> wait) {
        return {std::move(wait), Self()};
    }

private:
    // The state owns the frame, not the other way round, and outlives it.
    Detail::RoutineState* Self() const { return state; }

    Detail::RoutineState* state = nullptr;
};

}  // namespace Halvoran

template <>
struct std::hash<Halvoran::Routine> {
    std::size_t operator()(const Halvoran::Routine& routine) const noexcept { return routine.Hash(); }
};
