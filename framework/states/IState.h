#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"

namespace Halvoran::States {

class IState;

// How a transition between two states would be configured; nothing in the system implements it.
class ITransitionDefinition {
public:
    virtual ~ITransitionDefinition() = default;
    virtual const std::string& Identifier() const = 0;
    virtual const std::string& OriginStateIdentifier() const = 0;
    virtual const std::string& TargetStateIdentifier() const = 0;
    virtual bool UnloadOriginState() const = 0;
    virtual bool ShowLoadingWindow() const = 0;
    virtual bool AutomaticallyHideLoadingWindow() const = 0;
    virtual bool ReleaseScenesBeforeLoadingNewState() const = 0;
};

using StatePtr = std::shared_ptr<IState>;

// Handlers of the state service's change events: (previous active state, current active state).
using StateSwitchAction = std::function<void(const StatePtr& previousActiveState, const StatePtr& currentActiveState)>;

class IState {
public:
    virtual ~IState() = default;

    virtual Event<>& Created() = 0;
    virtual Event<>& Destroyed() = 0;
    virtual Event<>& Loaded() = 0;
    virtual Event<>& Unloaded() = 0;
    // Each with the other state of the transition.
    virtual Event<const StatePtr&>& Entered() = 0;
    virtual Event<const StatePtr&>& Exited() = 0;
    virtual Event<const StatePtr&>& Activated() = 0;
    virtual Event<const StatePtr&>& Deactivated() = 0;

    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string value) = 0;
    virtual const std::string& Identifier() const = 0;
    virtual void SetIdentifier(std::string value) = 0;

    virtual std::shared_ptr<ITransitionDefinition> DefaultTransitionDefinitionAsOrigin() const = 0;
    virtual std::shared_ptr<ITransitionDefinition> DefaultTransitionDefinitionAsTarget() const = 0;
};

class ISubState;
using SubStatePtr = std::shared_ptr<ISubState>;

class ISubState : public virtual IState {
public:
    virtual Event<const SubStatePtr&>& WillLeave() = 0;
    virtual Event<const SubStatePtr&>& WillAbort() = 0;

    virtual void Leave() = 0;
    virtual void Abort() = 0;
    virtual void Aborted() = 0;
    // The expropriating state.
    virtual void WillTerminate(const StatePtr& state) = 0;
};

}  // namespace Halvoran::States
