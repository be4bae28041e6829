/*
 * Drives a Worker with WindowTask items through simulated frames and reads what ran from a shared
 * journal. A registered task is executed by the worker and finishes either inside Execute or later
 * through Tick, which the fixture's frame update handler calls on every task made. Tests move time
 * forward with RunFrame and RunFrames, and use Lock and Unlock to fill the queue before anything
 * starts.
 */
#include "framework/collections/worker/Worker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/framehost/FrameHostService.h"
#include "platform/engine/PlayerLoop.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

using Halvoran::Worker::WorkItem;
using Strings = std::vector<std::string>;

namespace {

// Showing or hiding a window: a hide right after a show of the same window cancels both.
class WindowTask : public WorkItem {
public:
    // frames is how many Tick calls the task stays running after Execute; 0 finishes it inside
    // Execute. The journal is held by reference, so it must still exist whenever Execute or Abort
    // is called.
    WindowTask(std::string window, bool show, Strings& journal, int frames = 0)
        : window_(std::move(window)), show_(show), journal_(journal), framesLeft_(frames) {}

    void Execute() override {
        WorkItem::Execute();
        journal_.push_back(Name());
        if (framesLeft_ == 0) Success();
    }
    // Called each frame by the test's ticker.
    void Tick() {
        // The state is tested first, so frames count down only while the task runs and waiting or
        // finished tasks are left alone. With 2 frames the count goes to 1, then 0, and the second
        // Tick succeeds.
        if (CurrentState() == State::Running && --framesLeft_ <= 0) Success();
    }
    void Abort() override {
        WorkItem::Abort();
        journal_.push_back("aborted " + Name());
    }
    // Execute does not restore the count, so a task that has run down to 0 would end inside
    // Execute if queued again without this call.
    void ResetFrames(int frames) { framesLeft_ = frames; }
    bool IsValidTask() const override { return valid; }
    // One-sided: true only when this task is the hide and the other is the show of the same
    // window. For another kind of work item the cast gives null and the answer is false.
    bool WouldCancel(const WorkItem& task) const override {
        auto* other = dynamic_cast<const WindowTask*>(&task);
        return other && other->window_ == window_ && other->show_ && !show_;
    }
    // Compares window and direction, not the object, so two separately made tasks can be twins.
    bool IsTheSameAs(const WorkItem& task) const override {
        auto* other = dynamic_cast<const WindowTask*>(&task);
        return other && other->window_ == window_ && other->show_ == show_;
    }
    std::string Name() const { return (show_ ? "show " : "hide ") + window_; }

    // The answer of IsValidTask; tests set it to false before registering the task.
    bool valid = true;

private:
    std::string window_;
    bool show_;
    Strings& journal_;
    int framesLeft_;
};

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        host = std::make_shared<Halvoran::Engine::FrameHostService>();
        host->Initialize();
        worker = std::make_unique<Halvoran::Worker::Worker<WindowTask>>(host);
        host->Update().Add([this] {
            // Reads made afresh on each update, so tasks created later in the test are ticked too.
            for (auto& task : made) task->Tick();
        });
    }
    void TearDown() override {
        // The worker goes before the fixture lets go of the host it was built on; the static
        // player loop is reset last, so the next test does not inherit its state.
        worker.reset();
        host.reset();
        Engine::PlayerLoop::Reset();
    }

    std::shared_ptr<WindowTask> Make(const std::string& window, bool show, int frames = 0) {
        made.push_back(std::make_shared<WindowTask>(window, show, journal, frames));
        return made.back();
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Engine::FrameHostService> host;
    std::unique_ptr<Halvoran::Worker::Worker<WindowTask>> worker;
    // Holds the tasks for the whole test, so one can still be inspected after the worker has let
    // it go.
    std::vector<std::shared_ptr<WindowTask>> made;
    Strings journal;
};

TEST_F(WorkerTest, RunsTasksOneAfterTheOtherWaitingForEachToFinish) {
    worker->RegisterTask(Make("A", true, 2));
    worker->RegisterTask(Make("B", true));
    EXPECT_EQ(journal, Strings{"show A"}) << "the first task starts inside the registration";
    EXPECT_EQ(worker->CurrentTask(), made[0]);
    // One Tick takes A's count from 2 to 1, so B still has to wait.
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(journal, Strings{"show A"});
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(journal, (Strings{"show A", "show B"}));
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_FALSE(worker->CurrentTask());
    // Idle again: the next registration starts a new run.
    worker->RegisterTask(Make("C", true));
    EXPECT_EQ(journal.back(), "show C");
}

struct QueueCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> queued;  // window, show
    // The expected journal; empty where everything queued cancels out.
    Strings ran;
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class WorkerQueueTest : public WorkerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(WorkerQueueTest, TheQueueIsSimplifiedBeforeEachTask) {
    // Without the lock the first task would start inside its own registration, before its
    // neighbours were there to cancel or repeat it.
    worker->Lock();
    for (const auto& [window, show] : GetParam().queued) worker->RegisterTask(Make(window, show));
    worker->Unlock();
    Engine::PlayerLoop::RunFrames(8);
    EXPECT_EQ(journal, GetParam().ran);
    EXPECT_TRUE(worker->Tasks().empty());
}

// In cancelOutsCascade the B pair goes, which makes show A and hide A neighbours, so they go as
// well. In aCancelOutUncoversARepetition the loss of the B pair leaves three shows of A in a row,
// of which one runs.
INSTANTIATE_TEST_SUITE_P(
    Queues, WorkerQueueTest,
    ::testing::Values(QueueCase{"showThenHideCancelOut", {{"A", true}, {"A", false}}, {}},
                      QueueCase{"hideThenShowDoNot", {{"A", false}, {"A", true}}, {"hide A", "show A"}},
                      QueueCase{"repetitionKeepsTheLastCopy", {{"A", true}, {"A", true}, {"A", true}}, {"show A"}},
                      QueueCase{"aRepetitionAroundAnotherSubjectKeepsAll", {{"A", true}, {"B", true}, {"A", true}},
                                {"show A", "show B", "show A"}},
                      QueueCase{"cancelOutsCascade", {{"A", true}, {"B", true}, {"B", false}, {"A", false}}, {}},
                      QueueCase{"onlyNeighboursCancel", {{"A", true}, {"B", true}, {"A", false}},
                                {"show A", "show B", "hide A"}},
                      QueueCase{"aCancelOutUncoversARepetition",
                                {{"A", true}, {"B", true}, {"B", false}, {"A", true}, {"A", true}},
                                {"show A"}}),
    TestSupport::NameField());

TEST_F(WorkerTest, EveryTaskThatLeavesTheQueueWithoutRunningIsReported) {
    Strings dropped;
    worker->TaskDropped().Add([&](const std::shared_ptr<WindowTask>& task) { dropped.push_back(task->Name()); });
    worker->Lock();
    worker->RegisterTask(Make("A", true));
    worker->RegisterTask(Make("A", false));
    worker->RegisterTask(Make("B", true));
    worker->RegisterTask(Make("C", true));
    worker->RegisterTask(Make("D", true));
    worker->RemoveTask([](const std::shared_ptr<WindowTask>& task) { return task->Name() == "show C"; });
    EXPECT_EQ(dropped, Strings{"show C"});
    worker->Unlock();
    Engine::PlayerLoop::RunFrames(4);
    // Removal by predicate is reported at once, but the A pair only after the unlock, when the
    // queue is simplified. The show is reported before the hide that cancelled it.
    EXPECT_EQ(dropped, (Strings{"show C", "show A", "hide A"}));
    EXPECT_EQ(journal, (Strings{"show B", "show D"}));

    worker->Lock();
    worker->RegisterTask(Make("E", true));
    worker->ClearTasks();
    EXPECT_EQ(dropped.back(), "show E");
    worker->Unlock();
}

TEST_F(WorkerTest, RegistrationRefusesTwinsOfTheRunningTaskAndTasksAlreadyQueued) {
    // Any count above 0 keeps A running for the whole test, as no frame passes here.
    worker->RegisterTask(Make("A", true, 5));
    EXPECT_FALSE(worker->RegisterTask(Make("A", true))) << "the running task's twin, nothing else queued";
    EXPECT_EQ(log.Count("Task already registered!"), 0);
    auto queued = Make("B", true);
    EXPECT_TRUE(worker->RegisterTask(queued));
    EXPECT_FALSE(worker->RegisterTask(queued));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Task already registered!"), 1);
    EXPECT_TRUE(worker->RegisterTask(Make("A", true))) << "with a queue, a twin may follow";
    // Waiting are B and the second show of A; the running task is not part of Tasks().
    EXPECT_EQ(worker->Tasks().size(), 2u);
}

TEST_F(WorkerTest, ALockedWorkerStartsOnlyAfterTheMatchingNumberOfUnlocks) {
    worker->Lock();
    worker->Lock();
    EXPECT_EQ(worker->LockDepth(), 2);
    worker->RegisterTask(Make("A", true));
    Engine::PlayerLoop::RunFrame();
    // The depth falls from 2 to 1, so the next frame starts nothing. The second Unlock brings it
    // to 0 and starts A at once, without a frame.
    worker->Unlock();
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(journal.empty());
    worker->Unlock();
    EXPECT_EQ(journal, Strings{"show A"});
}

TEST_F(WorkerTest, LockingWhileATaskRunsHoldsTheNextOneButNotTheRunningOne) {
    worker->RegisterTask(Make("A", true, 1));
    worker->RegisterTask(Make("B", true));
    worker->Lock();
    // A's count of 1 runs out on the first of these frames despite the lock, while B stays queued
    // through all three.
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_EQ(made[0]->CurrentState(), WorkItem::State::Succeded);
    EXPECT_EQ(journal, Strings{"show A"});
    worker->Unlock();
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(journal, (Strings{"show A", "show B"}));
}

TEST_F(WorkerTest, InvalidTasksAreAbortedAndRemovalLeavesTheRunningTaskAlone) {
    worker->RegisterTask(Make("A", true, 2));
    auto invalid = Make("B", true);
    invalid->valid = false;
    worker->RegisterTask(invalid);
    worker->RegisterTask(Make("C", true));
    worker->RegisterTask(Make("D", true));
    worker->RemoveTask([](const std::shared_ptr<WindowTask>& task) { return task->Name() == "show C"; });
    Engine::PlayerLoop::RunFrames(4);
    // B is aborted without having been executed: no plain "show B" stands in the journal.
    EXPECT_EQ(journal, (Strings{"show A", "aborted show B", "show D"}));
    EXPECT_EQ(invalid->CurrentState(), WorkItem::State::Aborted);

    worker->RegisterTask(Make("E", true, 3));
    worker->RegisterTask(Make("F", true));
    worker->ClearTasks();
    Engine::PlayerLoop::RunFrames(5);
    EXPECT_EQ(journal.back(), "show E");
    // made.back() is F, cleared from the queue while E was running, so it was never executed and
    // is still Idle.
    EXPECT_EQ(made.back()->CurrentState(), WorkItem::State::Idle);
}

TEST_F(WorkerTest, AnItemsCompletionTellsHowItEndedAndARunAgainWaitsAnew) {
    auto shown = Make("A", true, 2);
    auto invalid = Make("B", true);
    invalid->valid = false;
    std::vector<WorkItem::State> ends;
    worker->RegisterTask(shown);
    worker->RegisterTask(invalid);
    // No frame has passed, so A is still running with B behind it, and both continuations are
    // attached before either task ends.
    shown->Completion().Then([&](WorkItem::State state) { ends.push_back(state); });
    invalid->Completion().Then([&](WorkItem::State state) { ends.push_back(state); });
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_EQ(ends, (std::vector<WorkItem::State>{WorkItem::State::Succeded, WorkItem::State::Aborted}));

    // The same item queued again is waited for again, not taken as ended by its last run.
    shown->ResetFrames(2);
    worker->RegisterTask(shown);
    worker->RegisterTask(Make("C", true));
    EXPECT_FALSE(shown->Completion().IsCompleted());
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(journal.back(), "show A");
    // A's renewed count of 2 runs out within the three frames since it was queued, and only then
    // can C start.
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(journal.back(), "show C");
    EXPECT_EQ(shown->Completion().Result(), WorkItem::State::Succeded);
}

TEST_F(WorkerTest, AWorkerGoneMidRunStopsItsRoutine) {
    worker->RegisterTask(Make("A", true, 10));
    worker->RegisterTask(Make("B", true));
    EXPECT_EQ(host->Host()->RunningRoutineCount(), 1u);
    worker.reset();
    EXPECT_EQ(host->Host()->RunningRoutineCount(), 0u);
    // Twelve frames exceed A's count of 10, so B would have had its turn if the routine had
    // survived.
    Engine::PlayerLoop::RunFrames(12);
    EXPECT_EQ(journal, Strings{"show A"});
}

}  // namespace
