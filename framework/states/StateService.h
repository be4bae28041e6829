#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/progress/OperationsProgressTracker.h"
#include "framework/reflection/TypeOf.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineRunner.h"
#include "framework/states/IStateService.h"
#include "framework/states/SceneLoadData.h"
#include "framework/states/State.h"
#include "framework/states/StatesConfigNode.h"

namespace Engine {
class Scene;
}

namespace Halvoran::UI {
class IUIService;
class ILoadingWindow;
}  // namespace Halvoran::UI

namespace Halvoran::States {

// The application state machine: one base state with substates stacked above it, switched in
// frame-stepped sequences that reconcile the loaded scenes with what the states need, report
// weighted progress and raise change events. Requests made while a switch or a substate entry
// runs are refused with an error, never queued. Main thread only.
class StateService : public AsyncCoreService,
                     public virtual IStateService,
                     public virtual DefaultStateModule,
                     public std::enable_shared_from_this<StateService> {
public:
    using StateCallback = std::function<void(const StatePtr& state)>;
    using ShutDownCallback = std::function<void()>;

    // Where the service finds what lives outside it. Every empty entry falls back to the
    // facade: the "states" node of Core::Config, Core::Scene and the window service.
    struct Environment {
        std::function<std::shared_ptr<StatesConfigNode>()> config;
        std::function<::Engine::Scene&()> frameworkScene;
        std::function<std::shared_ptr<UI::IUIService>()> uiService;
    };

    StateService();
    explicit StateService(Environment environment);
    ~StateService() override;

    const StatePtr& Active() const { return active_; }
    const StatePtr& CurrentState() const { return currentState_; }
    const std::vector<StatePtr>& StateStack() const { return stateStack_; }
    bool IsStarted() const override { return isStarted_; }
    bool IsShuttingDown() const { return isShuttingDown_; }
    bool IsSwitchingState() const { return isSwitchingState_; }
    float Progress() const;

    Event<>& StartSucceeded() { return startSucceeded_; }
    // Declared by the contract; never raised.
    Event<>& StartFailed() { return startFailed_; }
    Event<const StatePtr&, const StatePtr&>& ActiveStateWillChange() { return activeStateWillChange_; }
    Event<const StatePtr&, const StatePtr&>& ActiveStateChanged() { return activeStateChanged_; }
    Event<>& ScenesWereUpdated() { return scenesWereUpdated_; }
    Event<>& StateWasLoaded() { return stateWasLoaded_; }
    Event<float>& ProgressChangedTo() { return progressChangedTo_; }
    Event<>& OperationCompleted() { return operationCompleted_; }

    void Run() { StartUp(); }
    void StartUp() override;

    void EnterState(const std::string& stateIdentifier, StateCallback callback = {},
                    LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default);
    template <typename T>
    std::shared_ptr<T> EnterState(StateCallback callback = {},
                                  LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) {
        if constexpr (std::is_base_of_v<SubState, T>) {
            return EnterSubstate<T>(std::move(callback));
        } else {
            return SwitchState<T>(std::move(callback), behaviour);
        }
    }

    void SwitchState(const std::string& stateIdentifier, StateCallback callback = {},
                     LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default);
    // Returns the instance at once; none when refused.
    template <typename T>
    std::shared_ptr<T> SwitchState(StateCallback callback = {},
                                   LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) {
        return std::dynamic_pointer_cast<T>(SwitchStateOfType(Reflection::TypeOf<T>(), std::move(callback), behaviour));
    }

    // The callback runs once, with the substate, when it leaves (not when it is aborted).
    void EnterSubstate(const std::string& key, StateCallback leaveCallback = {});
    template <typename T>
    std::shared_ptr<T> EnterSubstate(StateCallback leaveCallback = {}) {
        return std::dynamic_pointer_cast<T>(EnterSubstateOfType(Reflection::TypeOf<T>(), std::move(leaveCallback)));
    }

    void UnloadSubstate(const std::string& key);
    void UnloadSubstate(const SubStatePtr& substate);

    void ReloadCurrentState(LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default,
                            StateCallback callback = {});
    void SwitchToIdleState(StateCallback callback = {});
    void ProcessBackRequest() override;

    // An empty callback is an ArgumentNullException.
    void ShutDown(std::function<void()> callback) override;
    void Shutdown(std::function<void()> callback) { ShutDown(std::move(callback)); }

    void ExitCurrentState();
    void ExitState(const std::string& identifier);
    void ExitState(const StatePtr& state);
    template <typename T>
    void ExitState() {
        ExitStateOfType(Reflection::TypeOf<T>().FullName(),
                        [](const StatePtr& s) { return dynamic_cast<T*>(s.get()); });
    }

    // Reached from SubState::Leave and ExitCurrentState.
    void FinalizeSubstate(const std::shared_ptr<SubState>& substate);

    // Scene bookkeeping.
    void LockScenes(const std::vector<std::string>& scenes);
    void ReleaseScenes(const std::vector<std::string>& scenes);
    // The record of the scene, or null.
    const SceneLoadData* FindSceneRecord(const std::string& sceneName) const;
    Routine LoadNewScenes(std::optional<std::vector<std::string>> scenes, int activeSceneIndex);
    Routine UpdateScenes(bool releaseMemoryAfterUnloading, std::optional<std::string> sceneNameToActivate);
    Routine TryFreeMemory();

    // The instance created for the key ("sub_{0}" for substates), or none.
    std::shared_ptr<State> FindLoadedState(const std::string& lookupKey) const;
    std::size_t LoadedStateCount() const { return loadedStates_.size(); }

    static std::string GetLookupKey(const std::string& key, bool isSubstate);

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

private:
    std::optional<StateData> GetStateData(const std::string& key);
    std::optional<SubStateData> GetSubstateData(const std::string& key, bool logMissing = true);
    StatesConfigNode& ConfigNode();
    std::string GetStateKeyForType(const std::string& typeFullName, bool isSubstate);
    std::shared_ptr<State> GetStateInstance(const std::string& key, bool isSubstate);

    std::shared_ptr<State> SwitchStateOfType(const Reflection::TypeInfo& type, StateCallback callback,
                                             LoadingWindowBehaviour behaviour);
    std::shared_ptr<State> EnterSubstateOfType(const Reflection::TypeInfo& type, StateCallback leaveCallback);
    void ExitStateOfType(const std::string& typeName, const std::function<bool(const StatePtr&)>& isOfType);
    void StartSubstateEntry(const std::shared_ptr<SubState>& substate, const SubStateData& data,
                            StateCallback leaveCallback);

    Routine ProcessStateSwitch(std::shared_ptr<State> newState, StateData newStateData, bool releaseScenes,
                               StateCallback callback, LoadingWindowBehaviour behaviour);
    Routine ProcessStateLoad(std::shared_ptr<State> state);
    Routine ProcessSubstateEnter(std::shared_ptr<SubState> state, SubStateData data);
    Routine ProcessSubstatesPreload(StateData newStateData, bool init);
    Routine UnloadSubstates(std::shared_ptr<State> newState, StateData newStateData);
    Routine UnloadSingleSubstate(std::shared_ptr<SubState> substate);
    Routine ProcessShutDown(LoadingWindowBehaviour behaviour);
    void AbortSubStates();
    void SwitchActiveState(const StatePtr& lastIState, const StatePtr& newIState, bool deactivateLast, bool callEnter);

    void StartRoutine(Routine routine);
    std::shared_ptr<UI::ILoadingWindow> FindLoadingWindow();
    ::Engine::Scene& FrameworkScene();
    void AddProgress(const std::shared_ptr<CumulativeProgress>& progress, float amount);

    Environment environment_;
    std::vector<StatePtr> stateStack_;
    std::map<std::string, std::shared_ptr<State>> loadedStates_;
    std::map<std::string, std::unique_ptr<SceneLoadData>> requiredScenes_;
    std::shared_ptr<State> transitionState_;
    std::unique_ptr<OperationsProgressTracker> operationsProgressTracker_;
    StatePtr active_;
    StatePtr currentState_;
    bool isStarted_ = false;
    bool isShuttingDown_ = false;
    bool isSwitchingState_ = false;
    Event<> startSucceeded_;
    Event<> startFailed_;
    Event<const StatePtr&, const StatePtr&> activeStateWillChange_;
    Event<const StatePtr&, const StatePtr&> activeStateChanged_;
    Event<> scenesWereUpdated_;
    Event<> stateWasLoaded_;
    Event<float> progressChangedTo_;
    Event<> operationCompleted_;
    std::vector<ShutDownCallback> shutDownCallbacks_;
    bool showLoadingWindowOnShutdown_ = false;
    std::shared_ptr<StatesConfigNode> config_;
    // Scenes that a running reconciliation is loading or unloading right now: another
    // reconciliation must neither start the same operation again nor count them as done.
    std::set<std::string> scenesLoading_;
    std::set<std::string> scenesUnloading_;
    // Gives substates a handle to the service that expires with it, also when the service was
    // not made by make_shared (shared_from_this would have nothing to share).
    std::shared_ptr<StateService> SelfHandle();
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    RoutineRunner runner_;
};

}  // namespace Halvoran::States
