#pragma once

namespace Halvoran::Worker {

// One unit of work for a Worker. A task overrides Execute, starts its work there and calls
// Success or Fail when the work is done, possibly frames later; the worker waits for it.
class Task {
public:
    enum class State { Idle = 0, Running = 1, Succeded = 2, Failed = 3, Aborted = 4 };

    virtual ~Task() = default;

    State CurrentState() const { return currentState_; }
    bool IsFinished() const { return currentState_ > State::Running; }

    virtual void Execute() { currentState_ = State::Running; }
    // The worker gives up a task that is no longer valid instead of running it.
    virtual void Abort() { currentState_ = State::Aborted; }
    virtual bool IsValidTask() const { return true; }
    // This task, queued right after the given one, makes both unnecessary (a hide after a show
    // of the same window).
    virtual bool WouldCancel(const Task& task) const = 0;
    virtual bool IsTheSameAs(const Task& task) const = 0;

protected:
    void Fail() { currentState_ = State::Failed; }
    void Success() { currentState_ = State::Succeded; }
    void SetCurrentState(State state) { currentState_ = state; }

private:
    State currentState_ = State::Idle;
};

}  // namespace Halvoran::Worker
