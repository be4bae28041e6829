/*
 * Runs a cascade controller under a simulated player loop and compares the hook calls its probe
 * systems write to a shared log with an exact expected list. A test gives the controller a build
 * callback, which is called when the controller initializes, either in the first frame or through
 * an explicit Initialize, and then advances the loop frame by frame. The cases cover pass order,
 * choice of tick, teardown, thrown errors, changes made from inside a pass, and the singleton
 * variant. The player loop is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/systems/SystemsCascadeController.h"
#include "game/framework/systems/SystemsCascadeSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "game/framework/systems/SystemsTestSupport.h"

namespace SystemsTests {
namespace {

using Dalvo::SystemsCascadeController;
using Dalvo::SystemsCascadeData;

// Controllers and probes hold raw pointers to the bus and log here. GoogleTest calls TearDown
// before it destroys the fixture's members, so both still exist while the loop is reset.
class CascadeControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // The returned controller is not initialized yet, so a test can still set its build callback
    // and flags. They have to be set before the first frame or Initialize call that should see
    // them.
    template <typename C = TestController>
    Engine::Ref<C> MakeController(const std::string& name = "Cascade") {
        auto controller = Engine::GameObject::Create(name)->AddComponent<C>();
        controller->bus = &bus;
        return controller;
    }

    Dalvo::ProjectEventBus bus;
    Log log;
    TestSupport::LogCapture engineLog;
};

TEST_F(CascadeControllerTest, TheStartInitializesOnceAndEachFrameRunsTheExecuteThenTheCleanupSystems) {
    auto controller = MakeController();
    // The hooks are mixed on purpose: A has all four, B only execute, C no execute. The expected
    // log shows that a frame finishes the whole execute list before the first cleanup, so
    // B.Execute comes before A.Cleanup.
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Everything>(log, "A");
        cascade.Emplace<Probe<ExecuteHook>>(log, "B");
        cascade.Emplace<Probe<CleanupHook, InitializeHook>>(log, "C");
    };
    EXPECT_FALSE(controller->IsInitialized());

    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(log, (Log{"A.Initialize", "C.Initialize", "A.Execute", "B.Execute", "A.Cleanup", "C.Cleanup"}));

    // The second frame must repeat the passes without the Initialize entries, and the creation
    // count staying at 1 shows that the cascade was not rebuilt.
    log.clear();
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(log, (Log{"A.Execute", "B.Execute", "A.Cleanup", "C.Cleanup"}));
    EXPECT_EQ(controller->created, 1);
}

TEST_F(CascadeControllerTest, AnExplicitInitializeIsNotRepeatedByTheStart) {
    auto controller = MakeController();
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Probe<InitializeHook>>(log, "A");
    };
    // Three chances to initialize, two direct calls and the start within the frames, must leave
    // one creation and one log entry.
    controller->Initialize();
    controller->Initialize();
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(controller->created, 1);
    EXPECT_EQ(log, (Log{"A.Initialize"}));
}

TEST_F(CascadeControllerTest, WithoutInitializeOnStartNoPassRunsUntilItIsInitialized) {
    auto controller = MakeController();
    controller->initializeOnStart = false;
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Probe<ExecuteHook>>(log, "A");
    };
    // Without the flag the frames do not even build a cascade, hence the null data and not just an
    // empty log.
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller->CascadeData(), nullptr);

    controller->Initialize();
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(log, (Log{"A.Execute"}));
}

struct TickCase {
    std::string name;
    SystemsCascadeController::UpdateType updateType;
    Log frame;  // with two fixed steps a frame: F fixed step, U update, L late update
};

void PrintTo(const TickCase& tickCase, std::ostream* out) { *out << tickCase.name; }

class CascadeTickTest : public CascadeControllerTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(CascadeTickTest, TheUpdateTypeChoosesTheTickOfThePasses) {
    // Exact in binary: two fixed steps in every frame.
    Engine::PlayerLoop::SetFrameTime(1.0 / 32.0);
    Engine::Time::SetFixedDeltaTime(1.0f / 64.0f);
    auto controller = MakeController();
    controller->updateType = GetParam().updateType;
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        auto pass = cascade.Emplace<Probe<ExecuteHook>>(log, "pass");
        // A null log silences the probe's own "pass.Execute" entry, while its action still runs
        // and writes the bare "pass" used in the expected lists.
        pass->log = nullptr;
        pass->on["Execute"] = [this] { log.push_back("pass"); };
    };
    // This frame gets the initialization and first passes out of the way. The markers are added
    // only afterwards, so the log compared below holds exactly one complete frame.
    Engine::PlayerLoop::RunFrame();
    log.clear();
    Engine::PlayerLoop::FixedUpdateEvent().Add([this] { log.push_back("F"); });
    Engine::PlayerLoop::UpdateEvent().Add([this] { log.push_back("U"); });
    Engine::PlayerLoop::LateUpdateEvent().Add([this] { log.push_back("L"); });
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(log, GetParam().frame);
}

// In each list "pass" stands just before the marker of its own phase. With 1/32 s frames and 1/64
// s steps, Fixed runs two passes a frame, while Normal and Late run one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CascadeTickTest,
    ::testing::Values(TickCase{"Normal", SystemsCascadeController::UpdateType::Normal, {"F", "F", "pass", "U", "L"}},
                      TickCase{"Fixed", SystemsCascadeController::UpdateType::Fixed, {"pass", "F", "pass", "F", "U", "L"}},
                      TickCase{"Late", SystemsCascadeController::UpdateType::Late, {"F", "F", "U", "pass", "L"}}),
    TestSupport::NameField());

TEST_F(CascadeControllerTest, DeinitializeTearsDownReleasesTheSystemsAndStopsThePasses) {
    auto controller = MakeController();
    // A weak pointer watches A without owning it, so it expires as soon as the cascade lets go of
    // the system.
    std::weak_ptr<Everything> first;
    controller->build = [&](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        auto a = cascade.Emplace<Everything>(log, "A");
        if (first.expired()) first = a;
        cascade.Emplace<Probe<TearDownHook>>(log, "B");
    };
    Engine::PlayerLoop::RunFrame();
    log.clear();
    controller->Deinitialize();
    EXPECT_EQ(log, (Log{"A.TearDown", "B.TearDown"}));
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_TRUE(first.expired());
    controller->Deinitialize();  // nothing left to tear down

    log.clear();
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(log.empty());

    // Initialized again, it builds a new cascade.
    controller->Initialize();
    Engine::PlayerLoop::RunFrame();
    // The second count proves a fresh cascade. B has nothing but a teardown hook, so only A shows
    // up in the new frame.
    EXPECT_EQ(controller->created, 2);
    EXPECT_EQ(log, (Log{"A.Initialize", "A.Execute", "A.Cleanup"}));
}

TEST_F(CascadeControllerTest, AnExecuteSystemAddedDuringAPassRunsInThatPass) {
    auto controller = MakeController();
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        auto adder = cascade.Emplace<Probe<ExecuteHook>>(log, "A");
        // The size check limits this to one addition: the list has 1 entry on the first call and 2
        // afterwards. The list grows while the pass is walking it, so a pass that fixed its length
        // at the start would miss "Added".
        adder->on["Execute"] = [this, &cascade] {
            if (cascade.ExecuteSystems.size() == 1) cascade.Emplace<Probe<ExecuteHook>>(log, "Added");
        };
    };
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(log, (Log{"A.Execute", "Added.Execute"}));
}

TEST_F(CascadeControllerTest, AnErrorEndsThePassAtTheSystemAndTheNextTickStartsAFreshPass) {
    auto controller = MakeController();
    bool fail = true;
    controller->build = [&](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Probe<ExecuteHook>>(log, "A");
        auto failing = cascade.Emplace<Probe<ExecuteHook>>(log, "B");
        failing->on["Execute"] = [&fail] {
            if (fail) {
                // The flag is cleared before the throw, so the same system succeeds on the next
                // frame.
                fail = false;
                throw std::runtime_error("system failed");
            }
        };
        cascade.Emplace<Probe<ExecuteHook, CleanupHook>>(log, "C");
    };
    Engine::PlayerLoop::RunFrame();
    // B's entry is there because a probe logs before it runs its action. C gets neither its
    // execute nor its cleanup call, so an error skips the cleanup systems of that pass too. The
    // exception does not leave RunFrame but ends up in the engine log.
    EXPECT_EQ(log, (Log{"A.Execute", "B.Execute"}));
    EXPECT_EQ(engineLog.Count("system failed"), 1);

    log.clear();
    Engine::PlayerLoop::RunFrame();
    // The new pass starts again from A and does not resume at C.
    EXPECT_EQ(log, (Log{"A.Execute", "B.Execute", "C.Execute", "C.Cleanup"}));
}

TEST_F(CascadeControllerTest, AnInitializeErrorReachesTheCallerAndLeavesTheControllerUninitialized) {
    auto controller = MakeController();
    // With the start switched off, the explicit calls below are the only attempts to initialize.
    controller->initializeOnStart = false;
    bool fail = true;
    controller->build = [&](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Everything>(log, "A");
        auto failing = cascade.Emplace<Probe<InitializeHook>>(log, "B");
        failing->on["Initialize"] = [&fail] {
            // Unlike a one-time failure, this one repeats until the test clears the flag, so the
            // outcome of each attempt is under the test's control.
            if (fail) throw std::runtime_error("initialize failed");
        };
    };
    EXPECT_THROW(controller->Initialize(), std::runtime_error);
    EXPECT_FALSE(controller->IsInitialized());
    log.clear();
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(log.empty()) << "no pass before the initialization completed";

    fail = false;
    controller->Initialize();
    EXPECT_TRUE(controller->IsInitialized());
    // The retry went through CreateSystems again, so the half-initialized cascade of the failed
    // attempt was not reused.
    EXPECT_EQ(controller->created, 2);
}

TEST_F(CascadeControllerTest, ASystemThatDeinitializesTheControllerEndsThePassAndIsReleasedAfterIt) {
    auto controller = MakeController();
    std::weak_ptr<Everything> stopper;
    bool aliveInItsOwnCall = false;
    controller->build = [&](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        auto a = cascade.Emplace<Everything>(log, "A");
        stopper = a;
        // The action captures the weak pointer and not the shared one. Holding a shared pointer to
        // A inside A's own action would form a cycle, and A would never be released.
        a->on["Execute"] = [&] {
            controller->Deinitialize();
            // Deinitialize has returned here but A's Execute is still on the stack. If the cascade
            // were freed at once, the running action would be destroyed under itself, so the
            // release has to wait until the pass unwinds.
            aliveInItsOwnCall = !stopper.expired();
        };
        cascade.Emplace<Probe<ExecuteHook>>(log, "B");
    };
    Engine::PlayerLoop::RunFrame();
    // Teardown happens inside the call, and after it neither B.Execute nor A.Cleanup follows.
    EXPECT_EQ(log, (Log{"A.Initialize", "A.Execute", "A.TearDown"}));
    EXPECT_TRUE(aliveInItsOwnCall);
    EXPECT_TRUE(stopper.expired());
    EXPECT_FALSE(controller->IsInitialized());
}

TEST_F(CascadeControllerTest, DestroyingTheObjectTearsTheCascadeDown) {
    auto controller = MakeController();
    controller->build = [this](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
        cascade.Emplace<Probe<ExecuteHook, TearDownHook>>(log, "A");
    };
    Engine::PlayerLoop::RunFrame();
    log.clear();
    Engine::Object::Destroy(&controller->GetGameObject());
    // The first frame still runs A once and then tears it down; the second shows that no further
    // pass or teardown comes.
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(log, (Log{"A.Execute", "A.TearDown"})) << "destruction takes effect at the end of the frame";
}

class CascadeSingletonTest : public CascadeControllerTest {
protected:
    // The name labels both the object and its probe, so the log tells which controller's cascade
    // ran. It is captured by value because the callback runs after this function has returned.
    Engine::Ref<SoleController> MakeSole(const std::string& name) {
        auto controller = MakeController<SoleController>(name);
        controller->build = [this, name](SystemsCascadeData& cascade, Dalvo::IEventBus*) {
            cascade.Emplace<Probe<InitializeHook, TearDownHook>>(log, name);
        };
        return controller;
    }
};

TEST_F(CascadeSingletonTest, TheFirstToStartIsTheInstanceAndASecondDestroysItsOwnObject) {
    EXPECT_EQ(SoleController::Instance(), nullptr);
    auto first = MakeSole("First");
    auto second = MakeSole("Second");
    // The raw address is taken while the second controller still exists, since its reference turns
    // empty later. It is only compared, never dereferenced.
    SoleController* secondController = second.Get();
    Engine::PlayerLoop::RunFrame();

    EXPECT_EQ(SoleController::Instance(), first.Get());
    EXPECT_FALSE(second) << "the newcomer's object is destroyed";
    // With no entry from "Second", the newcomer neither initialized nor tore down any system.
    EXPECT_EQ(log, (Log{"First.Initialize"}));
    EXPECT_NE(SoleController::Instance(), secondController);
}

TEST_F(CascadeSingletonTest, DestroyingTheInstanceClearsItAndTearsDown) {
    auto first = MakeSole("First");
    Engine::PlayerLoop::RunFrame();
    Engine::Object::Destroy(&first->GetGameObject());
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(SoleController::Instance(), nullptr);
    EXPECT_EQ(log, (Log{"First.Initialize", "First.TearDown"}));

    // The place is free for the next one.
    auto next = MakeSole("Next");
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(SoleController::Instance(), next.Get());
}

TEST_F(CascadeSingletonTest, OneNotDestroyableOnLoadMovesToTheKeptScene) {
    auto kept = MakeSole("Kept");
    // The flag has to be set before the frame in which the controller starts.
    kept->isDestroyableOnLoad = false;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(kept->GetGameObject().GetScene().Name(), Engine::World::DontDestroyOnLoadSceneName);

    // The kept instance has to go first; otherwise "Plain" would be the second controller and
    // destroy its own object.
    Engine::Object::Destroy(&kept->GetGameObject());
    Engine::PlayerLoop::RunFrame();
    auto plain = MakeSole("Plain");
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(plain->GetGameObject().GetScene().Name(), Engine::World::DefaultFirstSceneName);
}

}  // namespace
}  // namespace SystemsTests
