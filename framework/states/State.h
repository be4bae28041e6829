#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/routines/Routine.h"
#include "framework/states/IState.h"

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Halvoran::States {

class StateService;

// Base of every application state. The state service creates it from its configured class
// name and drives it through fixed notification sequences (the Notify... members): in each the
// past-tense operation runs before its partner and the event comes last.
class State : public virtual IState, public std::enable_shared_from_this<State> {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() override = default;

    Event<>& Created() override { return created_; }
    Event<>& Destroyed() override { return destroyed_; }
    Event<>& Loaded() override { return loaded_; }
    Event<>& Unloaded() override { return unloaded_; }
    Event<const StatePtr&>& Entered() override { return entered_; }
    Event<const StatePtr&>& Exited() override { return exited_; }
    Event<const StatePtr&>& Activated() override { return activated_; }
    Event<const StatePtr&>& Deactivated() override { return deactivated_; }

    const std::string& Key() const override { return identifier_; }
    void SetKey(std::string value) override { identifier_ = std::move(value); }
    const std::string& Identifier() const override { return identifier_; }
    void SetIdentifier(std::string value) override { identifier_ = std::move(value); }

    std::shared_ptr<ITransitionDefinition> DefaultTransitionDefinitionAsOrigin() const override { return nullptr; }
    std::shared_ptr<ITransitionDefinition> DefaultTransitionDefinitionAsTarget() const override { return nullptr; }

    bool HasResourcesLoaded() const { return hasResourcesLoaded_; }

    virtual void OnCreated();
    virtual void OnDestroyed();
    // A frame-stepped routine; the base one ends at once.
    virtual Routine ProcessLoad();
    virtual void OnLoaded();
    virtual Routine ProcessUnload(std::shared_ptr<State> loadedState);
    virtual void OnUnloaded();
    virtual void OnEnter(std::shared_ptr<State> previousState);
    virtual void OnEntered(std::shared_ptr<State> previousState);
    virtual void OnExit(std::shared_ptr<State> nextState);
    virtual void OnExited(std::shared_ptr<State> nextState);
    virtual void BecameActive(std::shared_ptr<State> previousActiveState);
    virtual void OnActivated(std::shared_ptr<State> previousActiveState);
    virtual void BecameInactive(std::shared_ptr<State> currentActiveState);
    virtual void OnDeactivated(std::shared_ptr<State> currentActiveState);
    // Hides the window system's focused window, when a window service is installed.
    virtual void ProcessBackRequest();
    // States are made by type name without arguments: the state service that makes one hands it
    // the window service here, and code that makes a state by hand does the same.
    void SetUIService(std::function<std::shared_ptr<UI::IUIService>()> uiService) { uiService_ = std::move(uiService); }

    // The notification sequences the state service runs.
    void NotifyCreated();
    void NotifyDestroyed();
    void NotifyLoaded();
    void NotifyUnloaded();
    void NotifyEntered(const std::shared_ptr<State>& previous);
    void NotifyExited(const std::shared_ptr<State>& next);
    void NotifyActivated(const std::shared_ptr<State>& previous);
    void NotifyDeactivated(const std::shared_ptr<State>& current);

private:
    Event<> created_;
    Event<> destroyed_;
    Event<> loaded_;
    Event<> unloaded_;
    Event<const StatePtr&> entered_;
    Event<const StatePtr&> exited_;
    Event<const StatePtr&> activated_;
    Event<const StatePtr&> deactivated_;
    std::string identifier_;
    bool hasResourcesLoaded_ = false;
    std::function<std::shared_ptr<UI::IUIService>()> uiService_;
};

// A state stacked above the base state: it leaves by itself or is aborted by a base switch.
class SubState : public State, public virtual ISubState {
public:
    Event<const SubStatePtr&>& WillLeave() override { return willLeave_; }
    Event<const SubStatePtr&>& WillAbort() override { return willAbort_; }

    // Raises WillLeave, then asks the service that entered it to finalize it.
    void Leave() override;
    // Raises WillAbort, then Aborted.
    void Abort() override;
    void Aborted() override {}
    void WillTerminate(const StatePtr&) override {}

    // A substate that must stay the top of the stack (the activity overlay) answers true:
    // states entered meanwhile go below it and do not become active.
    virtual bool StaysOnTopOfStack() const { return false; }

    void SetStateService(const std::shared_ptr<StateService>& service) { stateService_ = service; }

private:
    std::weak_ptr<StateService> stateService_;
    Event<const SubStatePtr&> willLeave_;
    Event<const SubStatePtr&> willAbort_;
};

// The state of the machine while it starts and after it shut down; ignores the back key.
class CoreInitState : public State {
public:
    static constexpr const char* StateIdentifier = "CoreInit";
    CoreInitState() { SetIdentifier(StateIdentifier); }
    void ProcessBackRequest() override {}
};

// The state the machine rests in when no initial state is configured.
class CoreIdleState : public State {
public:
    static constexpr const char* StateIdentifier = "CoreIdle";
    CoreIdleState() { SetIdentifier(StateIdentifier); }
};

// Active while a switch runs; ignores the back key.
class CoreTransitionState : public State {
public:
    static constexpr const char* StateIdentifier = "CoreTransition";
    CoreTransitionState() { SetIdentifier(StateIdentifier); }
    void ProcessBackRequest() override {}
};

}  // namespace Halvoran::States
