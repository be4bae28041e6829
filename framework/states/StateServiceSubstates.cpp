/*
 * Runs the life of substates: entering, leaving, aborting, preloading and unloading them. An entry
 * checks its request, then a routine shows the loading window if configured, loads scenes and
 * resources once, and switches the active state. Leaving and aborting take substates off
 * stateStack_, while loadedStates_ keeps instances for reuse until they are unloaded. A substate's
 * scenes are locked when its resources are about to load and released when it is unloaded, so
 * HasResourcesLoaded guards both sides.
 */
#include "framework/states/StateService.h"

#include <algorithm>

#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/framehost/WaitForWindow.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::States {

namespace {

// Used only in the error text of UnloadSubstate; it repeats the name under which
// RegisterStateTypes registers the class.
constexpr const char* SubStateTypeFullName = "Halvoran.States.SubState";

bool ListsSubstate(const StateData& data, const std::string& key) {
    return std::any_of(data.substatesConfig.begin(), data.substatesConfig.end(),
                       [&](const Internal::PreloadedSubstateInfo& info) { return info.key == key; });
}

}  // namespace

// The entry is refused, not queued, while a switch is running. A key without a substate instance
// or without configuration data ends the call with no entry started, and leaveCallback is then
// never called.
void StateService::EnterSubstate(const std::string& key, StateCallback leaveCallback) {
    if (isSwitchingState_) {
        Log::Error("Can't enter substate, because is currently in state switching progress");
        return;
    }
    auto substate = std::dynamic_pointer_cast<SubState>(GetStateInstance(key, true));
    if (!substate) return;
    auto data = GetSubstateData(key);
    if (!data) return;
    StartSubstateEntry(substate, *data, std::move(leaveCallback));
}

// Finds the key by the type's full name and then follows the same path as EnterSubstate. The
// returned substate may still be loading, and null means that no entry was started.
std::shared_ptr<State> StateService::EnterSubstateOfType(const Reflection::TypeInfo& type,
                                                         StateCallback leaveCallback) {
    if (isSwitchingState_) {
        Log::Error("Can't enter substate, because is currently in state switching progress");
        return nullptr;
    }
    const std::string key = GetStateKeyForType(std::string(type.FullName()), true);
    if (key.empty()) return nullptr;
    auto substate = std::dynamic_pointer_cast<SubState>(GetStateInstance(key, true));
    if (!substate) return nullptr;
    auto data = GetSubstateData(key);
    if (!data) return nullptr;
    StartSubstateEntry(substate, *data, std::move(leaveCallback));
    return substate;
}

void StateService::StartSubstateEntry(const std::shared_ptr<SubState>& substate, const SubStateData& data,
                                      StateCallback leaveCallback) {
    substate->SetStateService(SelfHandle());
    if (leaveCallback) {
        // One-shot: removed when the substate leaves, and also when it is aborted, so that a
        // callback of an aborted entry never fires at a later leave.
        struct Subscriptions {
            ScopedSubscription leave;
            ScopedSubscription abort;
        };
        // Each handler has to remove both subscriptions, and the abort one doesn't exist yet when
        // the leave handler is made. The shared holder lets the first handler reach what is
        // assigned later.
        auto subscriptions = std::make_shared<Subscriptions>();
        auto removeBoth = [subscriptions] {
            subscriptions->leave.Reset();
            subscriptions->abort.Reset();
        };
        subscriptions->leave =
            substate->WillLeave().Subscribe([removeBoth, callback = std::move(leaveCallback)](const SubStatePtr& leaving) {
                removeBoth();
                callback(std::dynamic_pointer_cast<IState>(leaving));
            });
        subscriptions->abort = substate->WillAbort().Subscribe([removeBoth](const SubStatePtr&) { removeBoth(); });
    }
    StartRoutine(ProcessSubstateEnter(substate, data));
}

// The state and its data are taken by value because the routine can suspend and outlive the locals
// of the method that started it.
Routine StateService::ProcessSubstateEnter(std::shared_ptr<SubState> state, SubStateData data) {
    isSwitchingState_ = true;
    // Only a weak reference is kept across the loading, so this routine doesn't keep the window
    // alive; if it is gone by the end, there is nothing to hide.
    std::weak_ptr<UI::ILoadingWindow> loadingWindow;
    bool windowShown = false;
    if (data.showLoadingWindow) {
        if (auto window = FindLoadingWindow()) {
            loadingWindow = window;
            windowShown = true;
            Engine::WaitForWindowShow waitForShow(std::static_pointer_cast<UI::IWindow>(window));
            window.reset();
            co_await waitForShow;
        }
    }
    // A substate that was preloaded or entered before skips this block. Its scenes are therefore
    // not locked a second time, which matters because unloading releases them once.
    if (!state->HasResourcesLoaded()) {
        {
            // The -1 keeps the active scene: entering a substate adds its scenes without making
            // one of them active.
            Routine step = LoadNewScenes(data.scenes, -1);
            co_await step;
        }
        {
            Routine step = ProcessStateLoad(state);
            co_await step;
        }
    }
    if (windowShown) {
        if (auto window = loadingWindow.lock()) window->Hide();
    }
    SwitchActiveState(active_, state, true, true);
}

void StateService::FinalizeSubstate(const std::shared_ptr<SubState>& substate) {
    if (stateStack_.empty() || !substate) return;
    auto found = std::find(stateStack_.begin(), stateStack_.end(), std::static_pointer_cast<IState>(substate));
    if (found == stateStack_.end()) {
        // Left twice, or never entered: nothing of the stack belongs to it any more.
        Log::Warning("State that is called to leave is not top substate! Make sure it is intended");
        return;
    }
    // Leaving from the middle is allowed, with a warning. With the stack [Base, X, Y], X leaving
    // gives [Base, Y], and Y becomes the next state.
    if (found != stateStack_.end() - 1) {
        Log::Warning("State that is called to leave is not top substate! Make sure it is intended");
    }
    // Erased before the substate is notified, so a second call for it from that notification finds
    // nothing and returns. The next state has to be read after this line, or the leaving substate
    // could be picked as its own successor.
    stateStack_.erase(found);
    StatePtr next = stateStack_.empty() ? nullptr : stateStack_.back();
    substate->NotifyExited(std::dynamic_pointer_cast<State>(next));
    SwitchActiveState(substate, next, true, false);
}

// Works from the top down to the first state that is no substate. With [Base, X, Y], Y exits
// towards X, then X towards Base, and active_ ends as Base. The stack is read anew in each pass,
// so handlers that change it are taken into account.
void StateService::AbortSubStates() {
    while (!stateStack_.empty()) {
        auto substate = std::dynamic_pointer_cast<SubState>(stateStack_.back());
        if (!substate) break;
        stateStack_.pop_back();
        Log::InfoFormat("Will abort substate '{0}'", substate->Identifier());
        // Raised before Aborted so that the one-shot subscriptions of StartSubstateEntry are
        // removed and the leave callback doesn't fire.
        substate->WillAbort().Invoke(std::dynamic_pointer_cast<ISubState>(substate));
        substate->Aborted();
        StatePtr next = stateStack_.empty() ? nullptr : stateStack_.back();
        substate->NotifyExited(std::dynamic_pointer_cast<State>(next));
        active_ = next;
    }
    // One remaining state is the expected base state; more than one means that a state other than
    // a substate lies above another.
    if (stateStack_.size() > 1) {
        Log::Error("All substates has been aborted, but there is unexpected amount of states left in the stack");
    }
}

Routine StateService::UnloadSubstates(std::shared_ptr<State> newState, StateData newStateData) {
    // Gathered first because the unloading below suspends, and loadedStates_ may change during
    // that time.
    std::vector<std::pair<std::string, std::shared_ptr<SubState>>> toUnload;
    for (const auto& [lookupKey, state] : loadedStates_) {
        auto substate = std::dynamic_pointer_cast<SubState>(state);
        if (!substate) continue;
        auto data = GetSubstateData(substate->Identifier(), false);
        // Substates preloaded at the start stay for the whole run of state switches, and those the
        // new state lists are kept to avoid loading them again.
        if (data && data->preloadOnApplicationStart) continue;
        if (ListsSubstate(newStateData, substate->Identifier())) continue;
        toUnload.emplace_back(lookupKey, substate);
    }
    for (const auto& [lookupKey, substate] : toUnload) {
        Log::InfoFormat("Unloading substate '{0}'", substate->Identifier());
        auto data = GetSubstateData(substate->Identifier(), false);
        // Only a substate that loaded has its scenes locked.
        if (data && substate->HasResourcesLoaded()) ReleaseScenes(data->scenes);
        if (auto unload = substate->ProcessUnload(newState)) co_await unload;
    }
    for (const auto& [lookupKey, substate] : toUnload) {
        auto found = loadedStates_.find(lookupKey);
        // The key may have received another instance while the unloads were awaited; only the
        // instance unloaded here is removed.
        if (found != loadedStates_.end() && found->second == substate) loadedStates_.erase(found);
    }
}

// Picks substates marked for the application start when `init` is set, plus those the new state
// lists. A key configured twice is taken once, with its first entry.
Routine StateService::ProcessSubstatesPreload(StateData newStateData, bool init) {
    std::vector<SubStateData> collected;
    for (const auto& data : ConfigNode().subStates) {
        const bool wanted = (init && data.preloadOnApplicationStart) || ListsSubstate(newStateData, data.key);
        const bool taken = std::any_of(collected.begin(), collected.end(),
                                       [&](const SubStateData& other) { return other.key == data.key; });
        if (wanted && !taken) collected.push_back(data);
    }
    std::vector<std::shared_ptr<SubState>> instances;
    // The scenes of all picked substates are locked before the first load. The first LoadNewScenes
    // below can thus load them together, and it needs no list of its own.
    for (const auto& data : collected) {
        auto instance = std::dynamic_pointer_cast<SubState>(GetStateInstance(data.key, true));
        if (instance && !instance->HasResourcesLoaded()) LockScenes(data.scenes);
        instances.push_back(instance);
    }

    auto operation = operationsProgressTracker_->RegisterOperation();
    for (std::size_t i = 0; i < instances.size(); ++i) {
        // Four instances get 0.25 each. Missing or already loaded ones stay in the count and add
        // their share directly in the else branch, so the sum still reaches 1.
        const float magnitude = 1.0f / static_cast<float>(instances.size());
        const auto& instance = instances[i];
        if (instance && !instance->HasResourcesLoaded()) {
            operationsProgressTracker_->SetNextSuboperationMagnitude(magnitude);
            {
                Routine step = LoadNewScenes(std::nullopt, -1);
                co_await step;
            }
            {
                Routine step = ProcessStateLoad(instance);
                co_await step;
            }
        } else {
            AddProgress(operation, magnitude);
        }
    }
    operationsProgressTracker_->UnregisterOperation(operation);
}

void StateService::UnloadSubstate(const std::string& key) {
    auto state = FindLoadedState(GetLookupKey(key, true));
    if (!state) return;
    UnloadSubstate(std::dynamic_pointer_cast<ISubState>(state));
}

// A null pointer or another ISubState implementation is reported and ignored. The scenes are
// released here, but they are unloaded only by the UpdateScenes at the end of the started routine.
void StateService::UnloadSubstate(const SubStatePtr& substate) {
    auto state = std::dynamic_pointer_cast<SubState>(substate);
    if (!state) {
        Log::ErrorFormat("Invalid substate type. Substate has to be of type '{0}'", SubStateTypeFullName);
        return;
    }
    Log::InfoFormat("Unloading substate '{0}'", state->Identifier());
    auto data = GetSubstateData(state->Identifier(), false);
    if (data && state->HasResourcesLoaded()) ReleaseScenes(data->scenes);
    auto found = loadedStates_.find(GetLookupKey(state->Identifier(), true));
    // Removed before the unload routine starts, so a lookup during the unload doesn't return an
    // instance that is going away. The routine's own shared pointer keeps it alive until then.
    if (found != loadedStates_.end() && found->second == state) loadedStates_.erase(found);
    StartRoutine(UnloadSingleSubstate(state));
}

// The substate's own unload is awaited before this routine updates the scenes, so its clean-up
// comes ahead of their removal here.
Routine StateService::UnloadSingleSubstate(std::shared_ptr<SubState> substate) {
    if (auto unload = substate->ProcessUnload(nullptr)) co_await unload;
    {
        Routine step = UpdateScenes(false, std::nullopt);
        co_await step;
    }
}
}  // namespace Halvoran::States
