/*
 * Drives the command queue's systems by hand and checks in which pass each command starts and
 * ends. Scripted commands write a line with the current pass number to a shared journal, so a
 * whole run is compared as a list of strings. Commands enter through push events on the bus, while
 * opening and closing act on the queue object that the systems placed in the container. One table
 * of scripts covers timing and priorities; the single tests after it cover state reports,
 * emptiness, the retiring of events and teardown.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/bus/EventBus.h"
#include "game/framework/commands/AbstractCommand.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/commands/CommandQueueSystems.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/PassJournal.h"
#include "support/CaseNames.h"

namespace {

using Dalvo::AbstractCommand;
using Dalvo::CommandExecutedEvent;
using Dalvo::CommandInProgressChangedEvent;
using Dalvo::CommandPriority;
using Dalvo::CommandPushToQueueEvent;
using Dalvo::CommandQueue;
using Dalvo::CommandQueueChangeStateEvent;
using Dalvo::CommandQueueForceClearEvent;
using Dalvo::CommandQueueSystems;
using Dalvo::IEventBus;
using Dalvo::ListenerKey;
using Dalvo::ProjectDIContainer;
using Dalvo::ProjectEventBus;
using Dalvo::SystemsCascadeData;

using FrameworkTests::RunPass;

// Writes "<pass> perform <name>" and "<pass> finish <name>" into the journal when the queue
// starts and ends it.
class ScriptedCommand final : public AbstractCommand {
public:
    // The journal and the pass number are held by reference, so each line carries the number of
    // the pass in which it is written, not the one in which the command was made.
    ScriptedCommand(IEventBus* bus, std::string name, bool readyAtOnce, std::vector<std::string>& journal,
                    const int& pass)
        : AbstractCommand(bus), ready(readyAtOnce), name_(std::move(name)), journal_(journal, pass) {}

    bool IsReady() override { return ready; }
    void PerformCommand() override {
        // Written before the command may end itself, so the journal shows the start ahead of the
        // finish.
        Write("perform");
        if (endsAtStart) FinishCommand();
    }
    // Adds one line per call, so a command that the queue ended twice would show up as a second
    // finish line.
    void FinishCommand() override {
        AbstractCommand::FinishCommand();
        Write("finish");
    }

    // Tests change this between passes. A command that is not ready stays in progress, and nothing
    // behind it starts.
    bool ready;
    bool endsAtStart = false;

private:
    void Write(const char* what) { journal_.Write(what, name_); }

    std::string name_;
    FrameworkTests::PassJournal journal_;
};

class CommandQueueSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.Initialize();
        container.Initialize();
        // Initializing the systems puts the queue into the container, so it can be fetched only
        // after this loop.
        for (auto& system : cascade.InitializeSystems) system->Initialize();
        queue = container.GetReference<CommandQueue>();
        ASSERT_NE(queue, nullptr);
    }

    // Keeps the command under its name so that a test can reach it after the push. Reusing a name
    // replaces the earlier entry.
    std::shared_ptr<ScriptedCommand> Make(const std::string& name, bool ready = true) {
        auto command = std::make_shared<ScriptedCommand>(&bus, name, ready, journal, pass);
        commands[name] = command;
        return command;
    }

    // Goes through the bus, as a push event, rather than writing into the queue directly.
    void Push(CommandPriority priority, const std::string& name, bool ready = true) {
        bus.Fire(std::make_shared<CommandPushToQueueEvent>(priority, Make(name, ready)));
    }

    void Passes(int count) {
        for (int run = 0; run < count; ++run) {
            // Raised before the run, so the first pass is number 1, and whatever happens between
            // passes is journalled under the pass before it.
            ++pass;
            RunPass(cascade);
        }
    }

    ProjectEventBus bus;
    ProjectDIContainer container;
    // Takes the addresses of the bus and the container, so it is declared after them and destroyed
    // before them.
    CommandQueueSystems cascade{&bus, &container};
    std::shared_ptr<CommandQueue> queue;
    std::vector<std::string> journal;
    std::map<std::string, std::shared_ptr<ScriptedCommand>> commands;
    int pass = 0;
};

// One thing done between passes.
struct Action {
    // The step to take. The fields below matter only to the kinds that use them: priority, ready
    // and endsAtStart to Push, count to Passes, and name to the kinds that act on one command.
    enum Kind { Push, Open, Close, MakeReady, EndItself, ForceClear, Passes } kind;
    CommandPriority priority = CommandPriority::Normal;
    std::string name;
    bool ready = true;
    int count = 0;
    bool endsAtStart = false;
};

// The table is written with these free functions. Inside a test body the fixture's own Push and
// Passes hide the ones of the same name here and act at once instead of describing a step.
Action Push(CommandPriority priority, const char* name) { return {Action::Push, priority, name, true, 0}; }
// Pushes a command that is not ready until MakeReady names it.
Action PushWaiting(CommandPriority priority, const char* name) { return {Action::Push, priority, name, false, 0}; }
// Pushes a command that ends itself inside PerformCommand, as one whose work is already done does.
Action PushEndingAtStart(CommandPriority priority, const char* name) {
    return {Action::Push, priority, name, true, 0, true};
}
// The empty braces fill in a priority and a name that the switch does not read for this kind.
Action Open() { return {Action::Open, {}, {}, true, 0}; }
Action Close() { return {Action::Close, {}, {}, true, 0}; }
Action MakeReady(const char* name) { return {Action::MakeReady, {}, name, true, 0}; }
// The command ends itself between passes, as one finished from a callback does, and is ready after.
Action EndItself(const char* name) { return {Action::EndItself, {}, name, true, 0}; }
Action ForceClear() { return {Action::ForceClear, {}, {}, true, 0}; }
Action Passes(int count) { return {Action::Passes, {}, {}, true, count}; }

struct QueueScenario {
    std::string name;
    std::vector<Action> script;
    // What the queue did with the commands, pass by pass.
    std::vector<std::string> journal;
};

// gtest finds this by argument-dependent lookup and prints the scenario's name in failure
// messages.
void PrintTo(const QueueScenario& scenario, std::ostream* out) { *out << scenario.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CommandQueueTimingTest : public CommandQueueSystemsTest, public ::testing::WithParamInterface<QueueScenario> {};

TEST_P(CommandQueueTimingTest, CommandsRunPassByPass) {
    for (const auto& action : GetParam().script) {
        switch (action.kind) {
            case Action::Push:
                Push(action.priority, action.name, action.ready);
                // Setting this after the push is early enough, because a command starts only when
                // a pass runs.
                commands.at(action.name)->endsAtStart = action.endsAtStart;
                break;
            case Action::Open: queue->SetIsOpened(true); break;
            case Action::Close: queue->SetIsOpened(false); break;
            case Action::MakeReady: commands.at(action.name)->ready = true; break;
            case Action::EndItself:
                // Ends first and becomes ready second, so a queue that still took the command for
                // a running one would end it again and add a second finish line.
                commands.at(action.name)->FinishCommand();
                commands.at(action.name)->ready = true;
                break;
            case Action::ForceClear: bus.Fire(std::make_shared<CommandQueueForceClearEvent>()); break;
            case Action::Passes: Passes(action.count); break;
        }
    }
    // The whole journal is compared, so a command that starts when it should not fails the
    // scenario just as a missing one does.
    EXPECT_EQ(journal, GetParam().journal);
}

const CommandPriority Low = CommandPriority::Low;
const CommandPriority Normal = CommandPriority::Normal;
const CommandPriority High = CommandPriority::High;
const CommandPriority Critical = CommandPriority::Critical;

// A ready command starts and ends in one pass, and the next waits for a later pass. In the first
// row pass 1 finds the queue closed, High runs in pass 2, Normal in pass 3, and Low is gone by
// pass 4 because another level was used. With a waiting First, made ready after pass 2, the end
// comes in pass 3 and Second starts in pass 4. A force clear costs no such pass: Running ends and
// Next starts, both in pass 2.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, CommandQueueTimingTest,
    ::testing::Values(
        QueueScenario{"normal high and low pushed while closed then opened",
                      {Push(Normal, "Normal"), Push(High, "High"), Push(Low, "Low"), Passes(1), Open(), Passes(3)},
                      {"2 perform High", "2 finish High", "3 perform Normal", "3 finish Normal"}},
        QueueScenario{"only low commands are kept and run oldest first",
                      {Open(), Push(Low, "Low 1"), Push(Low, "Low 2"), Push(Low, "Low 3"), Passes(4)},
                      {"1 perform Low 1", "1 finish Low 1", "2 perform Low 2", "2 finish Low 2", "3 perform Low 3",
                       "3 finish Low 3"}},
        QueueScenario{"a low push after another level was ever used is dropped",
                      {Open(), Push(Normal, "Normal"), Passes(2), Push(Low, "Low"), Passes(2)},
                      {"1 perform Normal", "1 finish Normal"}},
        QueueScenario{"critical drops queued commands and blocks lower pushes while it waits",
                      {Push(Normal, "Normal"), Push(High, "High"), Push(Low, "Low"), Push(Critical, "Critical 1"),
                       Passes(1), Push(Normal, "Late normal"), Push(High, "Late high"), Push(Critical, "Critical 2"),
                       Passes(1), Open(), Passes(3)},
                      {"3 perform Critical 1", "3 finish Critical 1", "4 perform Critical 2", "4 finish Critical 2"}},
        QueueScenario{"the higher of two pushes in one pass starts first",
                      {Open(), Push(Normal, "Normal"), Push(High, "High"), Passes(3)},
                      {"1 perform High", "1 finish High", "2 perform Normal", "2 finish Normal"}},
        QueueScenario{"the second of two pushes starts a pass after the first has ended",
                      {Open(), PushWaiting(Normal, "First"), Push(Normal, "Second"), Passes(2), MakeReady("First"),
                       Passes(2)},
                      {"1 perform First", "3 finish First", "4 perform Second", "4 finish Second"}},
        QueueScenario{"a command that never becomes ready blocks the queue",
                      {Open(), PushWaiting(Normal, "Stuck"), Passes(1), Push(High, "Behind"), Passes(3)},
                      {"1 perform Stuck"}},
        QueueScenario{"closing lets the command in progress end and starts nothing until reopened",
                      {Open(), PushWaiting(Normal, "Running"), Push(Normal, "Queued"), Passes(1), Close(),
                       MakeReady("Running"), Passes(2), Open(), Passes(1)},
                      {"1 perform Running", "2 finish Running", "4 perform Queued", "4 finish Queued"}},
        QueueScenario{"reopening an open queue starts nothing while a command runs",
                      {Open(), PushWaiting(Normal, "Running"), Push(Normal, "Queued"), Passes(1), Open(), Passes(2)},
                      {"1 perform Running"}},
        QueueScenario{"force clear drops the queued commands and ends the one in progress",
                      {Open(), PushWaiting(Normal, "Running"), Push(Normal, "Queued"), Passes(1), ForceClear(),
                       Passes(2)},
                      {"1 perform Running", "2 finish Running"}},
        QueueScenario{"a push after a force clear starts in the same pass",
                      {Open(), PushWaiting(Normal, "Running"), Passes(1), ForceClear(), Push(Normal, "Next"), Passes(2)},
                      {"1 perform Running", "2 finish Running", "2 perform Next", "2 finish Next"}},
        QueueScenario{"a force clear right after a command ended does not end it again",
                      {Open(), Push(Normal, "Done"), Passes(1), ForceClear(), Passes(2)},
                      {"1 perform Done", "1 finish Done"}},
        QueueScenario{"a force clear skips a command that ended itself",
                      {Open(), PushWaiting(Normal, "Self"), Passes(1), EndItself("Self"), ForceClear(),
                       Push(Normal, "Next"), Passes(2)},
                      {"1 perform Self", "1 finish Self", "2 perform Next", "2 finish Next"}},
        QueueScenario{"a command that ends itself as it starts is not ended again when ready",
                      {Open(), PushEndingAtStart(Normal, "At start"), Push(Normal, "Next"), Passes(3)},
                      {"1 perform At start", "1 finish At start", "2 perform Next", "2 finish Next"}},
        QueueScenario{"force clear with nothing queued leaves the queue working",
                      {Open(), ForceClear(), Passes(1), Push(Normal, "After"), Passes(1)},
                      {"2 perform After", "2 finish After"}}),
    TestSupport::NameField{});

TEST_F(CommandQueueSystemsTest, EveryWriteOfTheQueueStateIsReportedEvenWhenUnchanged) {
    std::vector<bool> opened;
    std::vector<std::shared_ptr<AbstractCommand>> inProgress;
    int owner = 0;
    bus.Register<CommandQueueChangeStateEvent>(
        ListenerKey{&owner, "OnState"},
        [&opened](const std::shared_ptr<CommandQueueChangeStateEvent>& changed) { opened.push_back(changed->ShouldOpen); });
    bus.Register<CommandInProgressChangedEvent>(
        ListenerKey{&owner, "OnInProgress"},
        [&inProgress](const std::shared_ptr<CommandInProgressChangedEvent>& changed) {
            inProgress.push_back(changed->Command);
        });

    // Made but not pushed: the setters are called directly, so no system takes part in the
    // reports.
    auto command = Make("Any");
    queue->SetIsOpened(true);
    // Repeating a value is reported again, so three writes give three events; a listener must not
    // take an event for a change of value. Setting the command to null is reported too.
    queue->SetIsOpened(true);
    queue->SetIsOpened(false);
    queue->SetCommandInProgress(command);
    queue->SetCommandInProgress(command);
    queue->SetCommandInProgress(nullptr);

    EXPECT_EQ(opened, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(inProgress, (std::vector<std::shared_ptr<AbstractCommand>>{command, command, nullptr}));
}

TEST_F(CommandQueueSystemsTest, AQueueWithACommandInProgressIsNotEmpty) {
    EXPECT_TRUE(queue->IsEmpty());
    queue->SetIsOpened(true);
    // Not ready, so the command is still in progress after its pass.
    Push(Normal, "Running", false);
    Passes(1);

    ASSERT_EQ(queue->CommandInProgress(), commands.at("Running"));
    // The command has left its level's list when it starts, but the level itself stays in the map,
    // or at() would throw. IsEmpty therefore has to look at the command in progress as well.
    EXPECT_TRUE(queue->Queue.at(Normal).empty());
    EXPECT_FALSE(queue->IsEmpty());
}

TEST_F(CommandQueueSystemsTest, TheExecutedEventNamesTheCommandThatEnded) {
    std::vector<std::shared_ptr<AbstractCommand>> executed;
    int owner = 0;
    bus.Register<CommandExecutedEvent>(ListenerKey{&owner, "OnExecuted"},
                                       [&executed](const std::shared_ptr<CommandExecutedEvent>& ended) {
                                           executed.push_back(ended->Command);
                                       });
    queue->SetIsOpened(true);
    Push(Normal, "First");
    Push(Normal, "Second");
    // Two passes for two ready commands, one each; the events carry the same objects that were
    // pushed, in the order they ended.
    Passes(2);

    EXPECT_EQ(executed, (std::vector<std::shared_ptr<AbstractCommand>>{commands.at("First"), commands.at("Second")}));
}

TEST_F(CommandQueueSystemsTest, AForceClearWithNothingToClearStillRetiresItsEvent) {
    // Kept by the test so that its destroyed flag can be read after the pass.
    auto clear = std::make_shared<CommandQueueForceClearEvent>();
    bus.Fire(clear);
    Passes(1);

    // The event must be marked even when there is no work for it, and the clear neither opens the
    // queue nor starts anything.
    EXPECT_TRUE(clear->IsDestroyed);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_FALSE(queue->IsOpened());
    EXPECT_TRUE(journal.empty());
}

TEST_F(CommandQueueSystemsTest, EveryQueueEventIsRetiredOnceHandled) {
    // Makes the bus keep each event, whether or not it asks, so the collector can show which ones
    // the systems failed to mark.
    bus.SetStoreAllEventsInCollector(true);
    queue->SetIsOpened(true);
    Push(Normal, "Ends by itself");
    Push(Normal, "Cleared while running", false);
    Push(Normal, "Dropped");
    // Pass 1 runs the first command and pass 2 starts the second, which is not ready. The force
    // clear then ends that one in pass 3, and Dropped goes without ever starting.
    Passes(2);
    bus.Fire(std::make_shared<CommandQueueForceClearEvent>());
    Passes(2);

    auto& collector = bus.GetCollector();
    // Shows that events really were stored; without it the empty lists below would prove nothing.
    ASSERT_FALSE(collector.GetEventsWithType<CommandPushToQueueEvent>().empty());
    // Removes just the events marked destroyed, so one that a system had left unmarked would
    // remain and fail a check below.
    collector.ClearDestroyed();
    EXPECT_TRUE(collector.GetEventsWithType<CommandPushToQueueEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<CommandExecutedEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<CommandInProgressChangedEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<CommandQueueChangeStateEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<CommandQueueForceClearEvent>().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"1 perform Ends by itself", "1 finish Ends by itself",
                                                 "2 perform Cleared while running", "3 finish Cleared while running"}));
}

TEST_F(CommandQueueSystemsTest, TearingDownDropsEverythingWithoutEndingTheCommandInProgress) {
    queue->SetIsOpened(true);
    // Not ready, so it is still in progress when the teardown comes, with another command queued
    // behind it.
    Push(Normal, "Running", false);
    Push(Normal, "Queued");
    Passes(1);
    ASSERT_EQ(journal, (std::vector<std::string>{"1 perform Running"}));
    bool reported = false;
    int owner = 0;
    // Registered after the queue was opened, so that report is not counted. The flag would catch
    // one sent by the teardown itself as well as one sent by the later write.
    bus.Register<CommandQueueChangeStateEvent>(ListenerKey{&owner, "OnState"},
                                               [&reported](const std::shared_ptr<CommandQueueChangeStateEvent>&) {
                                                   reported = true;
                                               });

    for (auto& system : cascade.TearDownSystems) system->TearDown();

    // No finish line was added: the running command is let go, not ended.
    EXPECT_EQ(journal, (std::vector<std::string>{"1 perform Running"}));
    // The map of levels itself is empty, not only the lists in it.
    EXPECT_TRUE(queue->Queue.empty());
    EXPECT_EQ(queue->CommandInProgress(), nullptr);
    EXPECT_FALSE(queue->IsOpened());
    // The queue object still accepts writes through the test's pointer, but a listener on the bus
    // no longer hears of them.
    queue->SetIsOpened(true);
    EXPECT_FALSE(reported);
}

}  // namespace
