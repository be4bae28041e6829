/*
 * Moves the application between base states with a coroutine that leaves the old state, exchanges
 * scenes, loads the new state and then makes it active. A switch request checks the switching
 * flag, turns a key or type into a state instance and hands ProcessStateSwitch to the runner.
 * While that runs, the transition state stands in as the active one and further switch requests
 * are refused. SwitchActiveState ends the sequence by updating the stack, clearing the flag and
 * telling listeners. Start-up and shut-down use the same path, leaving or entering an init state.
 */
#include "framework/states/StateService.h"

#include <algorithm>

#include "base/ExceptionTypes.h"
#include "framework/framehost/WaitForSceneLoad.h"
#include "framework/framehost/WaitForSceneUnload.h"
#include "framework/framehost/WaitForWindow.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran::States {

namespace {

constexpr const char* StateTypeFullName = "Halvoran.States.State";

// Accepts null and gives an empty string, because the first or last state of a change can be
// missing when it is logged.
std::string IdentifierOf(const StatePtr& state) { return state ? state->Identifier() : std::string(); }

}  // namespace

// GetStateData accepts these keys without a config entry. The list is built on the first call and
// shared afterwards.
const std::vector<std::string>& StatesConfigNode::CoreInternalStateKeys() {
    static const std::vector<std::string> keys{CoreInitState::StateIdentifier, CoreIdleState::StateIdentifier,
                                               CoreTransitionState::StateIdentifier};
    return keys;
}

StateService::StateService(Environment environment)
    : environment_(std::move(environment)), transitionState_(std::make_shared<CoreTransitionState>()) {
    // Progress() dereferences the tracker without a check, so one has to exist even before
    // OnInitialize runs. Its two callbacks capture this and pass the tracker's reports on to the
    // service's own events.
    operationsProgressTracker_ = std::make_unique<OperationsProgressTracker>(
        [this](float value) { progressChangedTo_.Invoke(value); }, [this] { operationCompleted_.Invoke(); });
}

// Suspended routines hold this and go on using its members when resumed, so they are stopped while
// those members still exist.
StateService::~StateService() { runner_.StopAll(); }

float StateService::Progress() const { return operationsProgressTracker_->Progress(); }

void StateService::OnInitialize(InitializeCallback callback) {
    // Dropping the cached node first makes ConfigNode ask the environment again, so a repeated
    // initialization picks up a new configuration. The tracker is replaced as well, which discards
    // operations registered with the old one.
    config_.reset();
    ConfigNode();
    operationsProgressTracker_ = std::make_unique<OperationsProgressTracker>(
        [this](float value) { progressChangedTo_.Invoke(value); }, [this] { operationCompleted_.Invoke(); });
    if (callback) callback(true);
}

void StateService::OnDeinitialize(DeinitializeCallback callback) {
    // A copy: a handler of Destroyed may ask the service for its states.
    auto states = loadedStates_;
    for (auto& [key, state] : states) state->NotifyDestroyed();
    if (callback) callback();
}

// Loads the node on first use and keeps it. If the environment has none, a default node is cached
// instead, so callers never handle null. Don't keep the returned reference across an
// initialization, which drops the cached node.
StatesConfigNode& StateService::ConfigNode() {
    if (!config_) {
        config_ = environment_.config();
        if (!config_) config_ = std::make_shared<StatesConfigNode>();
    }
    return *config_;
}

::Engine::Scene& StateService::FrameworkScene() {
    return environment_.frameworkScene();
}

// Null when there is no UI service yet or it has no loading window; callers then go on without
// one.
std::shared_ptr<UI::ILoadingWindow> StateService::FindLoadingWindow() {
    auto ui = environment_.uiService();
    return ui ? ui->GetWindow<UI::ILoadingWindow>() : nullptr;
}

std::shared_ptr<StateService> StateService::SelfHandle() {
    if (auto self = weak_from_this().lock()) return self;
    return lifetime_.Handle(this).lock();
}

void StateService::StartRoutine(Routine routine) { runner_.Start(std::move(routine)); }

// SetProgress takes the new total, not a step: adding 0.3 to an operation at 0.2 sets 0.5.
void StateService::AddProgress(const std::shared_ptr<CumulativeProgress>& progress, float amount) {
    progress->SetProgress(progress->Progress() + amount);
}

// Base states and substates share one instance map, and the prefix keeps equal keys apart: "menu"
// is stored as "menu" for a state and as "sub_menu" for a substate.
std::string StateService::GetLookupKey(const std::string& key, bool isSubstate) {
    return isSubstate ? "sub_" + key : key;
}

std::shared_ptr<State> StateService::FindLoadedState(const std::string& lookupKey) const {
    auto found = loadedStates_.find(lookupKey);
    return found == loadedStates_.end() ? nullptr : found->second;
}

// ---- configuration lookups ----

std::optional<StateData> StateService::GetStateData(const std::string& key) {
    // Internal states have no config entry, so they get a default StateData and no error is
    // logged. The result is a copy in either case, which lets a routine keep it over many frames.
    const auto& internalKeys = StatesConfigNode::CoreInternalStateKeys();
    if (std::find(internalKeys.begin(), internalKeys.end(), key) != internalKeys.end()) return StateData{};
    for (const auto& data : ConfigNode().states) {
        if (data.identifier == key) return data;
    }
    Log::ErrorFormat("Can't find state with key in StateConfig ('{0}')", key);
    return std::nullopt;
}

// Pass false for logMissing to test whether a key is a substate without logging an error.
std::optional<SubStateData> StateService::GetSubstateData(const std::string& key, bool logMissing) {
    for (const auto& data : ConfigNode().subStates) {
        if (data.key == key) return data;
    }
    if (logMissing) Log::ErrorFormat("Can't find substate with key in StateConfig ('{0}')", key);
    return std::nullopt;
}

// Compares full type names and returns the first match, so if two entries share a type the earlier
// one in the config wins. An empty string means not found.
std::string StateService::GetStateKeyForType(const std::string& typeFullName, bool isSubstate) {
    if (isSubstate) {
        for (const auto& data : ConfigNode().subStates) {
            if (data.type == typeFullName) return data.key;
        }
    } else {
        for (const auto& data : ConfigNode().states) {
            if (data.type == typeFullName) return data.identifier;
        }
    }
    Log::ErrorFormat("Can't find state key corresponding type ('{0}')", typeFullName);
    return {};
}

// Returns the instance already stored for the key, or creates one from the type name in the config
// and stores it. Every failure is logged and gives null, and nothing is stored then.
std::shared_ptr<State> StateService::GetStateInstance(const std::string& key, bool isSubstate) {
    if (key.empty()) {
        Log::Error("Requested state instance, but the state key can't be empty!");
        return nullptr;
    }
    const std::string lookupKey = GetLookupKey(key, isSubstate);
    if (auto loaded = FindLoadedState(lookupKey)) return loaded;

    std::string typeName;
    if (isSubstate) {
        auto data = GetSubstateData(key);
        if (!data) return nullptr;
        typeName = data->type;
    } else {
        auto data = GetStateData(key);
        if (!data) return nullptr;
        typeName = data->type;
    }

    std::shared_ptr<State> state;
    // Only a type that isn't a State is turned into a null result here; other exceptions pass
    // through to the caller.
    try {
        state = Utility::ReflectionUtility::CreateInstance<State>(typeName);
    } catch (const InvalidCastException&) {
        Log::ErrorFormat("Can't create state instance of type: '{0}'! The type can't be casted to State!", typeName);
        return nullptr;
    }
    if (!state) {
        Log::ErrorFormat("Can't create state instance of type: '{0}'", typeName);
        return nullptr;
    }
    // The identifier and the UI service getter are set before NotifyCreated, so code reacting to
    // creation can already use them. The getter is handed over rather than its result because the
    // window service may start later.
    state->SetIdentifier(key);
    state->SetUIService(environment_.uiService);
    state->NotifyCreated();
    // Stored only after NotifyCreated has returned: a lookup made from inside that notification
    // doesn't find this instance yet.
    loadedStates_[lookupKey] = state;
    return state;
}

// ---- start-up, switches, shut-down ----

void StateService::StartUp() {
    if (isStarted_) {
        Log::Warning("States Service already started. Redundant StartUp call.");
        return;
    }
    if (isShuttingDown_) {
        Log::Warning("State machine cannot be started up while process of shutting it down is in progress.");
        return;
    }
    ::Engine::SceneManager::SetActiveScene(FrameworkScene());
    const std::string initialState = ConfigNode().initialState;
    const std::string scenePath = ::Engine::SceneManager::GetScenePathByBuildIndex(0);
    Log::InfoFormat("Starting Core state machine. Current scene: '{0}'", scenePath);

    std::shared_ptr<State> idleState;
    // With no initial state, the idle state is put in place directly and no switch runs. The
    // semaphores of the scene records that already exist are therefore raised here.
    if (initialState.empty()) {
        Log::Warning("Could not resolve state identifier for startup. The initial state key is not set in the config.");
        idleState = std::make_shared<CoreIdleState>();
        active_ = currentState_ = idleState;
        stateStack_.push_back(idleState);
        for (auto& [name, record] : requiredScenes_) record->semaphore.Raise();
    } else {
        Log::InfoFormat("Initializing state machine with state ('{1}') for scene '{0}'.", scenePath, initialState);
        // The switch needs something to leave: ProcessStateSwitch expects the active state on top
        // of the stack. The init state fills that role, and its type later marks the switch as
        // coming from start-up.
        auto initState = std::make_shared<CoreInitState>();
        active_ = currentState_ = initState;
        stateStack_.push_back(initState);
        SwitchState(initialState);
    }
    isStarted_ = true;
    startSucceeded_.Invoke();
    // No switch ran on this path, so the change event is raised by hand. A new init state is
    // passed as the previous one, which spares handlers a null. On the other path
    // SwitchActiveState raises the event.
    if (idleState) {
        activeStateChanged_.Invoke(std::make_shared<CoreInitState>(), idleState);
    }
}

// The key is tried as a substate first, so one found in both lists enters the substate. The window
// behaviour applies to base states only, and for a substate the callback is passed as its leave
// callback.
void StateService::EnterState(const std::string& stateIdentifier, StateCallback callback,
                              LoadingWindowBehaviour behaviour) {
    if (GetSubstateData(stateIdentifier)) {
        EnterSubstate(stateIdentifier, std::move(callback));
    } else {
        SwitchState(stateIdentifier, std::move(callback), behaviour);
    }
}

// A request that is refused or names an unknown state returns without calling the callback, which
// runs only at the end of a completed switch.
void StateService::SwitchState(const std::string& stateIdentifier, StateCallback callback,
                               LoadingWindowBehaviour behaviour) {
    if (isSwitchingState_) {
        Log::ErrorFormat("Can't switch state to '{0}', because is currently in state switching progress",
                         stateIdentifier);
        return;
    }
    auto state = GetStateInstance(stateIdentifier, false);
    if (!state) return;
    auto data = GetStateData(state->Identifier());
    if (!data) return;
    Log::InfoFormat("Will switch state to '{0}'.", state->Identifier());
    StartRoutine(ProcessStateSwitch(state, *data, false, std::move(callback), behaviour));
}

std::shared_ptr<State> StateService::SwitchStateOfType(const Reflection::TypeInfo& type, StateCallback callback,
                                                       LoadingWindowBehaviour behaviour) {
    if (isSwitchingState_) {
        Log::ErrorFormat("Can't switch state to '{0}', because is currently in state switching progress",
                         type.FullName());
        return nullptr;
    }
    const std::string key = GetStateKeyForType(std::string(type.FullName()), false);
    if (key.empty()) return nullptr;
    auto state = GetStateInstance(key, false);
    if (!state) return nullptr;
    auto data = GetStateData(key);
    if (!data) return nullptr;
    StartRoutine(ProcessStateSwitch(state, *data, false, std::move(callback), behaviour));
    // The instance is returned without waiting for the routine, so it may not have been loaded or
    // entered yet.
    return state;
}

void StateService::SwitchToIdleState(StateCallback callback) {
    if (isSwitchingState_) {
        Log::Error("Can't switch state to IdleState, because is currently in state switching progress");
        return;
    }
    // The data is filled in by hand and the instance made directly, so this works without any
    // config entry, and the idle state doesn't enter the instance map.
    StateData data;
    data.identifier = CoreIdleState::StateIdentifier;
    data.type = "Halvoran.States.CoreIdleState";
    StartRoutine(ProcessStateSwitch(std::make_shared<CoreIdleState>(), data, false, std::move(callback),
                                    LoadingWindowBehaviour::ForceShow));
}

void StateService::ReloadCurrentState(LoadingWindowBehaviour behaviour, StateCallback callback) {
    if (isSwitchingState_) {
        Log::Error("Can't switch state, because is currently in state switching progress");
        return;
    }
    if (dynamic_cast<SubState*>(active_.get())) {
        Log::Error("Can't reload state, as the current active state is a substate");
        return;
    }
    // The active state is passed as the new state too, so the same object is left and entered
    // again. The true argument releases its scenes before loading, which makes them load afresh
    // instead of being carried over.
    auto state = std::dynamic_pointer_cast<State>(active_);
    if (!state) return;
    auto data = GetStateData(state->Identifier());
    StartRoutine(ProcessStateSwitch(state, data ? *data : StateData{}, true, std::move(callback), behaviour));
}

// Each accepted callback is called once. If the machine isn't started it is called at once; if a
// shut-down is already running it joins the list, and no second routine starts.
void StateService::ShutDown(std::function<void()> callback) {
    if (!callback) throw ArgumentNullException("callback", "Callback is required when using shutdown method!");
    if (!isStarted_) {
        Log::Warning("State machine cannot be shut down while it is not started.");
        callback();
        return;
    }
    shutDownCallbacks_.push_back(std::move(callback));
    if (isShuttingDown_) {
        Log::Warning("State machine is already shutting down. Redundant call.");
        return;
    }
    showLoadingWindowOnShutdown_ = ConfigNode().showLoadingWindowOnShutdown;
    isShuttingDown_ = true;
    // Both outcomes are forced values, so the shut-down setting alone decides about the loading
    // window and the target state's data has no say.
    StartRoutine(ProcessShutDown(showLoadingWindowOnShutdown_ ? LoadingWindowBehaviour::ForceShow
                                                              : LoadingWindowBehaviour::ForceDontShow));
}

Routine StateService::ProcessShutDown(LoadingWindowBehaviour behaviour) {
    // A switch already under way would run side by side with the shut-down switch over the same
    // stack; the shut-down waits for it instead.
    if (isSwitchingState_) {
        WaitWhile switchEnds([this] { return isSwitchingState_; });
        co_await switchEnds;
    }
    {
        auto initState = std::make_shared<CoreInitState>();
        // The coroutine takes its data by value, so this local is copied into its frame. Changing
        // that parameter to a reference would tie it to the caller's lifetime.
        const StateData noData;
        Routine step = ProcessStateSwitch(initState, noData, true, {}, behaviour);
        co_await step;
    }
    // The list is taken over and both flags are cleared before any callback runs, so a callback
    // can call StartUp or register for a later shut-down without disturbing this loop.
    auto callbacks = std::move(shutDownCallbacks_);
    shutDownCallbacks_.clear();
    isStarted_ = false;
    isShuttingDown_ = false;
    for (auto& callback : callbacks) callback();
}

void StateService::ProcessBackRequest() {
    // During a switch the active state is the transition state, so it receives the back request
    // instead of the state being left or entered.
    if (auto state = std::dynamic_pointer_cast<State>(active_)) state->ProcessBackRequest();
}

// Carries out a whole switch over several frames. Its progress weights add up to 1: 0.3 for
// releasing old scenes, 0.4 for loading new ones and 0.3 for preloading substates. Nested routines
// are named locals in their own blocks, so each stays alive while awaited and is destroyed once it
// has finished.
Routine StateService::ProcessStateSwitch(std::shared_ptr<State> newState, StateData newStateData, bool releaseScenes,
                                         StateCallback callback, LoadingWindowBehaviour behaviour) {
    AbortSubStates();

    // The old state must be read before the transition state replaces it. From here until
    // SwitchActiveState clears the flag, other switch requests are refused.
    auto lastState = std::dynamic_pointer_cast<State>(active_);
    active_ = transitionState_;
    isSwitchingState_ = true;
    auto operation = operationsProgressTracker_->RegisterOperation();

    // The old state leaves the stack now, and the new one is pushed only at the end, so listeners
    // in between see a stack with neither of them. On a mismatch the stack is left as it is and
    // the switch goes on.
    if (!stateStack_.empty() && stateStack_.back() == lastState) {
        stateStack_.pop_back();
    } else {
        Log::ErrorFormat("Top state in stack ('{0}') is incorrect.",
                         stateStack_.empty() ? std::string() : IdentifierOf(stateStack_.back()));
    }

    // The window system owns its windows: only a weak reference is kept across frames.
    std::weak_ptr<UI::ILoadingWindow> loadingWindow;
    // ForceShow ignores the state's setting, Default follows it, and any other value shows
    // nothing. For example, Default with showLoadingWindow false shows no window, while ForceShow
    // with the same data does.
    const bool showWindow = behaviour == LoadingWindowBehaviour::ForceShow ||
                            (behaviour == LoadingWindowBehaviour::Default && newStateData.showLoadingWindow);
    bool windowShown = false;
    if (showWindow) {
        if (auto window = FindLoadingWindow()) {
            loadingWindow = window;
            windowShown = true;
            Log::InfoFormat("Will show loading window '{0}' from ProcessStateSwitch.", window->Key());
            // When leaving the init state there is no wait: the window appears at once. In other
            // switches the routine waits for the window to be shown before it touches the old
            // state.
            if (dynamic_cast<CoreInitState*>(currentState_.get())) {
                window->ShowWithoutTransition();
            } else {
                Engine::WaitForWindowShow waitForShow(std::static_pointer_cast<UI::IWindow>(window));
                window.reset();
                co_await waitForShow;
            }
        }
    }

    Log::InfoFormat("Will invoke ActiveStateWillChange event. Last state: '{0}', new state: '{1}'",
                    IdentifierOf(lastState), IdentifierOf(newState));
    // Raised once the loading window has been dealt with but before the old state is deactivated
    // or any scene released, so handlers still find the old state intact.
    activeStateWillChange_.Invoke(lastState, newState);

    bool lastStateUnloaded = false;
    if (lastState) {
        auto lastData = GetStateData(lastState->Identifier());
        // A state whose config entry can't be found is still left in the normal way, with default
        // data.
        const StateData lastStateData = lastData ? *lastData : StateData{};
        lastState->NotifyDeactivated(newState);
        lastState->NotifyExited(newState);
        Log::InfoFormat("Will unload '{0}' state and load '{1}' state.", lastState->Identifier(),
                        newState->Identifier());
        // ProcessUnload may return an empty routine, which means there is nothing to wait for.
        if (auto unload = lastState->ProcessUnload(newState)) co_await unload;
        for (const auto& scene : lastStateData.scenes) Log::InfoFormat("Will release last state scene: '{0}'", scene);
        ReleaseScenes(lastStateData.scenes);
        // Releasing early means old scenes are updated before new ones load. Otherwise the 0.3
        // share is credited at once, and NotifyUnloaded waits until LoadNewScenes has finished.
        if (releaseScenes || lastStateData.releaseScenesBeforeLoadingNewState) {
            operationsProgressTracker_->SetNextSuboperationMagnitude(0.3f);
            {
                Routine step = UpdateScenes(lastStateData.clearMemoryImmediately, std::nullopt);
                co_await step;
            }
            lastState->NotifyUnloaded();
            lastStateUnloaded = true;
        } else {
            AddProgress(operation, 0.3f);
        }
        // A reload leaves and enters the same object: destroying it here would leave the
        // entered state outside the instance map, and the next lookup would create a second one.
        if (!lastStateData.reuseInstanceObject && lastState != newState) {
            auto found = loadedStates_.find(lastState->Identifier());
            // Base states are stored under their plain identifier. Comparing the pointer protects
            // another instance stored under the same key, and init or idle states made directly
            // aren't in the map at all. NotifyDestroyed follows either way.
            if (found != loadedStates_.end() && found->second == lastState) loadedStates_.erase(found);
            lastState->NotifyDestroyed();
        }
    } else {
        AddProgress(operation, 0.3f);
    }

    {
        Routine step = UnloadSubstates(newState, newStateData);
        co_await step;
    }

    operationsProgressTracker_->SetNextSuboperationMagnitude(0.4f);
    for (const auto& scene : newStateData.scenes) Log::InfoFormat("Will load scene from the new state: '{0}'.", scene);
    Log::InfoFormat("Scene with index '{0}' will be set as the new active scene.", newStateData.activeSceneIndex);
    {
        Routine step = LoadNewScenes(newStateData.scenes, newStateData.activeSceneIndex);
        co_await step;
    }

    // Makes up for the notification skipped above, so a state that was left gets NotifyUnloaded
    // exactly once.
    if (lastState && !lastStateUnloaded) lastState->NotifyUnloaded();

    {
        Routine step = ProcessStateLoad(newState);
        co_await step;
    }

    operationsProgressTracker_->SetNextSuboperationMagnitude(0.3f);
    // Tests the exact type, after checking for null because typeid on a null pointer's target
    // throws. It is true when the switch leaves the init state, as the first one after StartUp
    // does.
    const bool fromStartUp = lastState && typeid(*lastState) == typeid(CoreInitState);
    {
        Routine step = ProcessSubstatesPreload(newStateData, fromStartUp);
        co_await step;
    }

    // Only a window shown by this switch is hidden. ForceShow hides it even if the new state's
    // data says otherwise, and the weak reference is locked again because the window may have gone
    // during the loading.
    if (windowShown &&
        (newStateData.automaticallyHideLoadingWindow || behaviour == LoadingWindowBehaviour::ForceShow)) {
        if (auto window = loadingWindow.lock()) {
            Log::InfoFormat("Will hide loading window '{0}' from ProcessStateSwitch.", window->Key());
            window->Hide();
        }
    }

    operationsProgressTracker_->UnregisterOperation(operation);

    Log::InfoFormat("Will switch active state from '{0}' to '{1}'", IdentifierOf(lastState), IdentifierOf(newState));
    // The last state was already told about the change and deactivated above, so deactivateLast is
    // false here; passing true would repeat both.
    SwitchActiveState(lastState, newState, false, true);
    if (callback) callback(newState);
}

// Listeners of the load event hear of it before memory is freed, while the state itself gets
// NotifyLoaded only afterwards.
Routine StateService::ProcessStateLoad(std::shared_ptr<State> state) {
    if (auto load = state->ProcessLoad()) co_await load;
    stateWasLoaded_.Invoke();
    {
        Routine step = TryFreeMemory();
        co_await step;
    }
    state->NotifyLoaded();
}

// Puts a loaded state on the stack and, unless a substate is pinned above it, makes it active.
// ProcessStateSwitch relies on it to clear the switching flag. A new state that isn't a State is
// logged and leaves everything unchanged, the flag included.
void StateService::SwitchActiveState(const StatePtr& lastIState, const StatePtr& newIState, bool deactivateLast,
                                     bool callEnter) {
    auto last = std::dynamic_pointer_cast<State>(lastIState);
    auto next = std::dynamic_pointer_cast<State>(newIState);
    if (!next) {
        Log::ErrorFormat("Invalid state type. State is of type '{0}' but only '{1}' is supported.",
                         newIState ? std::string(typeid(*newIState).name()) : std::string("null"), StateTypeFullName);
        return;
    }
    bool activate = true;
    if (stateStack_.empty() || stateStack_.back() != newIState) {
        auto* top = stateStack_.empty() ? nullptr : dynamic_cast<SubState*>(stateStack_.back().get());
        if (top && top->StaysOnTopOfStack()) {
            // A pinned substate keeps its place and the new state goes just beneath it: [A, P]
            // with new state B becomes [A, B, P]. If B is already in that position nothing is
            // inserted. B is then entered but not activated, and the active state stays what it
            // was.
            if (stateStack_.size() < 2 || stateStack_[stateStack_.size() - 2] != newIState) {
                stateStack_.insert(stateStack_.end() - 1, newIState);
            }
            activate = false;
        } else {
            stateStack_.push_back(newIState);
        }
    }
    if (activate && deactivateLast) {
        activeStateWillChange_.Invoke(last, next);
        if (last) last->NotifyDeactivated(next);
    }
    // Substates never become the current state, so it keeps naming the base state beneath them.
    if (!dynamic_cast<SubState*>(next.get())) currentState_ = next;
    // Cleared before the events and notifications below, so a handler can request the next switch
    // without being refused.
    isSwitchingState_ = false;
    if (activate) {
        active_ = next;
        activeStateChanged_.Invoke(last, next);
    }
    // Being entered doesn't depend on being active: a state placed under a pinned substate gets
    // NotifyEntered without NotifyActivated.
    if (callEnter) next->NotifyEntered(last);
    if (activate) {
        next->NotifyActivated(last);
        Log::InfoFormat("Switched active state to '{0}'", next->Identifier());
    }
}

// ---- exits ----

void StateService::ExitCurrentState() {
    if (stateStack_.empty()) return;
    // A copy, not a reference, so the state stays alive while leaving it changes the stack.
    StatePtr top = stateStack_.back();
    if (auto substate = std::dynamic_pointer_cast<SubState>(top)) {
        FinalizeSubstate(substate);
    } else if (stateStack_.size() == 1) {
        // The last base state has nothing beneath it to return to, so the idle state takes its
        // place.
        SwitchToIdleState();
    } else {
        SwitchState(top->Identifier());
    }
}

// Only the top of the stack can be left, so an identifier found deeper down is refused with an
// error, just like an unknown one.
void StateService::ExitState(const std::string& identifier) {
    if (stateStack_.empty() || stateStack_.back()->Identifier() != identifier) {
        Log::ErrorFormat("Cannot exit inactive State '{0}'", identifier);
        return;
    }
    ExitCurrentState();
}

void StateService::ExitState(const StatePtr& state) {
    auto found = std::find(stateStack_.begin(), stateStack_.end(), state);
    // Null or a state that isn't on the stack is ignored silently; one lying beneath another is
    // reported as an error.
    if (!state || found == stateStack_.end()) return;
    if (found == stateStack_.end() - 1) {
        ExitCurrentState();
    } else {
        Log::ErrorFormat("Cannot exit inactive State '{0}'", state->Identifier());
    }
}

// The caller supplies the type test, and the name is used only for the log. A match on top is
// left, a match further down is an error, and no match at all does nothing.
void StateService::ExitStateOfType(const std::string& typeName, const std::function<bool(const StatePtr&)>& isOfType) {
    if (isSwitchingState_) {
        Log::ErrorFormat("Can't exit state '{0}', because is currently in state switching progress", typeName);
        return;
    }
    if (!stateStack_.empty() && isOfType(stateStack_.back())) {
        ExitCurrentState();
        return;
    }
    for (const auto& state : stateStack_) {
        if (isOfType(state)) {
            Log::ErrorFormat("Cannot exit inactive State '{0}'", state->Identifier());
            return;
        }
    }
}

}  // namespace Halvoran::States
