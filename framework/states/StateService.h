#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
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
    // What lives outside the service, every entry given; the registration reads them from Core.
    // They are asked for when needed: the window service starts after this one.
    struct Environment {
        // The "states" node; none: the defaults.
        std::function<std::shared_ptr<StatesConfigNode>()> config;
        // The scene that keeps the framework's objects across scene loads.
        std::function<::Engine::Scene&()> frameworkScene;
        // None while there is no window service.
        std::function<std::shared_ptr<UI::IUIService>()> uiService;
    };

    explicit StateService(Environment environment);
    ~StateService() override;

    const StatePtr& Active() const override { return active_; }
    const StatePtr& CurrentState() const override { return currentState_; }
    const std::vector<StatePtr>& StateStack() const override { return stateStack_; }
    bool IsStarted() const override { return isStarted_; }
    bool IsShuttingDown() const override { return isShuttingDown_; }
    bool IsSwitchingState() const override { return isSwitchingState_; }
    float Progress() const override;

    Event<>& StartSucceeded() override { return startSucceeded_; }
    Event<>& StartFailed() override { return startFailed_; }
    Event<const StatePtr&, const StatePtr&>& ActiveStateWillChange() override { return activeStateWillChange_; }
    Event<const StatePtr&, const StatePtr&>& ActiveStateChanged() override { return activeStateChanged_; }
    Event<>& ScenesWereUpdated() override { return scenesWereUpdated_; }
    Event<>& StateWasLoaded() override { return stateWasLoaded_; }
    Event<float>& ProgressChangedTo() override { return progressChangedTo_; }
    Event<>& OperationCompleted() override { return operationCompleted_; }

    void Run() override { StartUp(); }
    void StartUp() override;

    // The typed forms come from the interface.
    using IStateService::EnterState;
    using IStateService::EnterSubstate;
    using IStateService::ExitState;
    using IStateService::SwitchState;

    void EnterState(const std::string& stateIdentifier, StateCallback callback = {},
                    LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) override;
    void SwitchState(const std::string& stateIdentifier, StateCallback callback = {},
                     LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default) override;
    void EnterSubstate(const std::string& key, StateCallback leaveCallback = {}) override;

    void UnloadSubstate(const std::string& key) override;
    void UnloadSubstate(const SubStatePtr& substate) override;

    void ReloadCurrentState(LoadingWindowBehaviour behaviour = LoadingWindowBehaviour::Default,
                            StateCallback callback = {}) override;
    void SwitchToIdleState(StateCallback callback = {});
    void ProcessBackRequest() override;

    // An empty callback is an ArgumentNullException.
    void ShutDown(ShutDownCallback callback) override;
    void Shutdown(ShutDownCallback callback) override { ShutDown(std::move(callback)); }

    void ExitCurrentState() override;
    void ExitState(const std::string& identifier) override;
    void ExitState(const StatePtr& state) override;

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

    std::shared_ptr<State> SwitchStateOfType(const Reflection::TypeInfo& type, StateCallback callback,
                                             LoadingWindowBehaviour behaviour) override;
    std::shared_ptr<State> EnterSubstateOfType(const Reflection::TypeInfo& type, StateCallback leaveCallback) override;
    void ExitStateOfType(const std::string& typeName, const std::function<bool(const StatePtr&)>& isOfType) override;

private:
    std::optional<StateData> GetStateData(const std::string& key);
    std::optional<SubStateData> GetSubstateData(const std::string& key, bool logMissing = true);
    StatesConfigNode& ConfigNode();
    std::string GetStateKeyForType(const std::string& typeFullName, bool isSubstate);
    std::shared_ptr<State> GetStateInstance(const std::string& key, bool isSubstate);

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
    LifetimeGuard lifetime_;
    RoutineRunner runner_;
};

}  // namespace Halvoran::States
