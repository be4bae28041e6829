#pragma once

#include "base/async/Task.h"

namespace Halvoran::Worker {

// One unit of work for a Worker. An item overrides Execute, starts its work there and calls
// Success or Fail when the work is done, possibly frames later; the worker waits for its
// completion.
class WorkItem {
public:
    enum class State { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

    virtual ~WorkItem() = default;

    State CurrentState() const { return currentState_; }
    bool IsFinished() const { return currentState_ > State::Running; }
    // Completes with the state the item ended in (succeeded, failed or aborted). An item run
    // again after it ended has a new completion.
    const Task<State>& Completion() const { return completion_.GetTask(); }

    virtual void Execute() { SetCurrentState(State::Running); }
    // The worker gives up an item that is no longer valid instead of running it.
    virtual void Abort() { SetCurrentState(State::Aborted); }
    virtual bool IsValidTask() const { return true; }
    // This item, queued right after the given one, makes both unnecessary (a hide after a show
    // of the same window).
    virtual bool WouldCancel(const WorkItem& item) const = 0;
    virtual bool IsTheSameAs(const WorkItem& item) const = 0;

protected:
    void Fail() { SetCurrentState(State::Failed); }
    void Success() { SetCurrentState(State::Succeded); }
    void SetCurrentState(State state) {
        currentState_ = state;
        if (!IsFinished()) {
            if (completion_.IsCompleted()) completion_ = {};
        } else if (!completion_.IsCompleted()) {
            completion_.TrySetResult(state);
        }
    }

private:
    State currentState_ = State::Idle;
    TaskCompletionSource<State> completion_;
};

}  // namespace Halvoran::Worker
