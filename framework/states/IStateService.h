#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Event.h"
#include "framework/reflection/TypeOf.h"
#include "framework/services/CoreService.h"
#include "framework/states/IState.h"
#include "framework/states/State.h"
#include "framework/states/StatesConfigNode.h"

namespace Halvoran::States {

// The application state machine (Core::States): one base state with substates stacked above
// it. The facade starts it once every service is up, shuts it down before the services are
// deinitialized, and hands it the back key when no window takes it. Requests made while a
// switch runs are refused with a logged error, never queued. Main thread only.
class IStateService : public virtual ICoreService {
public:
    using StateCallback = std::function<void(const StatePtr& state)>;
    using ShutDownCallback = std::function<void()>;

    // The top of the stack, or the transition state while a switch runs.
    virtual const StatePtr& Active() const = 0;
    // The last base state (never a substate) that became current.
    virtual const StatePtr& CurrentState() const = 0;
    // The live stack: the base state first, substates above it.
    virtual const std::vector<StatePtr>& StateStack() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsSwitchingState() const = 0;
    // Of the running root operation, 0..1; 0 when none runs.
    virtual float Progress() const = 0;

    virtual Event<>& StartSucceeded() = 0;
    // Declared by the contract; never raised.
    virtual Event<>& StartFailed() = 0;
    // (previous active state, new active state)
    virtual Event<const StatePtr&, const StatePtr&>& ActiveStateWillChange() = 0;
    virtual Event<const StatePtr&, const StatePtr&>& ActiveStateChanged() = 0;
    virtual Event<>& ScenesWereUpdated() = 0;
    virtual Event<>& StateWasLoaded() = 0;
    virtual Event<float>& ProgressChangedTo() = 0;
    virtual Event<>& OperationCompleted() = 0;

    // Both start the machine and switch to the configured initial state.
    virtual void Run() = 0;
    virtual void StartUp() = 0;

    // A substate's key enters it (the callback runs when it leaves); anything else switches the
    // base state.
    virtual void EnterState(const std::string& stateIdentifier, StateCallback enterStateCallback = {},
                            LoadingWindowBehaviour loadingWindowBehaviour = LoadingWindowBehaviour::Default) = 0;
    // For a substate class: enters the substate configured for it; otherwise switches to the
    // base state configured for it. The instance at once; none when refused.
    template <typename T>
    std::shared_ptr<T> EnterState(StateCallback enterStateCallback = {},
                                  LoadingWindowBehaviour loadingWindowBehaviour = LoadingWindowBehaviour::Default) {
        if constexpr (std::is_base_of_v<SubState, T>) {
            return EnterSubstate<T>(std::move(enterStateCallback));
        } else {
            return SwitchState<T>(std::move(enterStateCallback), loadingWindowBehaviour);
        }
    }

    // The callback receives the new state at the end of the switch.
    virtual void SwitchState(const std::string& stateIdentifier, StateCallback callback = {},
                             LoadingWindowBehaviour loadingWindowBehaviour = LoadingWindowBehaviour::Default) = 0;
    // Switches to the base state configured for T; the instance at once, none when refused.
    template <typename T>
    std::shared_ptr<T> SwitchState(StateCallback callback = {},
                                   LoadingWindowBehaviour loadingWindowBehaviour = LoadingWindowBehaviour::Default) {
        return std::dynamic_pointer_cast<T>(
            SwitchStateOfType(Reflection::TypeOf<T>(), std::move(callback), loadingWindowBehaviour));
    }

    // The callback runs once, with the substate, when it leaves (not when it is aborted).
    virtual void EnterSubstate(const std::string& key, StateCallback leaveCallback = {}) = 0;
    template <typename T>
    std::shared_ptr<T> EnterSubstate(StateCallback leaveCallback = {}) {
        return std::dynamic_pointer_cast<T>(EnterSubstateOfType(Reflection::TypeOf<T>(), std::move(leaveCallback)));
    }

    virtual void UnloadSubstate(const std::string& key) = 0;
    virtual void UnloadSubstate(const SubStatePtr& substate) = 0;

    // Switches to the active base state again, its scenes released first.
    virtual void ReloadCurrentState(LoadingWindowBehaviour loadingWindowBehaviour = LoadingWindowBehaviour::Default,
                                    StateCallback callback = {}) = 0;
    // Forwards the back key to the active state.
    virtual void ProcessBackRequest() = 0;

    // Both shut the machine down; the callback runs when it is done.
    virtual void Shutdown(ShutDownCallback callback) = 0;
    virtual void ShutDown(ShutDownCallback callback) = 0;

    // Leave the top state; the named forms only when it is the one named.
    virtual void ExitCurrentState() = 0;
    virtual void ExitState(const std::string& identifier) = 0;
    virtual void ExitState(const StatePtr& state) = 0;
    template <typename T>
    void ExitState() {
        ExitStateOfType(std::string(Reflection::TypeOf<T>().FullName()),
                        [](const StatePtr& state) { return dynamic_cast<T*>(state.get()) != nullptr; });
    }

protected:
    // What the typed forms above reach: the class's full name stands for T.
    virtual std::shared_ptr<State> SwitchStateOfType(const Reflection::TypeInfo& type, StateCallback callback,
                                                     LoadingWindowBehaviour loadingWindowBehaviour) = 0;
    virtual std::shared_ptr<State> EnterSubstateOfType(const Reflection::TypeInfo& type, StateCallback leaveCallback) = 0;
    virtual void ExitStateOfType(const std::string& typeFullName, const std::function<bool(const StatePtr&)>& isOfType) = 0;
};

// Marks the framework's own state machine.
class DefaultStateModule : public virtual ICoreService {};

}  // namespace Halvoran::States
