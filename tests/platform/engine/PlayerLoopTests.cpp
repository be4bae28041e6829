/*
 * Drives the player loop by hand and checks its clocks, the order of calls within a frame, its
 * hooks, and how it starts, resets and shuts down. Components, static events and hooks append
 * names to one shared call log, which the tests compare with the exact expected sequence.
 * Exceptions thrown by handlers and hooks inside a frame end up in the engine log and do not stop
 * the frame. Reset drops objects, event handlers and startup hooks, but keeps frame hooks and
 * reset hooks, so those are held as subscriptions that end with the test.
 */
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "EngineTest.h"
#include "base/Event.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace EngineTests {
namespace {

using Engine::GameObject;
using Engine::PlayerLoop;
using Engine::StartupPhase;
using Engine::Time;

class Clocks : public EngineTest {};

// One row of the table: the loop runs the given number of frames and must have made exactly
// expectedSteps fixed steps by the end.
struct StepCase {
    double frameTime;
    float fixedDelta;
    float timeScale;
    int frames;
    std::int64_t expectedSteps;
};

TEST_F(Clocks, FixedStepsFollowTheAccumulatedScaledTime) {
    // Steps are the whole fixed deltas contained in frames x frame time x scale, and the rest is
    // carried over. Two frames of 1/60 s gather 0.0333 s, which holds one step of 0.02 and leaves
    // 0.0133. At half scale, 60 frames gather 0.5 s and give 25 steps.
    const StepCase cases[] = {
        {1.0 / 60.0, 0.02f, 1.0f, 60, 50},   // 1 s holds exactly 50 steps despite rounding
        {1.0 / 60.0, 0.02f, 1.0f, 1, 0},     // not yet a whole step
        {1.0 / 60.0, 0.02f, 1.0f, 2, 1},
        {1.0 / 60.0, 0.02f, 0.5f, 60, 25},
        {1.0 / 60.0, 0.02f, 2.0f, 60, 100},
        {1.0 / 60.0, 0.02f, 0.0f, 60, 0},    // paused scaled time: no physics
        {0.1, 0.02f, 1.0f, 1, 5},            // a long frame runs several steps
        {0.1, 0.02f, 1.0f, 3, 15},
        {0.005, 0.02f, 1.0f, 3, 0},
        {0.005, 0.02f, 1.0f, 4, 1},
        {1.0 / 30.0, 0.01f, 1.0f, 30, 100},
        {0.1, 0.1f, 1.0f, 10, 10},           // 0.1f is a hair above 0.1: still one step a frame
        {1.0 / 60.0, 0.05f, 1.0f, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameTime << " s, fixed " << c.fixedDelta << " s, scale "
                                        << c.timeScale << ", " << c.frames << " frames");
        // Each case starts from a clean loop, with no gathered time, objects or handlers from the
        // case before. The settings have to follow the reset, which puts them back to their
        // defaults.
        PlayerLoop::Reset();
        PlayerLoop::SetFrameTime(c.frameTime);
        Time::SetFixedDeltaTime(c.fixedDelta);
        Time::SetTimeScale(c.timeScale);
        auto recorder = AddRecorder(GameObject::Create("A"));
        calls->clear();
        int stepEvents = 0;
        // The handler refers to a local of this pass of the loop. The Reset at the head of the
        // next pass drops it before another frame runs.
        PlayerLoop::FixedUpdateEvent().Add([&] { ++stepEvents; });

        EXPECT_EQ(PlayerLoop::RunFrames(c.frames), c.frames);
        EXPECT_EQ(PlayerLoop::FixedStepCount(), c.expectedSteps);
        // The loop's own counter, the component's calls and the static event must all agree on the
        // number of steps.
        EXPECT_EQ(std::count(calls->begin(), calls->end(), "A.FixedUpdate"), c.expectedSteps);
        EXPECT_EQ(stepEvents, c.expectedSteps);
        EXPECT_NEAR(Time::FixedTime(), c.expectedSteps * c.fixedDelta, 1e-4);
    }
}

// A driver that plays something again starts its physics on the frames a fresh loop would.
TEST_F(Clocks, AResetFixedStepPhaseDropsThePartOfAStepGathered) {
    PlayerLoop::Reset();
    PlayerLoop::SetFrameTime(1.0 / 60.0);
    Time::SetFixedDeltaTime(0.02f);
    PlayerLoop::RunFrames(1);
    ASSERT_EQ(PlayerLoop::FixedStepCount(), 0);
    // One frame has gathered 0.0167 s of the 0.02 s a step needs. With that dropped, the second
    // frame reaches 0.0167 again and makes no step, and the third reaches 0.0333 and makes one.
    Time::ResetFixedStepPhase();
    PlayerLoop::RunFrames(1);
    EXPECT_EQ(PlayerLoop::FixedStepCount(), 0) << "the part gathered before would have made a whole step";
    PlayerLoop::RunFrames(1);
    EXPECT_EQ(PlayerLoop::FixedStepCount(), 1);
}

TEST_F(Clocks, ScaledUnscaledAndRealTimeAdvanceByTheFrameTime) {
    PlayerLoop::SetFrameTime(0.05);
    Time::SetTimeScale(0.5f);
    // The starting values are the opposite of what is expected, so a handler that never ran would
    // fail the checks.
    float deltaInUpdate = -1, deltaInFixed = -1, timeInFixed = -1;
    bool fixedFlagInFixed = false, fixedFlagInUpdate = true;
    PlayerLoop::UpdateEvent().Add([&] {
        deltaInUpdate = Time::DeltaTime();
        fixedFlagInUpdate = Time::InFixedTimeStep();
    });
    PlayerLoop::FixedUpdateEvent().Add([&] {
        // Inside a fixed step the general clock functions answer for the step: the delta is the
        // fixed delta and the scaled time is the fixed time.
        deltaInFixed = Time::DeltaTime();
        timeInFixed = Time::ScaledTime();
        fixedFlagInFixed = Time::InFixedTimeStep();
    });

    PlayerLoop::RunFrames(10);

    EXPECT_EQ(Time::FrameCount(), 10);
    // Ten frames of 0.05 s make 0.5 s unscaled, and at half scale 0.25 s scaled.
    EXPECT_NEAR(Time::ScaledTime(), 0.25f, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.5f, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartupAsDouble(), 0.5, 1e-12);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(deltaInUpdate, 0.025f);
    EXPECT_FLOAT_EQ(deltaInFixed, Time::FixedDeltaTime());
    EXPECT_NEAR(timeInFixed, Time::FixedTime(), 1e-6);
    EXPECT_TRUE(fixedFlagInFixed);
    EXPECT_FALSE(fixedFlagInUpdate);
    // Fixed time trails scaled time by the part of a step still being gathered and must not run
    // ahead of it; the small margin covers float rounding.
    EXPECT_LE(Time::FixedTime(), Time::ScaledTime() + 1e-6f);
}

TEST_F(Clocks, RefusesSettingsThatCannotWork) {
    EXPECT_THROW(Time::SetTimeScale(-1.0f), Halvoran::ArgumentOutOfRangeException);
    // NaN compares false with any number, so a plain test for values below zero would let it
    // through.
    EXPECT_THROW(Time::SetTimeScale(NAN), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(PlayerLoop::SetFrameTime(0.0), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(PlayerLoop::SetFrameTime(INFINITY), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(PlayerLoop::RunFrames(-1), Halvoran::ArgumentOutOfRangeException);
    // The refused values must not have been stored: both settings still hold their defaults.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::DefaultFixedDeltaTime);
}

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, StaticEventsRunAfterTheComponentsOfTheirPhase) {
    AddRecorder(GameObject::Create("A"));
    PlayerLoop::FixedUpdateEvent().Add([this] { calls->push_back("FixedUpdateEvent"); });
    PlayerLoop::UpdateEvent().Add([this] { calls->push_back("UpdateEvent"); });
    PlayerLoop::LateUpdateEvent().Add([this] { calls->push_back("LateUpdateEvent"); });
    // Adding the recorder has already logged calls such as Awake and OnEnable. They are taken out
    // here so that the list below starts with the frame itself.
    TakeCalls();
    PlayerLoop::RunFrame();
    EXPECT_EQ(*calls, (CallLog{"A.Start", "A.FixedUpdate", "FixedUpdateEvent", "A.Update", "UpdateEvent",
                               "A.LateUpdate", "LateUpdateEvent"}));
}

TEST_F(FrameOrder, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    AddRecorder(GameObject::Create("A"));
    PlayerLoop::UpdateEvent().Add([] { throw std::runtime_error("handler failed"); });
    TakeCalls();
    PlayerLoop::RunFrame();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "handler failed"), 1);
    // The last entry comes from the phase after the failing event, which shows that the frame ran
    // to its end.
    EXPECT_EQ(calls->back(), "A.LateUpdate");
}

TEST_F(FrameOrder, FramesCannotNestAndEndAfterShutdown) {
    // The inner call throws inside the handler and is logged like any other failing handler. The
    // outer frame finishes, and the frame count stays at 1.
    PlayerLoop::UpdateEvent().Add([] { PlayerLoop::RunFrame(); });
    PlayerLoop::RunFrame();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Frames cannot be run from inside a frame."), 1);
    EXPECT_EQ(Time::FrameCount(), 1);

    PlayerLoop::Shutdown();
    EXPECT_THROW(PlayerLoop::RunFrame(), Halvoran::InvalidOperationException);
}

TEST_F(FrameOrder, QuitStopsTheLoopAfterTheCurrentFrame) {
    PlayerLoop::UpdateEvent().Add([] {
        if (Time::FrameCount() == 3) Engine::Runtime::Quit();
    });
    // Quit is asked for during the third frame, which still completes and is counted. The request
    // stays in force, so the second call runs no frames and returns 0.
    EXPECT_EQ(PlayerLoop::RunFrames(10), 3);
    EXPECT_TRUE(PlayerLoop::IsQuitRequested());
    EXPECT_EQ(PlayerLoop::RunFrames(10), 0);
}

// Hooks outlive Reset, so every hook a test adds is subscribed and ends with the test.
class FrameHooks : public EngineTest {
protected:
    // The subscriptions go first, because the hooks refer to this fixture and to its call log.
    // They have to end before the base class takes its part down.
    void TearDown() override {
        added.clear();
        EngineTest::TearDown();
    }

    // The hook takes its own copy of the name, as it is called long after this function has
    // returned.
    Halvoran::ScopedSubscription& Hook(Engine::FramePhase phase, std::string name, int order = 0) {
        return Keep(PlayerLoop::SubscribeFrameHook(phase, [this, name] { calls->push_back(name); }, order));
    }
    // The fixture takes ownership, and the caller gets a reference with which it can end the hook
    // early. Adding at the end of a deque leaves references to its other elements valid, where a
    // vector could move them.
    Halvoran::ScopedSubscription& Keep(Halvoran::ScopedSubscription subscription) {
        return added.emplace_back(std::move(subscription));
    }

    // A deque, so that a test may hold on to one while it adds more.
    std::deque<Halvoran::ScopedSubscription> added;
};

TEST_F(FrameHooks, RunInTheirPhaseAroundTheComponentsByOrderThenRegistration) {
    using Engine::FramePhase;
    AddRecorder(GameObject::Create("A"));
    PlayerLoop::FixedUpdateEvent().Add([this] { calls->push_back("FixedUpdateEvent"); });
    PlayerLoop::LateUpdateEvent().Add([this] { calls->push_back("LateUpdateEvent"); });
    // Registered first but with order 10, it must run last in its phase: the lower order wins, and
    // registration decides between equals, as with "input" and "ui events".
    Hook(FramePhase::AfterLateUpdate, "audio", 10);
    Hook(FramePhase::AfterLateUpdate, "layout");
    Hook(FramePhase::AfterFixedStep, "physics step");
    Hook(FramePhase::BeforeFixedStep, "physics sync");
    Hook(FramePhase::BeforeUpdate, "input", -1);
    Hook(FramePhase::BeforeUpdate, "ui events", -1);
    Hook(FramePhase::AfterLateUpdate, "layout again");
    TakeCalls();

    PlayerLoop::SetFrameTime(0.04);  // two fixed steps
    PlayerLoop::RunFrame();

    // The fixed-step hooks surround each step, not each frame, so their group appears twice before
    // the update begins. Hooks after the late update run behind both the components and the static
    // event of that phase.
    EXPECT_EQ(*calls, (CallLog{"A.Start", "physics sync", "A.FixedUpdate", "FixedUpdateEvent", "physics step",
                               "physics sync", "A.FixedUpdate", "FixedUpdateEvent", "physics step", "input",
                               "ui events", "A.Update", "A.LateUpdate", "LateUpdateEvent", "layout", "layout again",
                               "audio"}));
}

TEST_F(FrameHooks, HooksAddedOrRemovedDuringAFrame) {
    using Engine::FramePhase;
    auto& late = Hook(FramePhase::BeforeUpdate, "late");
    // The order of -1 places this hook before "late", although it is registered after it.
    // Otherwise "late" would already have run when it is removed.
    Keep(PlayerLoop::SubscribeFrameHook(
        FramePhase::BeforeUpdate,
        [this, &late] {
            // It acts in the first frame alone; later frames would otherwise add the hooks again.
            if (Time::FrameCount() != 1) return;
            calls->push_back("adding");
            Hook(FramePhase::BeforeUpdate, "same phase");    // from the next pass of its phase
            Hook(FramePhase::AfterLateUpdate, "later phase");  // in this frame
            late.Reset();                                      // not even in this pass
        },
        -1));

    PlayerLoop::RunFrame();
    // "late" is missing because it was removed before its turn, and "same phase" because the pass
    // through its phase had already begun. The next frame shows that the added hooks stay.
    EXPECT_EQ(TakeCalls(), (CallLog{"adding", "later phase"}));
    PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), (CallLog{"same phase", "later phase"}));
}

// What the driver's reports rely on: an object that holds its hook's subscription is not called
// once it has gone, wherever the subscription went in between.
TEST_F(FrameHooks, AHookEndsWithItsSubscription) {
    // Stands for an object whose hook is to end with it: the subscription is a member, so
    // destroying the watcher ends the hook.
    struct Watcher {
        explicit Watcher(CallLog& log) : calls(log) {}
        void Attach(std::string name) {
            // The function captures the log and not the watcher. A hook whose subscription has
            // been moved out can therefore still run after its watcher is gone.
            hook = PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate,
                                                  [&log = calls, name] { log.push_back(name); });
        }
        CallLog& calls;
        Halvoran::ScopedSubscription hook;
    };
    auto gone = std::make_unique<Watcher>(*calls);
    gone->Attach("gone");
    auto moved = std::make_unique<Watcher>(*calls);
    moved->Attach("moved");
    // Ownership of the hook moves to this variable, and the watcher is left with nothing to end
    // when it is destroyed.
    Halvoran::ScopedSubscription kept = std::move(moved->hook);
    // One that ends itself from inside its own call finishes that call.
    Halvoran::ScopedSubscription once;
    // The variable is declared before this assignment so that the function can refer to it. The
    // function uses its captures after ending its own subscription, so the loop must keep it alive
    // until it returns.
    once = PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [this, &once] {
        once.Reset();
        calls->push_back("once");
    });
    PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), (CallLog{"gone", "moved", "once"}));

    // Destroying the first watcher ends its hook. Destroying the second does not, because its
    // subscription now lives in "kept", and so "moved" is still called.
    gone.reset();
    moved.reset();
    PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), CallLog{"moved"});
    kept.Reset();
    PlayerLoop::RunFrame();
    EXPECT_EQ(TakeCalls(), CallLog{});
}

TEST_F(FrameHooks, AFailingHookIsLoggedAndTheOthersStillRun) {
    // The failing hook is registered first in the same phase, so "next" can run only if the loop
    // goes on after the exception.
    Keep(PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [] { throw std::runtime_error("no input"); }));
    Hook(Engine::FramePhase::BeforeUpdate, "next");
    PlayerLoop::RunFrame();
    EXPECT_EQ(*calls, CallLog{"next"});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no input"), 1);
    EXPECT_THROW(PlayerLoop::AddFrameHook(Engine::FramePhase::BeforeUpdate, nullptr), Halvoran::ArgumentNullException);
    // The cast to void states that the returned subscription is dropped on purpose.
    EXPECT_THROW(static_cast<void>(PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, nullptr)),
                 Halvoran::ArgumentNullException);
}

TEST_F(FrameHooks, ResetRunsTheResetHooksAndKeepsEveryHook) {
    // A subsystem of its own: state that only its reset hook puts back.
    auto resets = std::make_shared<int>(0);
    Keep(PlayerLoop::SubscribeResetHook([resets] { ++*resets; }));
    Keep(PlayerLoop::SubscribeResetHook([resets, this] {
        // One first used during the reset is reset as well.
        if (*resets == 1) Keep(PlayerLoop::SubscribeResetHook([resets] { *resets += 10; }));
    }));
    Hook(Engine::FramePhase::AfterLateUpdate, "layout");
    auto object = GameObject::Create("A");

    PlayerLoop::Reset();
    // The first hook makes the counter 1, the second sees that 1 and adds a third, and the third
    // runs in the same reset: 1 + 10 = 11.
    EXPECT_EQ(*resets, 11);
    EXPECT_FALSE(object);  // the world's own reset hook ran too
    PlayerLoop::RunFrame();
    // The frame hook is still there after the reset, unlike a handler added to a static event.
    EXPECT_EQ(*calls, CallLog{"layout"});

    PlayerLoop::Reset();
    // The counter goes from 11 to 12, so the second hook adds nothing this time, and the kept
    // third hook brings it to 22.
    EXPECT_EQ(*resets, 22);
    EXPECT_THROW(PlayerLoop::AddResetHook(nullptr), Halvoran::ArgumentNullException);
}

class StartupHooks : public EngineTest {};

TEST_F(StartupHooks, RunOnceAroundTheFirstSceneLoadInRegistrationOrder) {
    auto& scene = Engine::World::Instance().ActiveScene();
    PlayerLoop::AddStartupHook(StartupPhase::AfterSceneLoad, [&] {
        calls->push_back(std::string("after 1, loaded ") + (scene.IsLoaded() ? "yes" : "no"));
    });
    PlayerLoop::AddStartupHook(StartupPhase::BeforeSceneLoad, [&] {
        calls->push_back(std::string("before 1, loaded ") + (scene.IsLoaded() ? "yes" : "no"));
        // With false, the recorder logs no per-frame calls: two frames run, yet the list below has
        // no Update entries.
        AddRecorder(GameObject::Create("Early"), false);
        // A hook added while its own phase is running still gets its turn in that phase, before
        // the scene counts as loaded.
        PlayerLoop::AddStartupHook(StartupPhase::BeforeSceneLoad, [&] { calls->push_back("before 2"); });
    });
    PlayerLoop::AddStartupHook(StartupPhase::AfterSceneLoad, [&] { calls->push_back("after 2"); });

    PlayerLoop::RunFrames(2);
    PlayerLoop::Start();  // already started: nothing runs again

    // The phase counts before registration: the "before" hooks run first although "after 1" was
    // added ahead of them. Early wakes as soon as it is created, but its Start waits until the
    // startup hooks are done.
    EXPECT_EQ(*calls, (CallLog{"before 1, loaded no", "Early.Awake", "Early.OnEnable", "before 2",
                               "after 1, loaded yes", "after 2", "Early.Start"}));
    EXPECT_THROW(PlayerLoop::AddStartupHook(StartupPhase::AfterSceneLoad, [] {}),
                 Halvoran::InvalidOperationException);
    // A null function is reported as such even though startup is already over.
    EXPECT_THROW(PlayerLoop::AddStartupHook(StartupPhase::BeforeSceneLoad, nullptr),
                 Halvoran::ArgumentNullException);
}

TEST_F(StartupHooks, AFailingHookIsLoggedAndTheOthersStillRun) {
    PlayerLoop::AddStartupHook(StartupPhase::BeforeSceneLoad, [] { throw std::runtime_error("no config"); });
    PlayerLoop::AddStartupHook(StartupPhase::BeforeSceneLoad, [this] { calls->push_back("second"); });
    // Start runs the startup hooks by itself, without a frame.
    PlayerLoop::Start();
    EXPECT_EQ(*calls, CallLog{"second"});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "no config"), 1);
}

class ApplicationNotifications : public EngineTest {};

TEST_F(ApplicationNotifications, ReachRunningComponentsThenTheStaticEventsOnlyOnChange) {
    AddRecorder(GameObject::Create("On"), false);
    // Disabled, this component must receive nothing, so no entry with "Off" may appear in the
    // list.
    AddRecorder(GameObject::Create("Off"), false)->SetEnabled(false);
    PlayerLoop::ApplicationPauseEvent().Add([this](bool paused) { calls->push_back(paused ? "paused" : "resumed"); });
    PlayerLoop::ApplicationFocusEvent().Add([this](bool focus) { calls->push_back(focus ? "focused" : "unfocused"); });
    PlayerLoop::RunFrame();
    TakeCalls();

    PlayerLoop::SetApplicationPaused(true);
    PlayerLoop::SetApplicationPaused(true);  // no change, no notification
    // The application counts as focused from the start, so losing focus is the first change that
    // is reported.
    PlayerLoop::SetApplicationFocus(false);
    PlayerLoop::SetApplicationFocus(true);
    PlayerLoop::SetApplicationPaused(false);

    EXPECT_EQ(*calls, (CallLog{"On.Pause(true)", "paused", "On.Focus(false)", "unfocused", "On.Focus(true)",
                               "focused", "On.Pause(false)", "resumed"}));
    EXPECT_FALSE(PlayerLoop::IsApplicationPaused());
    EXPECT_TRUE(PlayerLoop::HasApplicationFocus());
}

TEST_F(ApplicationNotifications, ShutdownSendsQuitThenDestroysEverythingOnce) {
    auto on = GameObject::Create("On");
    AddRecorder(on, false);
    PlayerLoop::ApplicationQuitEvent().Add([this] { calls->push_back("quit event"); });
    PlayerLoop::RunFrame();
    TakeCalls();

    PlayerLoop::Shutdown();
    // The second call must add nothing: each entry below appears once.
    PlayerLoop::Shutdown();

    // Components hear of the quit before the static event does, and the objects are destroyed
    // after both, so quit handlers still find them alive.
    EXPECT_EQ(*calls, (CallLog{"On.Quit", "quit event", "On.OnDisable", "On.OnDestroy"}));
    EXPECT_FALSE(on);
    EXPECT_TRUE(PlayerLoop::IsShutDown());
}

TEST_F(ApplicationNotifications, ResetForgetsHandlersHooksAndObjectsWithoutCallingThem) {
    auto object = GameObject::Create("A");
    AddRecorder(object, false);
    int updates = 0;
    PlayerLoop::UpdateEvent().Add([&] { ++updates; });
    // No frame has run yet, so this hook is still waiting for startup. The frame after the reset
    // would call it if it had been kept.
    PlayerLoop::AddStartupHook(StartupPhase::AfterSceneLoad, [&] { ++updates; });
    Time::SetTimeScale(3.0f);
    TakeCalls();

    PlayerLoop::Reset();
    PlayerLoop::RunFrame();

    // Unlike Shutdown, Reset drops the objects silently: no OnDisable or OnDestroy reaches the
    // log.
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(object);
    // The clock settings return to their defaults as well, so a time scale of 3 does not carry
    // over.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_DOUBLE_EQ(PlayerLoop::FrameTime(), PlayerLoop::DefaultFrameTime);
}

}  // namespace
}  // namespace EngineTests
