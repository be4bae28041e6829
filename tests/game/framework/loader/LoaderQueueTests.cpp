#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/loader/LoaderQueueSystems.h"
#include "game/framework/loader/LoaderStep.h"
#include "game/framework/PassJournal.h"
#include "support/CaseNames.h"

namespace LoaderQueueTests {

namespace {

using Dalvo::IEventBus;
using Dalvo::ListenerKey;
using Dalvo::LoaderClearEvent;
using Dalvo::LoaderFinishedEvent;
using Dalvo::LoaderProgressEvent;
using Dalvo::LoaderQueue;
using Dalvo::LoaderQueueStateEvent;
using Dalvo::LoaderQueueSystems;
using Dalvo::LoaderStep;
using Dalvo::LoaderStepFinishedEvent;
using Dalvo::LoaderStepInProgressChangedEvent;
using Dalvo::ProjectDIContainer;
using Dalvo::ProjectEventBus;
using Dalvo::SystemsCascadeData;

using FrameworkTests::RunPass;

// Writes "<pass> perform <name>" and "<pass> finish <name>" into the journal; its description is
// "Loading.<name>".
class ScriptedStep final : public LoaderStep {
public:
    ScriptedStep(IEventBus* bus, std::string name, bool readyAtOnce, float progressAtStart,
                 std::vector<std::string>& journal, const int& pass)
        : LoaderStep(bus), ready(readyAtOnce), progress(progressAtStart), name_(std::move(name)), journal_(journal, pass) {}

    bool IsReady() override { return ready; }
    float GetProgress() override { return progress; }
    std::string GetDescription() override { return "Loading." + name_; }
    void PerformStep() override { Write("perform"); }
    void FinishStep() override {
        LoaderStep::FinishStep();
        Write("finish");
    }

    bool ready;
    float progress;

private:
    void Write(const char* what) { journal_.Write(what, name_); }

    std::string name_;
    FrameworkTests::PassJournal journal_;
};

class LoaderQueueSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus.Initialize();
        container.Initialize();
        for (auto& system : cascade.InitializeSystems) system->Initialize();
        queue = container.GetReference<LoaderQueue>();
        ASSERT_NE(queue, nullptr);
        bus.Register<LoaderProgressEvent>(ListenerKey{this, "OnProgress"},
                                          [this](const std::shared_ptr<LoaderProgressEvent>& reported) {
                                              char line[128];
                                              std::snprintf(line, sizeof line, "%d progress %.3f step %d/%d %s", pass,
                                                            static_cast<double>(reported->Progress),
                                                            reported->CurrentStepIndex, reported->TotalSteps,
                                                            reported->Description.c_str());
                                              journal.emplace_back(line);
                                          });
        bus.Register<LoaderFinishedEvent>(ListenerKey{this, "OnFinished"},
                                          [this](const std::shared_ptr<LoaderFinishedEvent>&) {
                                              journal.push_back(std::to_string(pass) + " finished");
                                          });
    }

    void Add(const std::string& name, bool ready, float progress = 0.0f) {
        auto step = std::make_shared<ScriptedStep>(&bus, name, ready, progress, journal, pass);
        steps[name] = step;
        queue->Steps.push_back(step);
    }

    std::string State() const {
        return std::string(queue->IsStarted() ? "started" : "stopped") + ", " + std::to_string(queue->Steps.size()) +
               " steps";
    }

    // A pass that changes whether the queue runs or how many steps it holds ends with
    // "<pass> end: <state>".
    void Passes(int count) {
        for (int run = 0; run < count; ++run) {
            ++pass;
            const std::string before = State();
            RunPass(cascade);
            if (State() != before) journal.push_back(std::to_string(pass) + " end: " + State());
        }
    }

    ProjectEventBus bus;
    ProjectDIContainer container;
    LoaderQueueSystems cascade{&bus, &container};
    std::shared_ptr<LoaderQueue> queue;
    std::vector<std::string> journal;
    std::map<std::string, std::shared_ptr<ScriptedStep>> steps;
    int pass = 0;
};

// One thing done between passes.
struct Action {
    enum Kind { Add, Start, Stop, MakeReady, SetProgress, Passes } kind;
    std::string name;
    bool ready = true;
    float progress = 0.0f;
    int count = 0;
};

Action Ready(const char* name) { return {Action::Add, name, true, 0.0f, 0}; }
// A step that waits until MakeReady names it.
Action Waiting(const char* name, float progress = 0.0f) { return {Action::Add, name, false, progress, 0}; }
Action Start() { return {Action::Start, {}, true, 0.0f, 0}; }
Action Stop() { return {Action::Stop, {}, true, 0.0f, 0}; }
Action MakeReady(const char* name) { return {Action::MakeReady, name, true, 0.0f, 0}; }
Action SetProgress(const char* name, float progress) { return {Action::SetProgress, name, false, progress, 0}; }
Action Passes(int count) { return {Action::Passes, {}, true, 0.0f, count}; }

struct RunScenario {
    std::string name;
    std::vector<Action> script;
    // What the queue did with the steps, pass by pass.
    std::vector<std::string> journal;
    std::string finalState;
};

void PrintTo(const RunScenario& scenario, std::ostream* out) { *out << scenario.name; }

class LoaderQueueTimingTest : public LoaderQueueSystemsTest, public ::testing::WithParamInterface<RunScenario> {};

TEST_P(LoaderQueueTimingTest, StepsRunPassByPass) {
    for (const auto& action : GetParam().script) {
        switch (action.kind) {
            case Action::Add: Add(action.name, action.ready, action.progress); break;
            case Action::Start: queue->SetIsStarted(true); break;
            case Action::Stop: queue->SetIsStarted(false); break;
            case Action::MakeReady: steps.at(action.name)->ready = true; break;
            case Action::SetProgress: steps.at(action.name)->progress = action.progress; break;
            case Action::Passes: Passes(action.count); break;
        }
    }
    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_EQ(State(), GetParam().finalState);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LoaderQueueTimingTest,
    ::testing::Values(
        RunScenario{"three ready steps finish in one pass without a progress event",
                    {Ready("A"), Ready("B"), Ready("C"), Start(), Passes(2)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 finish B", "1 perform C", "1 finish C",
                     "1 finished", "1 end: stopped, 0 steps"},
                    "stopped, 0 steps"},
        RunScenario{"ready waiting ready",
                    {Ready("A"), Waiting("B"), Ready("C"), Start(), Passes(1), MakeReady("B"), Passes(3)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 progress 0.333 step 2/3 Loading.B",
                     "2 progress 0.333 step 2/3 Loading.B", "2 finish B", "3 perform C", "3 finish C", "3 finished",
                     "3 end: stopped, 0 steps"},
                    "stopped, 0 steps"},
        RunScenario{"four steps with the second at half its work",
                    {Ready("A"), Waiting("B", 0.5f), Ready("C"), Ready("D"), Start(), Passes(1)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 progress 0.375 step 2/4 Loading.B"},
                    "started, 4 steps"},
        RunScenario{"five steps with the third at a fifth of its work",
                    {Ready("A"), Ready("B"), Waiting("C", 0.2f), Ready("D"), Ready("E"), Start(), Passes(1)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 finish B", "1 perform C",
                     "1 progress 0.440 step 3/5 Loading.C"},
                    "started, 5 steps"},
        RunScenario{"a waiting step keeps its index and description while its progress moves",
                    {Ready("A"), Waiting("B", 0.25f), Start(), Passes(1), SetProgress("B", 0.75f), Passes(2)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 progress 0.625 step 2/2 Loading.B",
                     "2 progress 0.875 step 2/2 Loading.B", "3 progress 0.875 step 2/2 Loading.B"},
                    "started, 2 steps"},
        RunScenario{"stopping by hand ends the chaining and the progress and keeps the steps",
                    {Ready("A"), Waiting("B"), Ready("C"), Start(), Passes(1), Stop(), Passes(1), MakeReady("B"),
                     Passes(2)},
                    {"1 perform A", "1 finish A", "1 perform B", "1 progress 0.333 step 2/3 Loading.B"},
                    "stopped, 3 steps"},
        RunScenario{"starting with no steps finishes at once",
                    {Start(), Passes(2)},
                    {"1 finished", "1 end: stopped, 0 steps"},
                    "stopped, 0 steps"},
        RunScenario{"a step appended while another waits runs after it",
                    {Waiting("A"), Start(), Passes(1), Ready("B"), MakeReady("A"), Passes(2)},
                    {"1 perform A", "1 progress 0.000 step 1/1 Loading.A", "2 progress 0.000 step 1/2 Loading.A",
                     "2 finish A", "3 perform B", "3 finish B", "3 finished", "3 end: stopped, 0 steps"},
                    "stopped, 0 steps"},
        RunScenario{"starting again while running changes nothing",
                    {Waiting("A"), Start(), Passes(1), Start(), Passes(1)},
                    {"1 perform A", "1 progress 0.000 step 1/1 Loading.A", "2 progress 0.000 step 1/1 Loading.A"},
                    "started, 1 steps"},
        RunScenario{"the queue takes a new run once the last one ended",
                    {Ready("A"), Start(), Passes(1), Ready("B"), Start(), Passes(1)},
                    {"1 perform A", "1 finish A", "1 finished", "1 end: stopped, 0 steps", "2 perform B", "2 finish B",
                     "2 finished", "2 end: stopped, 0 steps"},
                    "stopped, 0 steps"}),
    TestSupport::NameField{});

TEST_F(LoaderQueueSystemsTest, IsStartedReportsChangesOnlyWhileTheStepInProgressReportsEveryWrite) {
    std::vector<bool> started;
    std::vector<std::shared_ptr<LoaderStep>> inProgress;
    bus.Register<LoaderQueueStateEvent>(ListenerKey{this, "OnState"},
                                        [&started](const std::shared_ptr<LoaderQueueStateEvent>& changed) {
                                            started.push_back(changed->ShouldStart);
                                        });
    bus.Register<LoaderStepInProgressChangedEvent>(
        ListenerKey{this, "OnStep"}, [&inProgress](const std::shared_ptr<LoaderStepInProgressChangedEvent>& changed) {
            inProgress.push_back(changed->Step);
        });

    Add("A", false);
    auto step = queue->Steps.front();
    queue->SetIsStarted(false);
    queue->SetIsStarted(true);
    queue->SetIsStarted(true);
    queue->SetIsStarted(false);
    queue->SetStepInProgress(step);
    queue->SetStepInProgress(step);
    queue->SetStepInProgress(nullptr);

    EXPECT_EQ(started, (std::vector<bool>{true, false}));
    EXPECT_EQ(inProgress, (std::vector<std::shared_ptr<LoaderStep>>{step, step, nullptr}));
}

TEST_F(LoaderQueueSystemsTest, EveryLoaderEventIsRetiredOnceHandled) {
    bus.SetStoreAllEventsInCollector(true);
    Add("A", true);
    Add("B", false, 0.5f);
    Add("C", true);
    queue->SetIsStarted(true);
    Passes(2);
    steps.at("B")->ready = true;
    Passes(3);

    auto& collector = bus.GetCollector();
    ASSERT_FALSE(collector.GetEventsWithType<LoaderProgressEvent>().empty());
    collector.ClearDestroyed();
    EXPECT_TRUE(collector.GetEventsWithType<LoaderQueueStateEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<LoaderStepInProgressChangedEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<LoaderStepFinishedEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<LoaderProgressEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<LoaderFinishedEvent>().empty());
    EXPECT_TRUE(collector.GetEventsWithType<LoaderClearEvent>().empty());
}

TEST_F(LoaderQueueSystemsTest, ARunStartedWhenTheLastOneFinishedKeepsItsStepsAndRuns) {
    bool started = false;
    bus.Register<LoaderFinishedEvent>(ListenerKey{this, "StartNext"}, [this, &started](const auto&) {
        if (started) return;
        started = true;
        Add("Next", true);
        queue->SetIsStarted(true);
    });
    Add("First", true);
    queue->SetIsStarted(true);
    Passes(3);

    // The state after the first pass reads as before it: started, one step (the next run's).
    EXPECT_EQ(journal, (std::vector<std::string>{"1 perform First", "1 finish First", "1 finished", "2 perform Next",
                                                 "2 finish Next", "2 finished", "2 end: stopped, 0 steps"}));
}

TEST_F(LoaderQueueSystemsTest, TearingDownForgetsTheRunWithoutReporting) {
    Add("A", false);
    queue->SetIsStarted(true);
    Passes(1);
    ASSERT_NE(queue->StepInProgress(), nullptr);
    bool reported = false;
    bus.Register<LoaderQueueStateEvent>(ListenerKey{this, "OnState"},
                                        [&reported](const std::shared_ptr<LoaderQueueStateEvent>&) { reported = true; });

    for (auto& system : cascade.TearDownSystems) system->TearDown();

    EXPECT_TRUE(queue->Steps.empty());
    EXPECT_EQ(queue->StepInProgress(), nullptr);
    EXPECT_FALSE(queue->IsStarted());
    EXPECT_FALSE(steps.at("A")->IsFinished());
    queue->SetIsStarted(true);
    EXPECT_FALSE(reported);
}

}  // namespace

}  // namespace LoaderQueueTests
