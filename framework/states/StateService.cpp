#include "framework/states/StateService.h"

#include <algorithm>

#include "framework/Core.h"
#include "framework/config/Config.h"
#include "base/ExceptionTypes.h"
#include "framework/framehost/WaitForSceneLoad.h"
#include "framework/framehost/WaitForSceneUnload.h"
#include "framework/framehost/WaitForWindow.h"
#include "framework/logging/Log.h"
#include "framework/reflection/ReflectionUtility.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran::States {

namespace {

constexpr const char* StateTypeFullName = "Halvoran.States.State";
constexpr const char* SubStateTypeFullName = "Halvoran.States.SubState";

std::string IdentifierOf(const StatePtr& state) { return state ? state->Identifier() : std::string(); }

bool ListsSubstate(const StateData& data, const std::string& key) {
    return std::any_of(data.substatesConfig.begin(), data.substatesConfig.end(),
                       [&](const Internal::PreloadedSubstateInfo& info) { return info.key == key; });
}

// Routines are made in a statement of their own and then awaited: g++ 12 can destroy the
// temporaries of an argument list inside a co_await expression twice.

template <typename Wait>
Routine AwaitWithProgress(Wait& wait, std::shared_ptr<CumulativeProgress> progress) {
    auto token = wait.ProgressChangedTo().Add([progress](float value) { progress->SetProgress(value); });
    co_await wait;
    wait.ProgressChangedTo().Remove(token);
}

}  // namespace

const std::vector<std::string>& StatesConfigNode::CoreInternalStateKeys() {
    static const std::vector<std::string> keys{CoreInitState::StateIdentifier, CoreIdleState::StateIdentifier,
                                               CoreTransitionState::StateIdentifier};
    return keys;
}

StateService::StateService() : StateService(Environment{}) {}

StateService::StateService(Environment environment)
    : environment_(std::move(environment)), transitionState_(std::make_shared<CoreTransitionState>()) {
    operationsProgressTracker_ = std::make_unique<OperationsProgressTracker>(
        [this](float value) { progressChangedTo_.Invoke(value); }, [this] { operationCompleted_.Invoke(); });
}

StateService::~StateService() { runner_.StopAll(); }

float StateService::Progress() const { return operationsProgressTracker_->Progress(); }

void StateService::OnInitialize(InitializeCallback callback) {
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

StatesConfigNode& StateService::ConfigNode() {
    if (!config_) {
        if (environment_.config) {
            config_ = environment_.config();
        } else if (auto config = Core::Config()) {
            config_ = config->GetDeserializedPropertyTree<StatesConfigNode>(StatesConfigNode::ConfigKey);
        }
        if (!config_) config_ = std::make_shared<StatesConfigNode>();
    }
    return *config_;
}

::Engine::Scene& StateService::FrameworkScene() {
    return environment_.frameworkScene ? environment_.frameworkScene() : Core::Scene();
}

std::shared_ptr<UI::ILoadingWindow> StateService::FindLoadingWindow() {
    auto ui = environment_.uiService ? environment_.uiService() : Core::GetService<UI::IUIService>();
    return ui ? ui->GetWindow<UI::ILoadingWindow>() : nullptr;
}

std::shared_ptr<StateService> StateService::SelfHandle() {
    if (auto self = weak_from_this().lock()) return self;
    return std::shared_ptr<StateService>(lifetime_, this);
}

void StateService::StartRoutine(Routine routine) { runner_.Start(std::move(routine)); }

void StateService::AddProgress(const std::shared_ptr<CumulativeProgress>& progress, float amount) {
    progress->SetProgress(progress->Progress() + amount);
}

std::string StateService::GetLookupKey(const std::string& key, bool isSubstate) {
    return isSubstate ? "sub_" + key : key;
}

std::shared_ptr<State> StateService::FindLoadedState(const std::string& lookupKey) const {
    auto found = loadedStates_.find(lookupKey);
    return found == loadedStates_.end() ? nullptr : found->second;
}

// ---- configuration lookups ----

std::optional<StateData> StateService::GetStateData(const std::string& key) {
    const auto& internalKeys = StatesConfigNode::CoreInternalStateKeys();
    if (std::find(internalKeys.begin(), internalKeys.end(), key) != internalKeys.end()) return StateData{};
    for (const auto& data : ConfigNode().states) {
        if (data.identifier == key) return data;
    }
    Log::ErrorFormat("Can't find state with key in StateConfig ('{0}')", key);
    return std::nullopt;
}

std::optional<SubStateData> StateService::GetSubstateData(const std::string& key, bool logMissing) {
    for (const auto& data : ConfigNode().subStates) {
        if (data.key == key) return data;
    }
    if (logMissing) Log::ErrorFormat("Can't find substate with key in StateConfig ('{0}')", key);
    return std::nullopt;
}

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
    state->SetIdentifier(key);
    state->NotifyCreated();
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
    if (initialState.empty()) {
        Log::Warning("Could not resolve state identifier for startup. The initial state key is not set in the config.");
        idleState = std::make_shared<CoreIdleState>();
        active_ = currentState_ = idleState;
        stateStack_.push_back(idleState);
        for (auto& [name, record] : requiredScenes_) record->semaphore.Raise();
    } else {
        Log::InfoFormat("Initializing state machine with state ('{1}') for scene '{0}'.", scenePath, initialState);
        auto initState = std::make_shared<CoreInitState>();
        active_ = currentState_ = initState;
        stateStack_.push_back(initState);
        SwitchState(initialState);
    }
    isStarted_ = true;
    startSucceeded_.Invoke();
    if (idleState) {
        activeStateChanged_.Invoke(std::make_shared<CoreInitState>(), idleState);
    }
}

void StateService::EnterState(const std::string& stateIdentifier, StateCallback callback,
                              LoadingWindowBehaviour behaviour) {
    if (GetSubstateData(stateIdentifier)) {
        EnterSubstate(stateIdentifier, std::move(callback));
    } else {
        SwitchState(stateIdentifier, std::move(callback), behaviour);
    }
}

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
    return state;
}

void StateService::SwitchToIdleState(StateCallback callback) {
    if (isSwitchingState_) {
        Log::Error("Can't switch state to IdleState, because is currently in state switching progress");
        return;
    }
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
    auto state = std::dynamic_pointer_cast<State>(active_);
    if (!state) return;
    auto data = GetStateData(state->Identifier());
    StartRoutine(ProcessStateSwitch(state, data ? *data : StateData{}, true, std::move(callback), behaviour));
}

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
        const StateData noData;
        Routine step = ProcessStateSwitch(initState, noData, true, {}, behaviour);
        co_await step;
    }
    auto callbacks = std::move(shutDownCallbacks_);
    shutDownCallbacks_.clear();
    isStarted_ = false;
    isShuttingDown_ = false;
    for (auto& callback : callbacks) callback();
}

void StateService::ProcessBackRequest() {
    if (auto state = std::dynamic_pointer_cast<State>(active_)) state->ProcessBackRequest();
}

Routine StateService::ProcessStateSwitch(std::shared_ptr<State> newState, StateData newStateData, bool releaseScenes,
                                         StateCallback callback, LoadingWindowBehaviour behaviour) {
    AbortSubStates();

    auto lastState = std::dynamic_pointer_cast<State>(active_);
    active_ = transitionState_;
    isSwitchingState_ = true;
    auto operation = operationsProgressTracker_->RegisterOperation();

    if (!stateStack_.empty() && stateStack_.back() == lastState) {
        stateStack_.pop_back();
    } else {
        Log::ErrorFormat("Top state in stack ('{0}') is incorrect.",
                         stateStack_.empty() ? std::string() : IdentifierOf(stateStack_.back()));
    }

    // The window system owns its windows: only a weak reference is kept across frames.
    std::weak_ptr<UI::ILoadingWindow> loadingWindow;
    const bool showWindow = behaviour == LoadingWindowBehaviour::ForceShow ||
                            (behaviour == LoadingWindowBehaviour::Default && newStateData.showLoadingWindow);
    bool windowShown = false;
    if (showWindow) {
        if (auto window = FindLoadingWindow()) {
            loadingWindow = window;
            windowShown = true;
            Log::InfoFormat("Will show loading window '{0}' from ProcessStateSwitch.", window->Key());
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
    activeStateWillChange_.Invoke(lastState, newState);

    bool lastStateUnloaded = false;
    if (lastState) {
        auto lastData = GetStateData(lastState->Identifier());
        const StateData lastStateData = lastData ? *lastData : StateData{};
        lastState->NotifyDeactivated(newState);
        lastState->NotifyExited(newState);
        Log::InfoFormat("Will unload '{0}' state and load '{1}' state.", lastState->Identifier(),
                        newState->Identifier());
        if (auto unload = lastState->ProcessUnload(newState)) co_await unload;
        for (const auto& scene : lastStateData.scenes) Log::InfoFormat("Will release last state scene: '{0}'", scene);
        ReleaseScenes(lastStateData.scenes);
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

    if (lastState && !lastStateUnloaded) lastState->NotifyUnloaded();

    {
        Routine step = ProcessStateLoad(newState);
        co_await step;
    }

    operationsProgressTracker_->SetNextSuboperationMagnitude(0.3f);
    const bool fromStartUp = lastState && typeid(*lastState) == typeid(CoreInitState);
    {
        Routine step = ProcessSubstatesPreload(newStateData, fromStartUp);
        co_await step;
    }

    if (windowShown &&
        (newStateData.automaticallyHideLoadingWindow || behaviour == LoadingWindowBehaviour::ForceShow)) {
        if (auto window = loadingWindow.lock()) {
            Log::InfoFormat("Will hide loading window '{0}' from ProcessStateSwitch.", window->Key());
            window->Hide();
        }
    }

    operationsProgressTracker_->UnregisterOperation(operation);

    Log::InfoFormat("Will switch active state from '{0}' to '{1}'", IdentifierOf(lastState), IdentifierOf(newState));
    SwitchActiveState(lastState, newState, false, true);
    if (callback) callback(newState);
}

Routine StateService::ProcessStateLoad(std::shared_ptr<State> state) {
    if (auto load = state->ProcessLoad()) co_await load;
    stateWasLoaded_.Invoke();
    {
        Routine step = TryFreeMemory();
        co_await step;
    }
    state->NotifyLoaded();
}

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
    if (!dynamic_cast<SubState*>(next.get())) currentState_ = next;
    isSwitchingState_ = false;
    if (activate) {
        active_ = next;
        activeStateChanged_.Invoke(last, next);
    }
    if (callEnter) next->NotifyEntered(last);
    if (activate) {
        next->NotifyActivated(last);
        Log::InfoFormat("Switched active state to '{0}'", next->Identifier());
    }
}

// ---- substates ----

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
        struct Tokens {
            EventToken leave{};
            EventToken abort{};
        };
        auto tokens = std::make_shared<Tokens>();
        std::weak_ptr<SubState> weakSubstate = substate;
        auto removeBoth = [weakSubstate, tokens] {
            if (auto self = weakSubstate.lock()) {
                self->WillLeave().Remove(tokens->leave);
                self->WillAbort().Remove(tokens->abort);
            }
        };
        tokens->leave =
            substate->WillLeave().Add([removeBoth, callback = std::move(leaveCallback)](const SubStatePtr& leaving) {
                removeBoth();
                callback(std::dynamic_pointer_cast<IState>(leaving));
            });
        tokens->abort = substate->WillAbort().Add([removeBoth](const SubStatePtr&) { removeBoth(); });
    }
    StartRoutine(ProcessSubstateEnter(substate, data));
}

Routine StateService::ProcessSubstateEnter(std::shared_ptr<SubState> state, SubStateData data) {
    isSwitchingState_ = true;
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
    if (!state->HasResourcesLoaded()) {
        {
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
    if (found != stateStack_.end() - 1) {
        Log::Warning("State that is called to leave is not top substate! Make sure it is intended");
    }
    stateStack_.erase(found);
    StatePtr next = stateStack_.empty() ? nullptr : stateStack_.back();
    substate->NotifyExited(std::dynamic_pointer_cast<State>(next));
    SwitchActiveState(substate, next, true, false);
}

void StateService::AbortSubStates() {
    while (!stateStack_.empty()) {
        auto substate = std::dynamic_pointer_cast<SubState>(stateStack_.back());
        if (!substate) break;
        stateStack_.pop_back();
        Log::InfoFormat("Will abort substate '{0}'", substate->Identifier());
        substate->WillAbort().Invoke(std::dynamic_pointer_cast<ISubState>(substate));
        substate->Aborted();
        StatePtr next = stateStack_.empty() ? nullptr : stateStack_.back();
        substate->NotifyExited(std::dynamic_pointer_cast<State>(next));
        active_ = next;
    }
    if (stateStack_.size() > 1) {
        Log::Error("All substates has been aborted, but there is unexpected amount of states left in the stack");
    }
}

Routine StateService::UnloadSubstates(std::shared_ptr<State> newState, StateData newStateData) {
    std::vector<std::pair<std::string, std::shared_ptr<SubState>>> toUnload;
    for (const auto& [lookupKey, state] : loadedStates_) {
        auto substate = std::dynamic_pointer_cast<SubState>(state);
        if (!substate) continue;
        auto data = GetSubstateData(substate->Identifier(), false);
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
        if (found != loadedStates_.end() && found->second == substate) loadedStates_.erase(found);
    }
}

Routine StateService::ProcessSubstatesPreload(StateData newStateData, bool init) {
    std::vector<SubStateData> collected;
    for (const auto& data : ConfigNode().subStates) {
        const bool wanted = (init && data.preloadOnApplicationStart) || ListsSubstate(newStateData, data.key);
        const bool taken = std::any_of(collected.begin(), collected.end(),
                                       [&](const SubStateData& other) { return other.key == data.key; });
        if (wanted && !taken) collected.push_back(data);
    }
    std::vector<std::shared_ptr<SubState>> instances;
    for (const auto& data : collected) {
        auto instance = std::dynamic_pointer_cast<SubState>(GetStateInstance(data.key, true));
        if (instance && !instance->HasResourcesLoaded()) LockScenes(data.scenes);
        instances.push_back(instance);
    }

    auto operation = operationsProgressTracker_->RegisterOperation();
    for (std::size_t i = 0; i < instances.size(); ++i) {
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
    if (found != loadedStates_.end() && found->second == state) loadedStates_.erase(found);
    StartRoutine(UnloadSingleSubstate(state));
}

Routine StateService::UnloadSingleSubstate(std::shared_ptr<SubState> substate) {
    if (auto unload = substate->ProcessUnload(nullptr)) co_await unload;
    {
        Routine step = UpdateScenes(false, std::nullopt);
        co_await step;
    }
}

// ---- exits ----

void StateService::ExitCurrentState() {
    if (stateStack_.empty()) return;
    StatePtr top = stateStack_.back();
    if (auto substate = std::dynamic_pointer_cast<SubState>(top)) {
        FinalizeSubstate(substate);
    } else if (stateStack_.size() == 1) {
        SwitchToIdleState();
    } else {
        SwitchState(top->Identifier());
    }
}

void StateService::ExitState(const std::string& identifier) {
    if (stateStack_.empty() || stateStack_.back()->Identifier() != identifier) {
        Log::ErrorFormat("Cannot exit inactive State '{0}'", identifier);
        return;
    }
    ExitCurrentState();
}

void StateService::ExitState(const StatePtr& state) {
    auto found = std::find(stateStack_.begin(), stateStack_.end(), state);
    if (!state || found == stateStack_.end()) return;
    if (found == stateStack_.end() - 1) {
        ExitCurrentState();
    } else {
        Log::ErrorFormat("Cannot exit inactive State '{0}'", state->Identifier());
    }
}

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

// ---- scenes ----

void StateService::LockScenes(const std::vector<std::string>& scenes) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto& record = requiredScenes_[scenes[i]];
        if (!record) record = std::make_unique<SceneLoadData>(scenes[i]);
        record->lastAssignedPriority = static_cast<std::int32_t>(i);
        record->semaphore.Raise();
    }
}

void StateService::ReleaseScenes(const std::vector<std::string>& scenes) {
    for (const auto& scene : scenes) {
        auto found = requiredScenes_.find(scene);
        if (found == requiredScenes_.end()) {
            Log::InfoFormat("Can't release '{0}' scene since it doesn't belong to required scenes in StateService.",
                            scene);
            continue;
        }
        found->second->ResetPriority();
        found->second->semaphore.Release();
    }
}

const SceneLoadData* StateService::FindSceneRecord(const std::string& sceneName) const {
    auto found = requiredScenes_.find(sceneName);
    return found == requiredScenes_.end() ? nullptr : found->second.get();
}

Routine StateService::LoadNewScenes(std::optional<std::vector<std::string>> scenes, int activeSceneIndex) {
    if (scenes) LockScenes(*scenes);
    std::string sceneToActivate = ::Engine::SceneManager::GetActiveScene().Name();
    if (scenes && activeSceneIndex >= 0 && !scenes->empty()) {
        if (static_cast<std::size_t>(activeSceneIndex) < scenes->size()) {
            sceneToActivate = (*scenes)[static_cast<std::size_t>(activeSceneIndex)];
        } else {
            Log::ErrorFormat("Active scene index {0} is outside the {1} scenes of the state; the active scene stays.",
                             activeSceneIndex, scenes->size());
        }
    }
    {
        Routine step = UpdateScenes(false, sceneToActivate);
        co_await step;
    }
    if (sceneToActivate.empty()) ::Engine::SceneManager::SetActiveScene(FrameworkScene());
}

Routine StateService::UpdateScenes(bool releaseMemoryAfterUnloading, std::optional<std::string> sceneNameToActivate) {
    auto operation = operationsProgressTracker_->RegisterOperation();
    const std::string frameworkSceneName = FrameworkScene().Name();

    std::vector<std::string> toUnload;
    for (const auto& [name, record] : requiredScenes_) {
        if (name == frameworkSceneName || record->semaphore.IsLocked()) continue;
        if (scenesUnloading_.count(name)) continue;
        if (!::Engine::SceneManager::GetSceneByName(name)) continue;
        toUnload.push_back(name);
    }

    auto unloading = operation->StartSubprogress(0.4f);
    const std::string activeName = ::Engine::SceneManager::GetActiveScene().Name();
    if (std::find(toUnload.begin(), toUnload.end(), activeName) != toUnload.end()) {
        ::Engine::SceneManager::SetActiveScene(FrameworkScene());
        co_await NextFrame{};
    }
    for (const auto& name : toUnload) {
        if (name.empty()) continue;
        Log::InfoFormat("Unloading scene '{0}'", name);
        auto sceneProgress = unloading->StartSubprogress(1.0f / static_cast<float>(toUnload.size()));
        scenesUnloading_.insert(name);
        {
            WaitForSceneUnload wait(name);
            {
                Routine step = AwaitWithProgress(wait, sceneProgress);
                co_await step;
            }
        }
        scenesUnloading_.erase(name);
        unloading->FinishSubprogress();
    }
    operation->FinishSubprogress();

    if (releaseMemoryAfterUnloading && !toUnload.empty()) {
        Routine step = TryFreeMemory();
        co_await step;
    }
    AddProgress(operation, 0.2f);

    struct SceneToLoad {
        std::string name;
        std::int32_t priority;
    };
    std::vector<SceneToLoad> toLoad;
    for (const auto& [name, record] : requiredScenes_) {
        if (record->semaphore.IsUnlocked()) continue;
        // One that another reconciliation is loading right now is not loaded a second time.
        if (scenesLoading_.count(name)) continue;
        if (::Engine::SceneManager::GetSceneByName(name)) continue;
        toLoad.push_back({name, record->lastAssignedPriority});
    }
    std::stable_sort(toLoad.begin(), toLoad.end(),
                     [](const SceneToLoad& a, const SceneToLoad& b) { return a.priority < b.priority; });

    auto loading = operation->StartSubprogress(0.4f);
    if (sceneNameToActivate) {
        if (auto* scene = ::Engine::SceneManager::GetSceneByName(*sceneNameToActivate)) {
            ::Engine::SceneManager::SetActiveScene(*scene);
        }
    }
    for (const auto& scene : toLoad) {
        if (scene.name.empty()) {
            Log::Warning("Core is unable to load the scene since its name is empty.");
            continue;
        }
        Log::InfoFormat("Loading scene '{0}' additively.", scene.name);
        auto sceneProgress = loading->StartSubprogress(1.0f / static_cast<float>(toLoad.size()));
        scenesLoading_.insert(scene.name);
        {
            WaitForSceneLoad wait(scene.name, ::Engine::LoadSceneMode::Additive);
            {
                Routine step = AwaitWithProgress(wait, sceneProgress);
                co_await step;
            }
        }
        scenesLoading_.erase(scene.name);
        if (sceneNameToActivate && scene.name == *sceneNameToActivate) {
            if (auto* loaded = ::Engine::SceneManager::GetSceneByName(scene.name)) {
                ::Engine::SceneManager::SetActiveScene(*loaded);
            }
        }
        loading->FinishSubprogress();
    }
    // The needed scenes that another reconciliation is still loading are waited for, so that
    // this one ends with every locked scene loaded, as a caller expects.
    WaitWhile othersLoading([this] {
        return std::any_of(scenesLoading_.begin(), scenesLoading_.end(), [this](const std::string& name) {
            auto found = requiredScenes_.find(name);
            return found != requiredScenes_.end() && found->second->semaphore.IsLocked();
        });
    });
    co_await othersLoading;
    operation->FinishSubprogress();

    if (!toLoad.empty()) scenesWereUpdated_.Invoke();
    operationsProgressTracker_->UnregisterOperation(operation);
}

Routine StateService::TryFreeMemory() {
    co_await NextFrame{};
    auto ui = environment_.uiService ? environment_.uiService() : Core::GetService<UI::IUIService>();
    if (ui) ui->CleanUpCanvases();
    // The engine stand-in keeps no unreferenced resources or collectable memory of its own;
    // the frames are kept so that callers see the same timing.
    co_await NextFrame{};
    co_await NextFrame{};
}

}  // namespace Halvoran::States
