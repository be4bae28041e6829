/*
 * Drives a StateService through start-up, base switches, substates, scene reconciliation, progress
 * and shut-down, on top of the engine's scene manager and player loop. The test states, the scene
 * handlers and the change handlers all write through Note into one journal, so an expected list
 * fixes the order across states, scenes and service. A switch merely begins when it is requested;
 * frames have to run, mostly through Settle, before its result can be read. Scenes, player loop
 * and journal pointer are global, so SetUp and TearDown reset them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/utility/ReflectionUtility.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/routines/RoutineRunner.h"
#include "framework/states/StateService.h"
#include "framework/states/StatesTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/LogCapture.h"

using namespace Halvoran::States;
using Halvoran::Routine;
using Strings = std::vector<std::string>;
using SceneManager = Engine::SceneManager;

namespace {

// What the test states and the service report, in order.
Strings* journal = nullptr;
// Does nothing while no journal is set, so notifications that arrive outside a running test are
// dropped instead of reaching a dead list.
void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}
// A missing partner state is written as "none", which keeps notifications without a previous or
// next state readable.
std::string Id(const std::shared_ptr<State>& state) { return state ? state->Identifier() : "none"; }

// Notes every step of the life cycle; loading and unloading each take a frame.
template <typename Base>
class Journaled : public Base {
public:
    void OnCreated() override { Note(this->Identifier() + " created"); }
    void OnDestroyed() override { Note(this->Identifier() + " destroyed"); }
    Routine ProcessLoad() override { return Step(this->Identifier() + " ProcessLoad"); }
    // Calls the base version first, as OnUnloaded does, so that whatever Base does at this point
    // still happens under the override.
    void OnLoaded() override {
        Base::OnLoaded();
        Note(this->Identifier() + " loaded");
    }
    Routine ProcessUnload(std::shared_ptr<State> loadedState) override {
        return Step(this->Identifier() + " ProcessUnload(" + Id(loadedState) + ")");
    }
    void OnUnloaded() override {
        Base::OnUnloaded();
        Note(this->Identifier() + " unloaded");
    }
    void OnEntered(std::shared_ptr<State> previous) override {
        Note(this->Identifier() + " OnEntered(" + Id(previous) + ")");
    }
    void OnEnter(std::shared_ptr<State> previous) override {
        Note(this->Identifier() + " OnEnter(" + Id(previous) + ")");
    }
    void OnExited(std::shared_ptr<State> next) override { Note(this->Identifier() + " OnExited(" + Id(next) + ")"); }
    void OnExit(std::shared_ptr<State> next) override { Note(this->Identifier() + " OnExit(" + Id(next) + ")"); }
    void OnActivated(std::shared_ptr<State> previous) override {
        Note(this->Identifier() + " activated(" + Id(previous) + ")");
    }
    // An activation reaches both OnActivated and this operation. Staying silent here, and in
    // BecameInactive, keeps it to one journal line per change.
    void BecameActive(std::shared_ptr<State>) override {}
    void OnDeactivated(std::shared_ptr<State> current) override {
        Note(this->Identifier() + " deactivated(" + Id(current) + ")");
    }
    void BecameInactive(std::shared_ptr<State>) override {}

private:
    // Takes the text by value so that the coroutine frame owns it; a reference to the caller's
    // temporary would dangle if the body ran after the call had returned. Being static, it doesn't
    // touch the state object after the frame's wait.
    static Routine Step(std::string what) {
        Note(what);
        co_await Halvoran::NextFrame{};
    }
};

// The classes add nothing, but each needs to be a type of its own to be registered under its own
// name and created from the configuration.
class AlphaState : public Journaled<State> {};
class BetaState : public Journaled<State> {};
class OverlaySubState : public Journaled<SubState> {};
class PopupSubState : public Journaled<SubState> {};
// Registered below without a State base, so the "broken" entry names a type that exists but can't
// serve as a state.
class NotAState {};

class StateServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Start();
        for (const char* name : {"A", "B", "C", "O", "P"}) SceneManager::RegisterScene(name);
        // Creates the framework scene just when it is absent, so a scene that is still there
        // doesn't get a second copy of the same name.
        if (!SceneManager::GetSceneByName("Framework")) SceneManager::CreateScene("Framework");

        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        RegisterStateTypes(registry);
        registry.Class<AlphaState>("Tests.States.AlphaState", "Tests").Base<State>();
        registry.Class<BetaState>("Tests.States.BetaState", "Tests").Base<State>();
        registry.Class<OverlaySubState>("Tests.States.OverlaySubState", "Tests").Base<SubState>();
        registry.Class<PopupSubState>("Tests.States.PopupSubState", "Tests").Base<SubState>();
        registry.Class<NotAState>("Tests.States.NotAState", "Tests");

        config = std::make_shared<StatesConfigNode>();
        // Alpha and beta share scene B. A switch between them therefore has one scene to drop (A),
        // one to add (C) and one whose treatment depends on when the old scenes are released.
        config->states.push_back(Base("Tests.States.AlphaState", "alpha", {"A", "B"}));
        config->states.push_back(Base("Tests.States.BetaState", "beta", {"B", "C"}));
        config->states.push_back(Base("Tests.States.NotAState", "broken", {}));
        config->subStates.push_back(Sub("Tests.States.OverlaySubState", "overlay", {"O"}, false));
        config->subStates.push_back(Sub("Tests.States.PopupSubState", "popup", {}, false));

        journal = &notes;
        SceneManager::SceneLoaded().Add([this](Engine::Scene& scene, Engine::LoadSceneMode) {
            Note("load " + scene.Name());
            // Counted apart from the journal, so notes.clear() in the middle of a test doesn't
            // lose earlier loads.
            ++loads[scene.Name()];
        });
        SceneManager::SceneUnloaded().Add([](Engine::Scene& scene) { Note("unload " + scene.Name()); });
    }

    void TearDown() override {
        // The service goes while the journal is still set. The pointer is cleared before the
        // scenes are, so nothing raised by that clean-up is written down.
        service.reset();
        journal = nullptr;
        SceneManager::ClearSceneRegistry();
        Engine::PlayerLoop::Reset();
    }

    static StateData Base(std::string type, std::string identifier, Strings scenes) {
        StateData data;
        data.type = std::move(type);
        data.identifier = std::move(identifier);
        data.scenes = std::move(scenes);
        // No loading window is asked for, in line with the null window service that MakeService
        // supplies.
        data.showLoadingWindow = false;
        return data;
    }
    // The key given here is also the identifier the substate reports, but FindLoadedState knows it
    // under a prefix: "overlay" is found as "sub_overlay".
    static SubStateData Sub(std::string type, std::string key, Strings scenes, bool preload) {
        SubStateData data;
        data.type = std::move(type);
        data.key = std::move(key);
        data.scenes = std::move(scenes);
        data.preloadOnApplicationStart = preload;
        return data;
    }

    // Creates and initializes the service on the test's configuration, scenes and no window
    // service.
    void MakeService(const std::string& initialState) {
        config->initialState = initialState;
        StateService::Environment environment;
        // Hands out the fixture's own node, not a copy. Tests that need another configuration edit
        // it before they call Start.
        environment.config = [this] { return config; };
        environment.frameworkScene = []() -> Engine::Scene& { return *SceneManager::GetSceneByName("Framework"); };
        environment.uiService = [] { return std::shared_ptr<Halvoran::UI::IUIService>(); };
        service = std::make_shared<StateService>(environment);
        service->Initialize();
    }

    // Makes and starts the service, journaling its change events; runs the first switch.
    void Start(const std::string& initialState) {
        MakeService(initialState);
        // The handlers are added after Initialize but before StartUp; added later, they would miss
        // the change away from CoreInit.
        service->ActiveStateWillChange().Add([](const StatePtr& last, const StatePtr& next) {
            Note("WillChange(" + (last ? last->Identifier() : "none") + ", " + next->Identifier() + ")");
        });
        service->ActiveStateChanged().Add([](const StatePtr& last, const StatePtr& next) {
            Note("Changed(" + (last ? last->Identifier() : "none") + ", " + next->Identifier() + ")");
        });
        service->StartUp();
        Settle();
    }

    // Runs frames until no switch and no scene operation is under way.
    void Settle() {
        // The limit of 200 frames turns a switch that never ends into failed expectations instead
        // of a hanging test.
        for (int i = 0; i < 200 && (service->IsSwitchingState() || SceneManager::PendingOperationCount() > 0); ++i)
            Engine::PlayerLoop::RunFrame();
        // These frames run even when the loop above ends at once. They let routines advance that
        // count neither as a switch nor as a scene operation, such as a reconciliation started by
        // a test.
        Engine::PlayerLoop::RunFrames(4);
    }

    static bool IsLoaded(const std::string& scene) { return SceneManager::GetSceneByName(scene) != nullptr; }
    // Lists the stack from the base state upwards, so an open substate comes last, as in {"alpha",
    // "overlay"}.
    Strings StackIds() const {
        Strings ids;
        for (const auto& state : service->StateStack()) ids.push_back(state->Identifier());
        return ids;
    }

    std::shared_ptr<StatesConfigNode> config;
    std::shared_ptr<StateService> service;
    Strings notes;
    std::map<std::string, int> loads;
    TestSupport::LogCapture log;
};

// A base switch from alpha (A, B) to beta (B, C): the notifications and scene steps in order,
// with the old scenes released late (default) or early.
TEST_F(StateServiceTest, BaseSwitchRunsItsNotificationsAndSceneStepsInOrder) {
    struct Case {
        bool releaseEarly;
        Strings expected;
    };
    // Released late, B passes from alpha to beta without being unloaded, so the scene steps are
    // just "unload A" and "load C". Released early, alpha lets go of A and B before beta's scenes
    // are loaded, so B is unloaded and loaded again. The release also moves "alpha destroyed":
    // before the scene steps when late, after "alpha unloaded" when early.
    const Case cases[] = {
        {false,
         {"beta created", "WillChange(alpha, beta)", "alpha deactivated(beta)", "alpha OnExited(beta)",
          "alpha OnExit(beta)", "alpha ProcessUnload(beta)", "alpha destroyed", "unload A", "load C", "alpha unloaded",
          "beta ProcessLoad", "beta loaded", "Changed(alpha, beta)", "beta OnEntered(alpha)", "beta OnEnter(alpha)",
          "beta activated(alpha)"}},
        {true,
         {"beta created", "WillChange(alpha, beta)", "alpha deactivated(beta)", "alpha OnExited(beta)",
          "alpha OnExit(beta)", "alpha ProcessUnload(beta)", "unload A", "unload B", "alpha unloaded",
          "alpha destroyed", "load B", "load C", "beta ProcessLoad", "beta loaded", "Changed(alpha, beta)",
          "beta OnEntered(alpha)", "beta OnEnter(alpha)", "beta activated(alpha)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseEarly ? "released early" : "released late");
        // Rebuilds the fixture by hand so that the second case starts with a new service and
        // configuration. The two calls leave notes as they are, which is one reason for clearing
        // them after Start.
        TearDown();
        SetUp();
        // The flag belongs to the state being left, here alpha at index 0, not to the one being
        // entered.
        config->states[0].releaseScenesBeforeLoadingNewState = c.releaseEarly;
        Start("alpha");
        ASSERT_EQ(StackIds(), Strings{"alpha"});
        notes.clear();

        service->SwitchState("beta");
        Settle();

        EXPECT_EQ(notes, c.expected);
        EXPECT_EQ(StackIds(), Strings{"beta"});
        EXPECT_EQ(service->CurrentState()->Identifier(), "beta");
        EXPECT_FALSE(IsLoaded("A"));
        EXPECT_TRUE(IsLoaded("B"));
        EXPECT_TRUE(IsLoaded("C"));
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
        EXPECT_EQ(service->FindLoadedState("alpha"), nullptr);
    }
}

TEST_F(StateServiceTest, StartUpWithAnInitialStateReportsSuccessWhileTheFirstSwitchRuns) {
    MakeService("alpha");
    bool switchingAtStart = false;
    std::string activeAtStart;
    // Takes its samples while the event is being raised. They are checked right after StartUp with
    // no frame in between, so the event has to come from within that call.
    service->StartSucceeded().Add([&] {
        switchingAtStart = service->IsSwitchingState();
        activeAtStart = service->Active()->Identifier();
    });
    Strings changes;
    service->ActiveStateChanged().Add([&](const StatePtr& last, const StatePtr& next) {
        changes.push_back(last->Identifier() + "->" + next->Identifier());
    });
    service->StartUp();
    EXPECT_TRUE(service->IsStarted());
    EXPECT_TRUE(switchingAtStart);
    EXPECT_EQ(activeAtStart, "CoreTransition");
    Settle();
    EXPECT_EQ(StackIds(), Strings{"alpha"});
    // CoreTransition was the active state during the switch, yet the reported change goes straight
    // from CoreInit to alpha.
    EXPECT_EQ(changes, Strings{"CoreInit->alpha"});
    EXPECT_TRUE(IsLoaded("A") && IsLoaded("B"));

    // A second start is answered with a log message and nothing else.
    service->StartUp();
    EXPECT_EQ(log.Count("States Service already started. Redundant StartUp call."), 1);
}

TEST_F(StateServiceTest, StartUpWithoutAnInitialStateRestsInTheIdleState) {
    Start("");
    EXPECT_EQ(StackIds(), Strings{"CoreIdle"});
    // The core states don't write to the journal and no scene is needed, so this one change is the
    // whole record.
    EXPECT_EQ(notes, Strings{"Changed(CoreInit, CoreIdle)"});
    EXPECT_EQ(
        log.Count("Could not resolve state identifier for startup. The initial state key is not set in the config."),
        1);
}

TEST_F(StateServiceTest, RequestsDuringASwitchAreRefusedNotQueued) {
    Start("alpha");
    // Returns with the switch still under way. The five requests that follow arrive before a frame
    // has run, and each is refused with its own message.
    service->SwitchState("beta");
    ASSERT_TRUE(service->IsSwitchingState());
    service->SwitchState("alpha");
    service->ReloadCurrentState();
    service->EnterSubstate("overlay");
    service->ExitState<BetaState>();
    service->SwitchToIdleState();
    Settle();
    EXPECT_EQ(log.Count("Can't switch state to 'alpha', because is currently in state switching progress"), 1);
    // This is the answer to ReloadCurrentState, which has no key to name.
    EXPECT_EQ(log.Count("Can't switch state, because is currently in state switching progress"), 1);
    EXPECT_EQ(log.Count("Can't enter substate, because is currently in state switching progress"), 1);
    EXPECT_EQ(log.Count("Can't exit state 'Tests.States.BetaState', because is currently in state switching progress"),
              1);
    EXPECT_EQ(log.Count("Can't switch state to IdleState, because is currently in state switching progress"), 1);
    EXPECT_EQ(StackIds(), Strings{"beta"});
    // The refused EnterSubstate didn't even create its substate, and nothing was kept for later:
    // the switch to beta ends as if the five calls hadn't been made.
    EXPECT_EQ(service->FindLoadedState("sub_overlay"), nullptr);
}

TEST_F(StateServiceTest, ConfiguredTypesThatAreNotStatesOrUnknownKeysCreateNothing) {
    Start("alpha");
    // Three ways to fail: a configured type that isn't a state, a key the configuration doesn't
    // have, and an empty key. Each is logged and leaves alpha in place.
    service->SwitchState("broken");
    service->SwitchState("nowhere");
    service->SwitchState("");
    Settle();
    bool refusedCast = false;
    for (const auto& message : log.Messages()) {
        if (message.find("Can't create state instance of type: 'Tests.States.NotAState'") != std::string::npos)
            refusedCast = true;
    }
    EXPECT_TRUE(refusedCast);
    EXPECT_EQ(log.Count("Can't find state with key in StateConfig ('nowhere')"), 1);
    EXPECT_EQ(log.Count("Requested state instance, but the state key can't be empty!"), 1);
    EXPECT_EQ(StackIds(), Strings{"alpha"});
}

// Reloading leaves and enters the very same object: it stays the one instance under its key.
TEST_F(StateServiceTest, ReloadKeepsTheOneInstanceOfTheState) {
    Start("alpha");
    // Holding the pointer keeps the object alive, so a newly created state couldn't get the same
    // address and pass the comparisons below.
    auto alpha = service->FindLoadedState("alpha");
    ASSERT_NE(alpha, nullptr);
    notes.clear();

    service->ReloadCurrentState();
    Settle();

    EXPECT_EQ(service->FindLoadedState("alpha"), alpha);
    EXPECT_EQ(service->Active(), alpha);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "alpha destroyed"), 0);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "alpha created"), 0);
    // Its scenes went and came back.
    EXPECT_NE(std::find(notes.begin(), notes.end(), "unload A"), notes.end());
    // One load from start-up and one from the reload.
    EXPECT_EQ(loads["A"], 2);
    EXPECT_TRUE(alpha->HasResourcesLoaded());

    service->SwitchState("alpha");  // already current: the same object again
    Settle();
    EXPECT_EQ(service->FindLoadedState("alpha"), alpha);
}

TEST_F(StateServiceTest, SubstateEntersAboveTheBaseStateAndLeavesBackToIt) {
    Start("alpha");
    notes.clear();
    int leaves = 0;
    // The callback belongs to this one entry and runs when the substate is left.
    service->EnterSubstate("overlay", [&](const StatePtr& state) {
        ++leaves;
        EXPECT_EQ(state->Identifier(), "overlay");
    });
    Settle();
    // A substate loads before "WillChange", whereas a base switch announces the change first and
    // loads afterwards. Alpha is deactivated but gets neither OnExited nor an unload, because it
    // stays in the stack below.
    EXPECT_EQ(notes, (Strings{"overlay created", "load O", "overlay ProcessLoad", "overlay loaded",
                              "WillChange(alpha, overlay)", "alpha deactivated(overlay)", "Changed(alpha, overlay)",
                              "overlay OnEntered(alpha)", "overlay OnEnter(alpha)", "overlay activated(alpha)"}));
    EXPECT_EQ(StackIds(), (Strings{"alpha", "overlay"}));
    // CurrentState means the base state and ignores the substate above it; Active is the one that
    // returns the overlay.
    EXPECT_EQ(service->CurrentState()->Identifier(), "alpha");

    notes.clear();
    auto overlay = std::dynamic_pointer_cast<SubState>(service->Active());
    ASSERT_NE(overlay, nullptr);
    // Leaving finishes within the call, so the journal is compared without running a frame.
    overlay->Leave();
    // On leaving, the exit notifications come before "WillChange", and alpha is merely activated
    // again, not entered.
    EXPECT_EQ(notes, (Strings{"overlay OnExited(alpha)", "overlay OnExit(alpha)", "WillChange(overlay, alpha)",
                              "overlay deactivated(alpha)", "Changed(overlay, alpha)", "alpha activated(overlay)"}));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(StackIds(), Strings{"alpha"});
    EXPECT_TRUE(IsLoaded("O"));  // left, not unloaded

    // Entered again with its resources loaded: neither scenes nor load step run again.
    notes.clear();
    service->EnterSubstate("overlay");
    Settle();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "overlay ProcessLoad"), 0);
    overlay->Leave();
    // The second entry passed no callback and the first one's was used up, so the count stays at
    // 1.
    EXPECT_EQ(leaves, 1);

    service->ExitState("beta");
    EXPECT_EQ(log.Count("Cannot exit inactive State 'beta'"), 1);
}

TEST_F(StateServiceTest, ASwitchAbortsSubstatesTopFirstAndUnloadsThoseTheNewStateDoesNotKeep) {
    Start("alpha");
    int leaveCallbacks = 0;
    service->EnterSubstate("overlay", [&](const StatePtr&) { ++leaveCallbacks; });
    Settle();
    service->EnterSubstate("popup", [&](const StatePtr&) { ++leaveCallbacks; });
    Settle();
    ASSERT_EQ(StackIds(), (Strings{"alpha", "overlay", "popup"}));
    // Abort and leave handlers share this list. Finding just the two identifiers in it, with no
    // "left" entry, shows that a switch doesn't go through the leaving path.
    Strings aborts;
    for (const char* key : {"sub_overlay", "sub_popup"}) {
        auto substate = std::dynamic_pointer_cast<SubState>(service->FindLoadedState(key));
        substate->WillAbort().Add([&](const SubStatePtr& s) { aborts.push_back(s->Identifier()); });
        substate->WillLeave().Add([&](const SubStatePtr& s) { aborts.push_back("left " + s->Identifier()); });
    }
    // This pointer keeps the overlay alive after the service has let it go, which the Leave call
    // at the end depends on.
    auto overlay = std::dynamic_pointer_cast<SubState>(service->FindLoadedState("sub_overlay"));

    service->SwitchState("beta");
    Settle();

    // The stack was alpha, overlay, popup, so the topmost substate is aborted first.
    EXPECT_EQ(aborts, (Strings{"popup", "overlay"}));
    EXPECT_EQ(leaveCallbacks, 0);
    EXPECT_EQ(StackIds(), Strings{"beta"});
    EXPECT_EQ(service->FindLoadedState("sub_overlay"), nullptr);
    // Beta lists no substates, so the overlay goes together with its scene O. Compare leaving it
    // by hand, where O stays loaded.
    EXPECT_FALSE(IsLoaded("O"));
    EXPECT_EQ(log.Count("Will abort substate 'popup'"), 1);
    EXPECT_EQ(log.Count("Unloading substate 'overlay'"), 1);

    // The callback of the aborted entry is gone for good.
    overlay->Leave();
    EXPECT_EQ(leaveCallbacks, 0);
}

TEST_F(StateServiceTest, ANewStateKeepsTheSubstatesItListsAndTheFirstSwitchPreloadsMarkedOnes) {
    // The only entry with the preload mark: it is created and its scene P loaded during the first
    // switch, without being entered.
    config->subStates.push_back(Sub("Tests.States.PopupSubState", "preloaded", {"P"}, true));
    Internal::PreloadedSubstateInfo keep;
    keep.key = "overlay";
    // Index 1 is beta, so the overlay is prepared on a switch to beta and not at start-up with
    // alpha.
    config->states[1].substatesConfig.push_back(keep);
    Start("alpha");
    EXPECT_TRUE(IsLoaded("P"));
    ASSERT_NE(service->FindLoadedState("sub_preloaded"), nullptr);
    EXPECT_TRUE(service->FindLoadedState("sub_preloaded")->HasResourcesLoaded());
    EXPECT_EQ(service->FindLoadedState("sub_overlay"), nullptr);

    service->SwitchState("beta");
    Settle();
    auto overlay = service->FindLoadedState("sub_overlay");
    ASSERT_NE(overlay, nullptr);  // preloaded for beta
    EXPECT_TRUE(IsLoaded("O"));
    service->EnterSubstate("overlay");
    Settle();
    EXPECT_EQ(StackIds(), (Strings{"beta", "overlay"}));

    service->SwitchState("alpha");  // aborts it; alpha does not list it: unloaded
    Settle();
    EXPECT_EQ(service->FindLoadedState("sub_overlay"), nullptr);
    EXPECT_FALSE(IsLoaded("O"));
    EXPECT_NE(service->FindLoadedState("sub_preloaded"), nullptr);  // marked to stay
    EXPECT_TRUE(IsLoaded("P"));

    // The mark protects the substate from switches, not from an explicit request: this removes
    // both the object and its scene.
    service->UnloadSubstate("preloaded");
    Settle();
    EXPECT_EQ(service->FindLoadedState("sub_preloaded"), nullptr);
    EXPECT_FALSE(IsLoaded("P"));
    // A null pointer is answered with a log message about the type.
    service->UnloadSubstate(std::shared_ptr<ISubState>());
    EXPECT_EQ(log.Count("Invalid substate type. Substate has to be of type 'Halvoran.States.SubState'"), 1);
}

TEST_F(StateServiceTest, ScenesAreCountedPerHolderAndLoadedInPriorityOrder) {
    Start("");
    // Runs UpdateScenes directly, outside a switch, so that the scene counts can be followed
    // without any state locking scenes of its own.
    Halvoran::RoutineRunner runner;
    auto reconcile = [&] {
        runner.Start(service->UpdateScenes(false, std::nullopt));
        Settle();
    };

    // Locking just raises the count of holders; scenes are loaded by the next reconciliation. For
    // A the count goes 1 here, 2 with the second lock, 1 after the first release and 0 after the
    // next.
    service->LockScenes({"C", "A"});
    notes.clear();
    reconcile();
    EXPECT_EQ(notes, (Strings{"load C", "load A"}));  // C was listed first
    service->LockScenes({"A"});                       // a second holder

    service->ReleaseScenes({"A"});
    reconcile();
    EXPECT_TRUE(IsLoaded("A"));  // the second holder keeps it
    // X was never locked, so it is reported and skipped, while A from the same list is still
    // released.
    service->ReleaseScenes({"A", "X"});
    EXPECT_EQ(log.Count("Can't release 'X' scene since it doesn't belong to required scenes in StateService."), 1);
    reconcile();
    EXPECT_FALSE(IsLoaded("A"));
    EXPECT_EQ(service->FindSceneRecord("A")->semaphore.Value(), 0);
    // With the last holder gone the record remains, but its priority falls back to the default, so
    // an old place in the order doesn't carry over to a later lock.
    EXPECT_EQ(service->FindSceneRecord("A")->lastAssignedPriority, SceneLoadData::DefaultPriority);

    // The framework scene stays whatever its record says; the active scene moves off an
    // unloading scene first.
    service->LockScenes({"Framework"});
    // Leaves both scenes without a holder. C is then made the active scene, so unloading it
    // requires another scene to take over.
    service->ReleaseScenes({"Framework", "C"});
    SceneManager::SetActiveScene(*SceneManager::GetSceneByName("C"));
    reconcile();
    EXPECT_TRUE(IsLoaded("Framework"));
    EXPECT_FALSE(IsLoaded("C"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Framework");
}

TEST_F(StateServiceTest, AReconciliationWithNothingToDoStillReportsItsSteps) {
    Start("");
    std::vector<float> progress;
    int updated = 0;
    service->ProgressChangedTo().Add([&](float value) { progress.push_back(value); });
    service->ScenesWereUpdated().Add([&] { ++updated; });
    Halvoran::RoutineRunner runner;
    runner.Start(service->UpdateScenes(false, std::nullopt));
    Settle();
    // The three steps are reported at 0.4, 0.6 and 1.0 although no scene is loaded or unloaded.
    // ScenesWereUpdated, in contrast, stays silent when nothing changed.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 0.4f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_EQ(updated, 0);
}

// Two reconciliations at once: the scene is loaded by one of them only, and both end with it
// loaded.
TEST_F(StateServiceTest, TwoReconciliationsAtOnceLoadAsceneOnce) {
    Start("");
    service->LockScenes({"C"});
    Halvoran::RoutineRunner runner;
    auto first = runner.Start(service->UpdateScenes(false, std::nullopt));
    // One frame gives the first reconciliation a head start, so the second begins while the first
    // is still being carried out.
    Engine::PlayerLoop::RunFrame();
    auto second = runner.Start(service->UpdateScenes(false, std::nullopt));
    bool secondSawItLoaded = false;
    for (int i = 0; i < 50 && !(first.IsDone() && second.IsDone()); ++i) {
        Engine::PlayerLoop::RunFrame();
        // C is looked up just in frames where the second reconciliation is done, and a positive
        // answer is kept.
        if (second.IsDone() && !secondSawItLoaded) secondSawItLoaded = IsLoaded("C");
    }
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(secondSawItLoaded);
    EXPECT_EQ(loads["C"], 1);
    int copies = 0;
    // Adds 1 for each scene with this name. A lookup by name returns a single scene and couldn't
    // reveal a duplicate.
    for (int i = 0; i < SceneManager::SceneCount(); ++i) copies += SceneManager::GetSceneAt(i)->Name() == "C";
    EXPECT_EQ(copies, 1);
}

TEST_F(StateServiceTest, ASwitchReportsWeightedProgressUpToCompletion) {
    Start("alpha");
    std::vector<float> progress;
    int completed = 0;
    // Added after Start, so the values of the first switch aren't mixed in.
    service->ProgressChangedTo().Add([&](float value) { progress.push_back(value); });
    service->OperationCompleted().Add([&] { ++completed; });
    service->SwitchState("beta");
    Settle();
    ASSERT_FALSE(progress.empty());
    // Equal neighbours are allowed: progress may pause but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.front(), 0.3f);  // the old scenes are released late: a direct step
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completed, 1);
    // The final 1.0 arrives through the event; once the operation is over, the property reads 0
    // again.
    EXPECT_FLOAT_EQ(service->Progress(), 0.0f);  // nothing runs any more
    EXPECT_EQ(log.Count("Next suboperation magnitude was not set! Progress won't be viewed properly!"), 0);
}

TEST_F(StateServiceTest, ShutDownRunsEveryPendingCallbackOnceInCallOrder) {
    Start("alpha");
    Strings calls;
    // The text depends on the moment the callback runs. Expecting plain "first" means the service
    // must already count as stopped by then.
    service->ShutDown([&] { calls.push_back(service->IsStarted() ? "first while started" : "first"); });
    // The call is logged as redundant, but its callback is kept and runs after the first.
    service->ShutDown([&] { calls.push_back("second"); });
    EXPECT_EQ(log.Count("State machine is already shutting down. Redundant call."), 1);
    EXPECT_TRUE(service->IsShuttingDown());
    Settle();
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    EXPECT_FALSE(service->IsShuttingDown());
    EXPECT_EQ(StackIds(), Strings{"CoreInit"});
    EXPECT_FALSE(IsLoaded("A"));
    // An empty callback is refused with an exception even though the service is already stopped by
    // now.
    EXPECT_THROW(service->ShutDown({}), Halvoran::ArgumentNullException);

    // With nothing to shut down, the callback runs within the call, so it is checked without
    // running a frame.
    service->ShutDown([&] { calls.push_back("not started"); });
    EXPECT_EQ(calls.back(), "not started");
}

TEST_F(StateServiceTest, ExitingTheOnlyBaseStateGoesIdleAndReloadIsRefusedOnASubstate) {
    Start("alpha");
    service->EnterSubstate("overlay");
    Settle();
    service->ReloadCurrentState();
    EXPECT_EQ(log.Count("Can't reload state, as the current active state is a substate"), 1);
    // Alpha is in the stack but below the overlay, and exiting by key accepts just the topmost
    // state; anything else counts as inactive.
    service->ExitState("alpha");
    EXPECT_EQ(log.Count("Cannot exit inactive State 'alpha'"), 1);
    // Works on the top of the stack, so the same call first removes the overlay, at once, and then
    // alpha. With no base state left below, the service falls back to CoreIdle after some frames.
    service->ExitCurrentState();  // the substate
    EXPECT_EQ(StackIds(), Strings{"alpha"});
    service->ExitCurrentState();  // the base state
    Settle();
    EXPECT_EQ(StackIds(), Strings{"CoreIdle"});
}

}  // namespace
