/*
 * Supplies the default hooks of a state, which mostly log, and the Notify sequences that run those
 * hooks before raising the matching event. Substates add two ways out: Leave goes through the
 * state service, while Abort only raises its event and runs a hook.
 */
#include "framework/states/State.h"

#include "framework/logging/Log.h"
#include "framework/states/StateService.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::States {

namespace {

// The co_return makes this a coroutine, so the default load and unload steps can return a real
// Routine that has no work.
Routine EndAtOnce() { co_return; }

}  // namespace

void State::OnCreated() { Log::InfoFormat("State '{0}' created.", Identifier()); }
void State::OnDestroyed() { Log::InfoFormat("State '{0}' destroyed.", Identifier()); }
Routine State::ProcessLoad() { return EndAtOnce(); }

void State::OnLoaded() {
    Log::InfoFormat("State '{0}' loaded.", Identifier());
    // An override that skips the base OnLoaded leaves HasResourcesLoaded false.
    hasResourcesLoaded_ = true;
}

Routine State::ProcessUnload(std::shared_ptr<State>) { return EndAtOnce(); }

void State::OnUnloaded() {
    Log::InfoFormat("State '{0}' unloaded.", Identifier());
    hasResourcesLoaded_ = false;
}

void State::OnEnter(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' entered.", Identifier()); }
void State::OnEntered(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' entered.", Identifier()); }
void State::OnExit(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' exited.", Identifier()); }
void State::OnExited(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' exited.", Identifier()); }
void State::BecameActive(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' became active.", Identifier()); }
void State::OnActivated(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' activated.", Identifier()); }
void State::BecameInactive(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' became inactive.", Identifier()); }
void State::OnDeactivated(std::shared_ptr<State>) { Log::InfoFormat("State '{0}' deactivated.", Identifier()); }

void State::ProcessBackRequest() {
    // The provider is asked on each request, so the window service may appear or vanish between
    // calls. Testing it first matters because calling an empty std::function throws.
    if (auto ui = uiService_ ? uiService_() : nullptr) ui->HideCurrentFocusedWindow();
}

void State::NotifyCreated() {
    OnCreated();
    created_.Invoke();
}

void State::NotifyDestroyed() {
    OnDestroyed();
    destroyed_.Invoke();
}

void State::NotifyLoaded() {
    OnLoaded();
    loaded_.Invoke();
}

void State::NotifyUnloaded() {
    OnUnloaded();
    unloaded_.Invoke();
}

// Handlers receive a reference to a StatePtr converted for this call; one that keeps the state
// must copy the pointer.
void State::NotifyEntered(const std::shared_ptr<State>& previous) {
    OnEntered(previous);
    OnEnter(previous);
    entered_.Invoke(previous);
}

void State::NotifyExited(const std::shared_ptr<State>& next) {
    OnExited(next);
    OnExit(next);
    exited_.Invoke(next);
}

void State::NotifyActivated(const std::shared_ptr<State>& previous) {
    OnActivated(previous);
    BecameActive(previous);
    activated_.Invoke(previous);
}

void State::NotifyDeactivated(const std::shared_ptr<State>& current) {
    OnDeactivated(current);
    BecameInactive(current);
    deactivated_.Invoke(current);
}

void SubState::Leave() {
    // The state must be owned by a shared_ptr, or shared_from_this throws. The local pointer also
    // keeps the substate alive if a handler drops the last other reference.
    auto self = std::dynamic_pointer_cast<ISubState>(shared_from_this());
    willLeave_.Invoke(self);
    // The lock succeeds only while a service is set and still alive. Otherwise the substate is not
    // finalized, although WillLeave has already been raised.
    if (auto service = stateService_.lock()) {
        service->FinalizeSubstate(std::static_pointer_cast<SubState>(shared_from_this()));
    } else {
        Log::Error("This substate was not initialised yet, but Leave was called!");
    }
}

void SubState::Abort() {
    willAbort_.Invoke(std::dynamic_pointer_cast<ISubState>(shared_from_this()));
    Aborted();
}

}  // namespace Halvoran::States
