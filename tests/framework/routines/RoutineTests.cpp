/*
 * Checks coroutine routines and the runner that steps them once per frame of the player loop. A
 * test starts coroutines on the fixture's runner, advances frames by hand and compares the notes
 * they left, usually marked with the frame number. The first step runs inside Start, later ones in
 * the runner's pass during a frame, and whatever is awaited decides when a step may go on. The
 * coroutine lambdas capture nothing and take what they use as parameters, because parameters are
 * kept in the coroutine frame while captures stay in the lambda object, which is gone after the
 * call.
 */
#include "framework/routines/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/routines/RoutineRunner.h"
#include "framework/routines/WaitObjects.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using Halvoran::NextFrame;
using Halvoran::Routine;
using Halvoran::RoutineRunner;
using Strings = std::vector<std::string>;

namespace {

// Every test runs on a fresh loop at 0.125 s per frame, a binary fraction, so sums of frame
// times are exact.
class RoutineTest : public ::testing::Test {
public:
    // The runner is made last, on a loop that is already reset, since it holds a subscription to
    // that loop's update event.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.125);
        runner = std::make_unique<RoutineRunner>();
    }
    // The runner goes before the loop is reset, so its routines and its subscription end while the
    // loop they belong to is still in place.
    void TearDown() override {
        runner.reset();
        Engine::PlayerLoop::Reset();
    }

    static std::string Frame() { return std::to_string(Engine::Time::FrameCount()); }
    void Note(const std::string& what) { events.push_back(what + "@" + Frame()); }

    // Notes each step with the frame it ran in.
    Routine Counting(std::string name, int steps) {
        // With 2 steps and a start in frame 1 the notes are 1@1, 2@2 and end@3. With 0 steps the
        // loop is skipped and the routine ends within its first step, without suspending.
        for (int i = 1; i <= steps; ++i) {
            Note(name + std::to_string(i));
            co_await NextFrame{};
        }
        Note(name + " end");
    }

    // Hands over the notes and leaves the list empty, so the next comparison sees just what
    // happened since.
    Strings Take() { return std::exchange(events, {}); }

    TestSupport::LogCapture log;
    std::unique_ptr<RoutineRunner> runner;
    Strings events;
};

// Records its destruction: a routine's locals go when its frame is destroyed.
struct Sentinel {
    explicit Sentinel(std::shared_ptr<bool> flag) : destroyed(std::move(flag)) {}
    ~Sentinel() {
        // A sentinel that was moved from holds no flag and reports nothing, so the temporaries on
        // the way into a coroutine frame do not count as its destruction.
        if (destroyed) *destroyed = true;
    }
    // Takes the flag out of the source. Declaring this also rules out copies, so a flag has a
    // single holder at a time.
    Sentinel(Sentinel&& other) noexcept : destroyed(std::move(other.destroyed)) {}
    std::shared_ptr<bool> destroyed;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrameInStartOrder) {
    Engine::PlayerLoop::RunFrame();
    Routine a = Counting("a", 2);
    EXPECT_TRUE(events.empty()) << "creating a routine runs nothing";
    runner->Start(a);
    runner->Start(Counting("b", 1));
    EXPECT_EQ(Take(), (Strings{"a1@1", "b1@1"}));

    Engine::PlayerLoop::RunFrames(3);
    // In frame 2 a steps before b because it was started first. One step makes b end there, and a,
    // with two, ends a frame later.
    EXPECT_EQ(Take(), (Strings{"a2@2", "b end@2", "a end@3"}));
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_EQ(runner->RunningCount(), 0u);
}

// A component that starts a routine from its Update, before the frame's routine pass.
class StartsInUpdate : public Engine::Behaviour {
public:
    std::function<void()> onFirstUpdate;

protected:
    void Update() override {
        // The function is cleared before it is called, so later updates find nothing to run.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
    }
};

TEST_F(RoutineTest, RoutineStartedDuringAFrameTakesItsNextStepInTheNextFrame) {
    auto object = Engine::GameObject::Create("starter");
    object->AddComponent<StartsInUpdate>()->onFirstUpdate = [this] { runner->Start(Counting("r", 1)); };
    // A routine started inside another's step during the pass is not stepped again in it either.
    runner->Start([](RoutineTest* test) -> Routine {
        co_await NextFrame{};
        test->runner->Start(test->Counting("nested", 1));
    }(this));

    Engine::PlayerLoop::RunFrames(2);
    // Both routines start in frame 1, r from Update and nested from within the pass. If the pass
    // stepped either of them again, its end would be noted at frame 1 instead of 2.
    EXPECT_EQ(Take(), (Strings{"r1@1", "nested1@1", "r end@2", "nested end@2"}));
}

TEST_F(RoutineTest, StartRefusesNoneAndARoutineThatRanBefore) {
    EXPECT_THROW(runner->Start(Routine{}), Halvoran::NullReferenceException);
    // Without steps it is over when Start returns, so the second Start meets a finished routine.
    Routine once = Counting("once", 0);
    runner->Start(once);
    EXPECT_TRUE(once.IsCompleted());
    EXPECT_THROW(runner->Start(once), Halvoran::InvalidOperationException);
    RoutineRunner other;
    Routine running = Counting("running", 3);
    runner->Start(running);
    // This routine is still waiting on the fixture's runner; a routine belongs to the runner that
    // started it and cannot be taken over by another.
    EXPECT_THROW(other.Start(running), Halvoran::InvalidOperationException);
}

struct TimedWaitCase {
    const char* name;
    bool realtime;
    double seconds;
    // The time scale from the given frame on (applies from the next frame's clock).
    int scaleChangeAfterFrame;
    float newScale;
    int expectedResumeFrame;  // 0: not within 20 frames
};

// GoogleTest finds this by the argument's type and prints the case name in failures instead of the
// bytes of the struct.
void PrintTo(const TimedWaitCase& c, std::ostream* out) { *out << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, ResumesOnTheFirstFrameTheTimeHasPassed) {
    const auto& c = GetParam();
    Engine::PlayerLoop::RunFrame();
    runner->Start([](RoutineTest* test, TimedWaitCase wait) -> Routine {
        if (wait.realtime)
            co_await Halvoran::WaitForSecondsRealtime(wait.seconds);
        else
            co_await Halvoran::WaitForSeconds(wait.seconds);
        test->events.push_back(std::to_string(Engine::Time::FrameCount()));
    }(this, c));
    // Ends at the first note or after frame 20, so a wait that never finishes leaves an empty list
    // instead of an endless loop.
    for (int frame = 2; frame <= 20 && events.empty(); ++frame) {
        // Runs before the frame, so a change after frame 2 counts from frame 3 on. At half speed
        // frame 2 adds 0.125 and frames 3 to 8 add 0.0625 each, which makes 0.5 in frame 8. A
        // value of 0 matches no frame, as the comparison starts at 1.
        if (frame - 1 == c.scaleChangeAfterFrame) Engine::Time::SetTimeScale(c.newScale);
        Engine::PlayerLoop::RunFrame();
    }
    EXPECT_EQ(events, c.expectedResumeFrame ? Strings{std::to_string(c.expectedResumeFrame)} : Strings{});
}

// Started in frame 1; each frame adds 0.125 s (times the scale for scaled waits).
INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedWaitCase{"scaled", false, 0.5, 0, 1.0f, 5},
                                           TimedWaitCase{"scaledHalfSpeedFromFrame3", false, 0.5, 2, 0.5f, 8},
                                           TimedWaitCase{"scaledFrozenByZeroScale", false, 0.25, 1, 0.0f, 0},
                                           TimedWaitCase{"realtimeIgnoresScale", true, 0.5, 1, 0.0f, 5},
                                           TimedWaitCase{"zeroSecondsDoesNotSuspend", false, 0.0, 0, 1.0f, 1}),
                         TestSupport::NameField());

TEST_F(RoutineTest, PredicateWaitsAreCheckedAtOnceThenOncePerFrame) {
    int polls = 0;
    bool open = false;
    // The counter and the switch are passed by reference and live in the test body, so the test
    // can change what the waiting routine sees between frames.
    runner->Start([](RoutineTest* test, int& pollCount, bool& isOpen) -> Routine {
        co_await Halvoran::WaitUntil([] { return true; });
        test->Note("passed at once");
        co_await Halvoran::WaitUntil([&] {
            ++pollCount;
            return isOpen;
        });
        test->Note("opened");
        co_await Halvoran::WaitWhile([&] { return isOpen; });
    }(this, polls, open));
    EXPECT_EQ(Take(), (Strings{"passed at once@0"}));
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_EQ(polls, 4) << "one poll when reached, then one per frame";
    open = true;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Take(), (Strings{"opened@4"}));
    // Opening the first wait led straight into the WaitWhile, which holds the routine for as long
    // as open stays true.
    EXPECT_EQ(runner->RunningCount(), 1u);
    open = false;
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(runner->RunningCount(), 0u);
}

// A wait object that the routine keeps as a named variable, polled through a reference.
struct Countdown {
    int left;
    // Changes left at each poll, including the one made when the wait is reached. With 2 the polls
    // in frames 0 and 1 say wait and the one in frame 2 lets the routine go on.
    bool KeepWaiting() { return left-- > 0; }
};

TEST_F(RoutineTest, AnyObjectWithKeepWaitingCanBeAwaitedByReferenceOrByValue) {
    runner->Start([](RoutineTest* test) -> Routine {
        Countdown held{2};
        co_await held;
        test->Note("held");
        co_await Countdown{1};
        test->Note("temporary");
        co_await std::make_shared<Halvoran::WaitForSeconds>(0.125);
        test->Note("shared");
    }(this));
    Engine::PlayerLoop::RunFrames(4);
    // The temporary is first polled in frame 2, right after the held one has let go, and passes in
    // frame 3. The shared wait then takes 0.125 s, which is one more frame.
    EXPECT_EQ(Take(), (Strings{"held@2", "temporary@3", "shared@4"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineStartsItAndResumesInTheFrameItEnds) {
    Engine::PlayerLoop::RunFrame();
    Routine inner = Counting("inner", 2);
    runner->Start([](RoutineTest* test, Routine awaited) -> Routine {
        test->Note("outer waits");
        co_await awaited;
        test->Note("outer after inner");
        co_await awaited;  // already over: no wait
        test->Note("outer again");
    }(this, inner));
    EXPECT_TRUE(inner.IsRunning()) << "the awaited routine was started on the same runner";
    EXPECT_EQ(runner->RunningCount(), 2u);
    Engine::PlayerLoop::RunFrames(3);
    // The outer routine was started before the inner one, yet it goes on in frame 3, where the
    // inner one ends, and not a frame later.
    EXPECT_EQ(Take(), (Strings{"outer waits@1", "inner1@1", "inner2@2", "inner end@3", "outer after inner@3",
                               "outer again@3"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsInItsFirstStepDoesNotSuspend) {
    runner->Start([](RoutineTest* test) -> Routine {
        co_await test->Counting("quick", 0);
        test->Note("went on");
    }(this));
    // No frame has been run: the inner routine was over by the time the outer one could have
    // waited for it.
    EXPECT_EQ(Take(), (Strings{"quick end@0", "went on@0"}));
}

TEST_F(RoutineTest, WaitingForItselfOrForItsOwnWaiterFailsThatRoutine) {
    // A coroutine cannot receive its own handle as a finished value, since the handle exists only
    // after the call. It gets a shared place instead, which is filled before the routine is
    // started.
    auto self = std::make_shared<Routine>();
    *self = [](std::shared_ptr<Routine> itself) -> Routine {
        co_await NextFrame{};
        co_await *itself;
    }(self);
    runner->Start(*self);
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(self->IsFailed());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "cannot wait for itself"), 1);
    self.reset();

    // b waits for a, which already waits for b: b fails, and a goes on as b has ended.
    auto a = std::make_shared<Routine>();
    Routine b = runner->Start([](std::shared_ptr<Routine> other) -> Routine {
        // This wait is needed: b's first step runs inside Start, before *a has been assigned. One
        // frame later the handle is there.
        co_await NextFrame{};
        co_await *other;
    }(a));
    *a = runner->Start([](Routine waited) -> Routine { co_await waited; }(b));
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(b.IsFailed());
    // The failure of b counts as an end and is not passed on, so a completes, in the same frame.
    EXPECT_TRUE(a->IsCompleted());
    // One message from the routine that waited for itself above, and one from b.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "cannot wait for itself"), 2);
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAlsoFromInsideAnotherRoutinesStep) {
    auto destroyed = std::make_shared<bool>(false);
    Routine victim = runner->Start([]([[maybe_unused]] Sentinel s) -> Routine {
        while (true) co_await NextFrame{};
    }(Sentinel(destroyed)));
    runner->Start([](RoutineRunner* host, Routine target) -> Routine {
        // Moves the Stop into the runner's pass during a frame, so the victim is removed while the
        // runner is going through its routines.
        co_await NextFrame{};
        host->Stop(target);
    }(runner.get(), victim));
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(victim.IsStopped());
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(runner->RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsWhenItsStepSuspends) {
    auto destroyed = std::make_shared<bool>(false);
    auto handle = std::make_shared<Routine>();
    *handle = [](RoutineTest* test, std::shared_ptr<Routine> self, [[maybe_unused]] Sentinel s) -> Routine {
        // The code is running inside the frame that has to go, so the frame cannot be destroyed
        // here. The step goes on to its next suspension, and that is where the routine ends.
        test->runner->Stop(*self);
        test->Note("still in the step");
        co_await NextFrame{};
        test->Note("never");
    }(this, handle, Sentinel(destroyed));
    runner->Start(*handle);
    EXPECT_EQ(Take(), (Strings{"still in the step@0"}));
    EXPECT_TRUE(handle->IsStopped());
    // The sentinel is gone although no frame has run: the end came with the suspension inside
    // Start.
    EXPECT_TRUE(*destroyed);
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(RoutineTest, ARoutineStartedByAnotherCanStopItsStarterMidStep) {
    Routine starter;
    starter = runner->Start([](RoutineTest* fixture, Routine* started) -> Routine {
        // Lets the outer Start return first, so that starter has been assigned before the inner
        // routine reads it through the pointer.
        co_await NextFrame{};
        // The inner routine's first step runs inside this call, so the Stop arrives while the
        // starter is still in the middle of its own step.
        fixture->runner->Start([](RoutineTest* test, Routine* target) -> Routine {
            test->runner->Stop(*target);
            co_return;
        }(fixture, started));
        fixture->Note("starter finishes its step");
        co_await NextFrame{};
        fixture->Note("never");
    }(this, &starter));
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_EQ(Take(), (Strings{"starter finishes its step@1"}));
    EXPECT_TRUE(starter.IsStopped());
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnInItsNextPoll) {
    Routine inner = Counting("inner", 10);
    runner->Start([](RoutineTest* test, Routine awaited) -> Routine {
        co_await awaited;
        test->Note("outer");
    }(this, inner));
    Engine::PlayerLoop::RunFrame();
    // Stopped between two frames, so the waiter can notice it at the earliest when it is polled in
    // frame 2.
    runner->Stop(inner);
    // Drops the inner routine's notes from frames 0 and 1; the next comparison is about the waiter
    // alone.
    Take();
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Take(), (Strings{"outer@2"}));
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Routine failing = runner->Start([]() -> Routine {
        co_await NextFrame{};
        throw Halvoran::InvalidOperationException("step failed");
    }());
    Routine waiter = runner->Start([](RoutineTest* test, Routine awaited) -> Routine {
        co_await awaited;
        test->Note("waiter resumed");
    }(this, failing));
    Routine other = runner->Start(Counting("other", 3));
    Take();
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_TRUE(failing.IsFailed());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "System.InvalidOperationException: step failed"), 1);
    // The waiter treats the failure as an end and goes on in the same frame, while the unrelated
    // routine keeps its pace.
    EXPECT_EQ(Take(), (Strings{"waiter resumed@1", "other2@1", "other3@2"}));
}

TEST_F(RoutineTest, AFailingWaitObjectFailsTheRoutine) {
    Routine routine = runner->Start([]() -> Routine {
        bool first = true;
        co_await Halvoran::WaitUntil([&]() -> bool {
            // True on the first poll; a second poll would throw. Completing therefore shows that a
            // wait which passes at once is not asked again.
            if (first) return std::exchange(first, false);
            throw std::runtime_error("poll failed");
        });
    }());
    EXPECT_TRUE(routine.IsCompleted()) << "the first poll passed";
    routine = runner->Start([]() -> Routine {
        int polls = 0;
        co_await Halvoran::WaitUntil([&]() -> bool {
            // The other way round: the first poll asks to wait, so the exception comes out of a
            // poll during the next frame and not out of Start.
            if (polls++ == 0) return false;
            throw std::runtime_error("poll failed");
        });
    }());
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(routine.IsFailed());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "poll failed"), 1);
}

TEST_F(RoutineTest, DestroyingTheRunnerStopsItsRoutinesAndAHandleAloneKeepsNothingRunning) {
    auto destroyed = std::make_shared<bool>(false);
    Routine kept = runner->Start([]([[maybe_unused]] Sentinel s) -> Routine {
        while (true) co_await NextFrame{};
    }(Sentinel(destroyed)));
    // Counted while the runner still exists, as the base for the comparison after it is gone.
    const auto handlers = Engine::PlayerLoop::UpdateEvent().Count();
    runner.reset();
    EXPECT_TRUE(kept.IsStopped());
    EXPECT_TRUE(*destroyed);
    // Runs a frame without the runner, whose destroyed routine must no longer be stepped by the
    // loop.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(Engine::PlayerLoop::UpdateEvent().Count(), handlers - 1) << "the frame subscription went too";

    auto neverStarted = std::make_shared<bool>(false);
    {
        // The body never runs, but the parameter was moved into the coroutine frame when the
        // routine was created, so its destruction shows that the frame was freed.
        Routine unstarted = []([[maybe_unused]] Sentinel s) -> Routine { co_return; }(Sentinel(neverStarted));
    }
    EXPECT_TRUE(*neverStarted) << "the last handle of an unstarted routine frees its frame";
}

}  // namespace
