/*
 * Gives code that talks to the state service a machine that does not move. Queries hand out a
 * default StatePtr, an empty stack and fixed values; requests to enter, switch or reload a state
 * return at once and leave their callbacks uncalled. Shutting down is the exception: its callback
 * runs before the call returns. The events are public members that the accessors also return, so a
 * test invokes the same object the code subscribed to.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/states/IStateService.h"

namespace TestSupport {

// A state machine at rest, for tests of the services that talk to Core::States: it has no
// state, every call does nothing and its events fire only when the test raises them. A fake
// overrides what its test looks at.
class FakeStateServiceBase : public virtual Halvoran::States::IStateService {
public:
    using StatePtr = Halvoran::States::StatePtr;
    using Behaviour = Halvoran::States::LoadingWindowBehaviour;

    // The same none_ serves both, so Active and CurrentState agree; the reference stays valid
    // while the fake lives.
    const StatePtr& Active() const override { return none_; }
    const StatePtr& CurrentState() const override { return none_; }
    const std::vector<StatePtr>& StateStack() const override { return stack_; }
    bool IsShuttingDown() const override { return false; }
    bool IsSwitchingState() const override { return false; }
    float Progress() const override { return 0; }
    Halvoran::Event<>& StartSucceeded() override { return startSucceeded; }
    Halvoran::Event<>& StartFailed() override { return startFailed; }
    Halvoran::Event<const StatePtr&, const StatePtr&>& ActiveStateWillChange() override { return activeStateWillChange; }
    Halvoran::Event<const StatePtr&, const StatePtr&>& ActiveStateChanged() override { return activeStateChanged; }
    Halvoran::Event<>& ScenesWereUpdated() override { return scenesWereUpdated; }
    Halvoran::Event<>& StateWasLoaded() override { return stateWasLoaded; }
    Halvoran::Event<float>& ProgressChangedTo() override { return progressChangedTo; }
    Halvoran::Event<>& OperationCompleted() override { return operationCompleted; }
    void Run() override {}
    // The callback is dropped, so code that waits for it to go on stays waiting unless a fake
    // overrides the call.
    void EnterState(const std::string&, StateCallback, Behaviour) override {}
    void SwitchState(const std::string&, StateCallback, Behaviour) override {}
    void EnterSubstate(const std::string&, StateCallback) override {}
    void UnloadSubstate(const std::string&) override {}
    void UnloadSubstate(const Halvoran::States::SubStatePtr&) override {}
    void ReloadCurrentState(Behaviour, StateCallback) override {}
    // Forwards to the other spelling, so a fake that overrides ShutDown catches both calls.
    void Shutdown(ShutDownCallback callback) override { ShutDown(std::move(callback)); }
    void ExitCurrentState() override {}
    void ExitState(const std::string&) override {}
    void ExitState(const StatePtr&) override {}
    // Stays false after StartUp, which raises neither StartSucceeded nor StartFailed.
    bool IsStarted() const override { return false; }
    void StartUp() override {}
    // Runs the callback synchronously, so a caller waiting for the shutdown can go on; an empty
    // one is skipped, as calling it would throw std::bad_function_call.
    void ShutDown(std::function<void()> callback) override {
        if (callback) callback();
    }
    void ProcessBackRequest() override {}

    Halvoran::Event<> startSucceeded;
    Halvoran::Event<> startFailed;
    Halvoran::Event<const StatePtr&, const StatePtr&> activeStateWillChange;
    Halvoran::Event<const StatePtr&, const StatePtr&> activeStateChanged;
    Halvoran::Event<> scenesWereUpdated;
    Halvoran::Event<> stateWasLoaded;
    Halvoran::Event<float> progressChangedTo;
    Halvoran::Event<> operationCompleted;

protected:
    // Null tells the caller that there is no such state; the callback is not run.
    std::shared_ptr<Halvoran::States::State> SwitchStateOfType(const Halvoran::Reflection::TypeInfo&, StateCallback,
                                                               Behaviour) override {
        return nullptr;
    }
    std::shared_ptr<Halvoran::States::State> EnterSubstateOfType(const Halvoran::Reflection::TypeInfo&,
                                                                 StateCallback) override {
        return nullptr;
    }
    void ExitStateOfType(const std::string&, const std::function<bool(const StatePtr&)>&) override {}

private:
    StatePtr none_;
    std::vector<StatePtr> stack_;
};

}  // namespace TestSupport
