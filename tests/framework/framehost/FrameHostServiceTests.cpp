/*
 * Drives the frame host service frame by frame and checks when its events, routines and delayed
 * calls happen. Tests note what ran together with the frame number, let the player loop run, then
 * compare the collected list, so both order and timing are covered. The service depends on a host
 * object in the engine's world: when that object or the service goes, routines and pending calls
 * end with it. Engine state is global, so the fixture resets it around each test.
 */
#include "framework/framehost/FrameHostService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using Halvoran::NextFrame;
using Halvoran::Routine;
using Halvoran::Engine::FrameHostService;
using Halvoran::Engine::InvokeAfterKey;
using Halvoran::Utility::ThreadUtility;
using Strings = std::vector<std::string>;

namespace {

// Compared with the logged message, so it has to match the service's text letter for letter.
constexpr const char* CancelWarning = "Could not find delegate. Impossible to cancel invokation.";

class FrameHostServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // One eighth is exact in binary, so sums of frame times carry no rounding error and the
        // expected frames can be worked out by hand.
        Engine::PlayerLoop::SetFrameTime(0.125);
        host = std::make_shared<FrameHostService>();
        host->Initialize();
    }
    void TearDown() override {
        // The service goes before the engine is reset, while the world that holds its host object
        // still exists. The time scale is put back because some delay cases change it.
        host.reset();
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    // The frame count is 0 until the first frame has run, so "@0" marks something that happened
    // inside the starting call.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Engine::Time::FrameCount())); }
    // Hands over the list and leaves an empty one, so the next comparison covers just what
    // happened since.
    Strings Take() { return std::exchange(events, {}); }

    // The name is taken by value because the coroutine outlives the call; a reference to a
    // temporary string would dangle after the first suspension. With "r" and 2 steps, started in
    // frame 0, it notes r1@0, r2@1 and "r end@2".
    Routine Steps(std::string name, int steps) {
        for (int i = 1; i <= steps; ++i) {
            Note(name + std::to_string(i));
            co_await NextFrame{};
        }
        Note(name + " end");
    }

    TestSupport::LogCapture log;
    std::shared_ptr<FrameHostService> host;
    Strings events;
};

TEST_F(FrameHostServiceTest, HostObjectIsPersistentAndItsCallbacksArriveAsEvents) {
    ASSERT_TRUE(host->Host());
    EXPECT_EQ(host->Host()->GetGameObject().GetScene().Name(), Engine::World::DontDestroyOnLoadSceneName);

    host->Update().Add([this] { Note("update"); });
    host->LateFrameUpdate().Add([this] { Note("late"); });
    host->ApplicationPause().Add([this](bool paused) { Note(paused ? "pause" : "resume"); });
    host->ApplicationFocus().Add([this](bool focus) { Note(focus ? "focus" : "blur"); });
    host->ApplicationQuit().Add([this] { Note("quit"); });
    host->Disable().Add([this] { Note("disable"); });
    // Queued from "another thread": runs right after the frame's Update handlers.
    ThreadUtility::AddAwaitingCallback([this] { Note("main-thread callback"); });

    Engine::PlayerLoop::RunFrame();
    Engine::PlayerLoop::SetApplicationPaused(true);
    Engine::PlayerLoop::SetApplicationPaused(false);
    Engine::PlayerLoop::SetApplicationFocus(false);
    // Shutdown raises quit first and disable after it. No frame has run since the first, so the
    // later events all carry frame 1.
    Engine::PlayerLoop::Shutdown();
    EXPECT_EQ(Take(), (Strings{"update@1", "main-thread callback@1", "late@1", "pause@1", "resume@1", "blur@1",
                               "quit@1", "disable@1"}));
}

TEST_F(FrameHostServiceTest, ConstructionRunsTheCallbacksQueuedBeforeTheHostExisted) {
    // The fixture has already made a host, so it has to go before the callbacks are queued; they
    // then wait for the new one. Initialize is not called on it: construction alone empties the
    // queue.
    host.reset();
    ThreadUtility::AddAwaitingCallback([this] { Note("queued early"); });
    // Queued after the good callback; the exception must neither leave make_shared nor get lost.
    ThreadUtility::AddAwaitingCallback([] { throw Halvoran::InvalidOperationException("early failure"); });
    host = std::make_shared<FrameHostService>();
    EXPECT_EQ(Take(), (Strings{"queued early@0"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "early failure"), 1) << "a failing callback is logged, not thrown";
}

TEST_F(FrameHostServiceTest, RoutineRunsItsFirstStepInTheCallAndItsCompletionGetsTheSameRoutine) {
    Routine started;
    Routine routine = Steps("r", 2);
    // With a completion, the service returns a second routine that waits for the given one. The
    // callback receives the given routine, not this wrapper, which the last comparison checks.
    Routine wrapper = host->StartRoutine(routine, [&](Routine ended) {
        started = ended;
        Note("completed");
    });
    EXPECT_TRUE(wrapper);
    EXPECT_NE(wrapper, routine);
    EXPECT_EQ(Take(), (Strings{"r1@0"}));
    Engine::PlayerLoop::RunFrames(3);
    // The completion comes in the same frame as the routine's end, and the third frame adds
    // nothing.
    EXPECT_EQ(Take(), (Strings{"r2@1", "r end@2", "completed@2"}));
    EXPECT_EQ(started, routine);
}

TEST_F(FrameHostServiceTest, ACompletionForARoutineThatAlreadyRunsWaitsForIt) {
    Routine routine = host->StartRoutine(Steps("r", 1));
    // Starting a running routine again is refused, but the overload with a completion accepts it
    // and just waits for its end. The first step is not repeated: r1 appears once.
    EXPECT_THROW(host->StartRoutine(routine), Halvoran::InvalidOperationException);
    host->StartRoutine(routine, [this](Routine) { Note("completed"); });
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(Take(), (Strings{"r1@0", "r end@1", "completed@1"}));
}

TEST_F(FrameHostServiceTest, AStoppedRoutineNeverCallsItsCompletion) {
    Routine routine = Steps("r", 5);
    host->StartRoutine(routine, [this](Routine) { Note("completed"); });
    Engine::PlayerLoop::RunFrame();
    // The inner routine is stopped here, not the wrapper that waits for it. The wrapper has to end
    // as well, without calling back, or the running count below would stay at 1.
    host->StopRoutine(routine);
    Engine::PlayerLoop::RunFrames(6);
    EXPECT_EQ(Take(), (Strings{"r1@0", "r2@1"}));
    EXPECT_TRUE(routine.IsStopped());
    EXPECT_EQ(host->Host()->RunningRoutineCount(), 0u);
}

TEST_F(FrameHostServiceTest, ARoutineCanStopItselfThroughTheHost) {
    // The routine needs a handle to itself, which exists only once the coroutine has been created;
    // the shared pointer is passed in first and filled by the assignment.
    auto self = std::make_shared<Routine>();
    *self = [](FrameHostServiceTest* test, std::shared_ptr<Routine> itself) -> Routine {
        // Test and handle come in as parameters, which are stored in the coroutine's frame.
        // Captures would belong to the closure, which is gone after the statement.
        co_await NextFrame{};
        test->host->StopRoutine(*itself);
        // Stopping does not cut the current step short: this line still runs, and the routine ends
        // at its next suspension, so "never" is not noted and the completion is not called.
        test->Note("stopping");
        co_await NextFrame{};
        test->Note("never");
    }(this, self);
    host->StartRoutine(*self, [this](Routine) { Note("completed"); });
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_EQ(Take(), (Strings{"stopping@1"}));
    self.reset();
}

TEST_F(FrameHostServiceTest, WithoutAHostNothingStartsAndStoppingDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(FrameHostService&)> removeHost;
    };
    const Case cases[] = {
        {"deinitialized", [](FrameHostService& service) { service.Deinitialize(); }},
        {"destroyed by the engine",
         [](FrameHostService& service) { Engine::Object::DestroyImmediate(&service.Host()->GetGameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again by hand, so that every case begins with a fresh engine and host. After the
        // last case the framework's own TearDown comes a second time, which an empty host pointer
        // tolerates.
        SetUp();
        Routine running = host->StartRoutine(Steps("running", 10));
        c.removeHost(*host);
        EXPECT_TRUE(running.IsStopped()) << "the host's routines end with it";
        // Refused before the first step: "late1" does not appear in the events below.
        EXPECT_FALSE(host->StartRoutine(Steps("late", 1)));
        EXPECT_FALSE(host->StartRoutine(Steps("late", 1), [](Routine) {}));
        EXPECT_FALSE(host->InvokeAfter([] {}, 1.0f));
        host->StopRoutine(running);
        Engine::PlayerLoop::RunFrames(2);
        EXPECT_EQ(Take(), (Strings{"running1@0"}));
        TearDown();
    }
}

TEST_F(FrameHostServiceTest, StartingNoneGivesNone) {
    EXPECT_FALSE(host->StartRoutine(Routine{}));
    // An empty routine is a valid argument and gives an empty one back, with or without a
    // completion.
    EXPECT_FALSE(host->StartRoutine(Routine{}, [](Routine) {}));
}

// One delayed call and the frame in which it should arrive. The time scale may change on the way,
// to tell scaled from real time.
struct DelayCase {
    const char* name;
    bool realtime;
    float delay;
    // A value of 0 means no change, since the loop that compares it starts at frame 2.
    int scaleChangeFrame;  // before this frame runs
    float newScale;
    int expectedFrame;  // 0: not within 12 frames
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class InvokeAfterTest : public FrameHostServiceTest, public ::testing::WithParamInterface<DelayCase> {};

// For the half-speed case, frames 1 and 2 count 0.125 s each, and frames 3 to 6 count 0.0625 s
// each, which makes 0.5 s in frame 6; the call follows in frame 7. With the scale at 0 the sum
// stays at 0.25 s, and the call is still pending at the end.
TEST_P(InvokeAfterTest, CallsOnceOnTheFirstFrameAfterTheDelayHasAccumulated) {
    const auto& c = GetParam();
    Engine::PlayerLoop::RunFrame();  // the frame time is 0.125 from here on
    auto call = [this] { Note("called"); };
    const InvokeAfterKey key = c.realtime ? host->InvokeAfterRealtime(call, c.delay) : host->InvokeAfter(call, c.delay);
    EXPECT_TRUE(key);
    for (int frame = 2; frame <= 12; ++frame) {
        if (frame == c.scaleChangeFrame) Engine::Time::SetTimeScale(c.newScale);
        Engine::PlayerLoop::RunFrame();
    }
    EXPECT_EQ(Take(), c.expectedFrame ? Strings{"called@" + std::to_string(c.expectedFrame)} : Strings{});
    EXPECT_EQ(host->PendingInvokeAfterCount(), c.expectedFrame ? 0u : 1u);
}

// Made in frame 1: the waiting routine's first step counts frame 1's time; 0.5 s at 0.125 s per
// frame reaches 1 in its fourth step (frame 4) and ends, calling back, in its fifth (frame 5).
INSTANTIATE_TEST_SUITE_P(
    Delays, InvokeAfterTest,
    ::testing::Values(DelayCase{"scaled", false, 0.5f, 0, 1.0f, 5},
                      DelayCase{"scaledHalfSpeedFromFrame3", false, 0.5f, 3, 0.5f, 7},
                      DelayCase{"scaledFrozen", false, 0.5f, 3, 0.0f, 0},
                      DelayCase{"realtimeIgnoresTheScale", true, 0.5f, 2, 0.0f, 5},
                      DelayCase{"zeroDelayNextFrame", false, 0.0f, 0, 1.0f, 2},
                      DelayCase{"negativeDelayNextFrame", false, -1.0f, 0, 1.0f, 2}),
    TestSupport::NameField());

struct AccumulationCase {
    const char* name;
    double frameTime;
    float delay;
    int expectedFrame;
};

void PrintTo(const AccumulationCase& c, std::ostream* out) { *out << c.name; }

class DelayAccumulationTest : public FrameHostServiceTest, public ::testing::WithParamInterface<AccumulationCase> {};

// The expected frame is the number of steps the sum needs, plus one. At 0.02 s, fifty steps would
// be one second on paper, but the float sum needs a fifty-first, so the call comes in frame 52. At
// 0.125 s the sum is exact: four steps for 0.5 s, and frame 5.
TEST_P(DelayAccumulationTest, TheDelayFiresOnTheFrameItsSinglePrecisionSumReaches) {
    const auto& c = GetParam();
    // Set before the frame in which the calls are made, because that frame's time already counts
    // towards the delay.
    Engine::PlayerLoop::SetFrameTime(c.frameTime);
    Engine::PlayerLoop::RunFrame();
    // Zero stands for "not called", as the calls are made in frame 1 and cannot arrive earlier.
    std::int64_t scaledFrame = 0;
    std::int64_t realtimeFrame = 0;
    host->InvokeAfter([&] { scaledFrame = Engine::Time::FrameCount(); }, c.delay);
    host->InvokeAfterRealtime([&] { realtimeFrame = Engine::Time::FrameCount(); }, c.delay);
    // Three spare frames let a late call show its real frame number, and they bound the loop if a
    // call never comes.
    for (int frame = 2; frame <= c.expectedFrame + 3 && host->PendingInvokeAfterCount() > 0; ++frame)
        Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(scaledFrame, c.expectedFrame);
    EXPECT_EQ(realtimeFrame, c.expectedFrame);
}

// Made in frame 1, so frame n is the waiting routine's step n. A float sum of 1/60 s falls short
// of 1 after sixty frames, so a 1 s delay needs a sixty-first frame and fires on the sixty-second.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, DelayAccumulationTest,
    ::testing::Values(AccumulationCase{"oneSecondAtSixtyFps", 1.0 / 60.0, 1.0f, 62},
                      AccumulationCase{"twoSecondsAtSixtyFps", 1.0 / 60.0, 2.0f, 122},
                      AccumulationCase{"halfSecondAtSixtyFps", 1.0 / 60.0, 0.5f, 31},
                      AccumulationCase{"oneSecondAtThirtyFps", 1.0 / 30.0, 1.0f, 31},
                      AccumulationCase{"oneSecondAtFiftyFps", 0.02, 1.0f, 52},
                      AccumulationCase{"exactEighthsSumExactly", 0.125, 0.5f, 5}),
    TestSupport::NameField());

TEST_F(FrameHostServiceTest, CancelStopsExactlyTheCallOfItsKeyAndWarnsWhenNothingIsPending) {
    Engine::PlayerLoop::RunFrame();
    int calls = 0;
    // Sharing one callback shows that the key, not the callback, picks the call to cancel.
    auto call = [&calls] { ++calls; };  // the same callback for both calls
    const InvokeAfterKey first = host->InvokeAfter(call, 0.25f);
    const InvokeAfterKey second = host->InvokeAfter(call, 0.5f);
    const InvokeAfterKey third = host->InvokeAfter(call, 0.5f);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);

    EXPECT_TRUE(host->CancelInvokeAfter(second));
    // Made in frame 1, the 0.25 s call is due in frame 3 and the 0.5 s call in frame 5; six more
    // frames cover both.
    Engine::PlayerLoop::RunFrames(6);
    EXPECT_EQ(calls, 2) << "the first and the third, equal callbacks, both fire";

    // Four ways of not being pending: already called, already cancelled, an empty key and a number
    // that was not handed out. Each gives false and one warning.
    const InvokeAfterKey notPending[] = {first, second, InvokeAfterKey{}, InvokeAfterKey{999}};
    for (const auto& key : notPending) EXPECT_FALSE(host->CancelInvokeAfter(key));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, CancelWarning), 4);
    EXPECT_EQ(host->PendingInvokeAfterCount(), 0u);
    EXPECT_EQ(host->Host()->RunningRoutineCount(), 0u);
}

TEST_F(FrameHostServiceTest, ADelayedCallThatThrowsIsLoggedAndLeavesNothingPending) {
    // The throwing call comes first, so the second one shows that the exception did not stop later
    // calls. Its own entry must be removed too, or the pending count would stay at 1.
    host->InvokeAfter([] { throw Halvoran::InvalidOperationException("delayed failure"); }, 0.0f);
    int later = 0;
    host->InvokeAfter([&later] { ++later; }, 0.25f);
    Engine::PlayerLoop::RunFrames(4);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "delayed failure"), 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(host->PendingInvokeAfterCount(), 0u);
}

TEST_F(FrameHostServiceTest, RoutinesResumeAfterTheFrameUpdateHandlers) {
    host->Update().Add([this] { Note("update"); });
    host->StartRoutine(Steps("r", 1));
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Take(), (Strings{"r1@0", "update@1", "r end@1"}));
}

TEST_F(FrameHostServiceTest, DestroyingTheServiceTakesItsHostAndRoutinesAlong) {
    Routine running = host->StartRoutine(Steps("r", 10), [this](Routine) { Note("completed"); });
    host->InvokeAfter([this] { Note("delayed"); }, 0.25f);
    host.reset();
    // The test still holds the routine, so its state can be read after the service has gone.
    // Neither the completion nor the delayed call, both of which use this fixture, may run any
    // more.
    EXPECT_TRUE(running.IsStopped());
    Engine::PlayerLoop::RunFrames(4);
    EXPECT_EQ(Take(), (Strings{"r1@0"}));
    EXPECT_FALSE(Engine::GameObject::Find("FrameHost"));
}

}  // namespace
