/*
 * Runs ActivityService over a real StateService, while the activity window stays a fake that
 * completes at once. The configuration has the base states "main" and "other" and the substate
 * "activity", which lies on top of the stack while an activity is entered. SetUp initializes both
 * services but does not start the machine, so a test can make requests before start-up. Work in
 * the machine advances when RunUntil runs frames, and the tests then compare callbacks, window
 * calls and the top of the stack.
 */
#include <gtest/gtest.h>

#include "ActivityTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/activity/ActivityService.h"
#include "framework/activity/ActivitySubstate.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/config/ConfigTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/states/StateService.h"
#include "framework/states/StatesTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/World.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::ActivityService;
using Halvoran::States::StateService;
using namespace ActivityTests;

// The two states add no behaviour. They are separate types so that each can be registered under
// its own name and picked by the configuration.
class MainTestState : public Halvoran::States::State {};
class OtherTestState : public Halvoran::States::State {};

// The service over a real state machine with two base states and the activity substate.
class ActivityStateMachineTest : public ::testing::Test {
protected:
    // Registration has to come before SetUp, whose configuration refers to the state types by
    // name.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::States::RegisterStateTypes(registry);
        Halvoran::RegisterActivityTypes(registry);
        // The first string must equal the type given for the state in SetUp, since the
        // configuration has nothing else to identify the class by.
        registry.Class<MainTestState>("Tests.Activity.MainTestState", "Tests").Base<Halvoran::States::State>();
        registry.Class<OtherTestState>("Tests.Activity.OtherTestState", "Tests").Base<Halvoran::States::State>();
    }

    void SetUp() override {
        // Resetting here as well as in TearDown means the test does not depend on how an earlier
        // suite left the shared loop.
        Engine::PlayerLoop::Reset();
        auto node = std::make_shared<Halvoran::States::StatesConfigNode>();
        node->initialState = "main";
        Halvoran::States::StateData main;
        main.type = "Tests.Activity.MainTestState";
        main.identifier = "main";
        main.showLoadingWindow = false;
        // Copying takes over showLoadingWindow = false; the type and identifier are then replaced.
        Halvoran::States::StateData other = main;
        other.type = "Tests.Activity.OtherTestState";
        other.identifier = "other";
        node->states = {main, other};
        Halvoran::States::SubStateData activity;
        activity.type = "Halvoran.ActivitySubstate";
        // This key is what EnterState takes and also what Top() returns while the substate is
        // uppermost.
        activity.key = "activity";
        node->subStates = {activity};

        StateService::Environment stateEnvironment;
        stateEnvironment.config = [node] { return node; };
        // The return type is written out because a lambda with a deduced type would return the
        // scene by value instead of by reference.
        stateEnvironment.frameworkScene = []() -> Engine::Scene& { return Engine::World::Instance().ActiveScene(); };
        // Both services get the same UI fake, so a window call made on behalf of either ends up in
        // one list.
        stateEnvironment.uiService = [this] { return ui; };
        states = std::make_shared<StateService>(std::move(stateEnvironment));
        states->Initialize();

        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson("{}");
        auto config = std::make_shared<Halvoran::Config::Config>(*tree);
        ActivityService::Environment environment;
        environment.config = [config] { return config; };
        environment.stateService = [this] { return states; };
        environment.uiService = [this] { return ui; };
        // Without a plug-in service there are no touch events, so entries and exits come from the
        // tests' own calls.
        environment.pluginsService = [] { return std::shared_ptr<Halvoran::Plugins::IPluginsService>(); };
        environment.isDeinitializing = [] { return false; };
        service = std::make_shared<ActivityService>(std::move(environment));
        service->Initialize();
    }

    // The activity service is released before the state service it works on, and the loop is reset
    // after both.
    void TearDown() override {
        service.reset();
        states.reset();
        Engine::PlayerLoop::Reset();
    }

    // The back of the stack is its top. An empty stack gives an empty string, because back() on an
    // empty container is undefined.
    std::string Top() const {
        return states->StateStack().empty() ? std::string() : states->StateStack().back()->Identifier();
    }
    // Runs frames until the condition holds (a bounded number).
    bool RunUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame, so one that already holds runs no frame. It
        // is evaluated once more for the result and should therefore have no side effects.
        for (int frame = 0; frame < 200 && !condition(); ++frame) Engine::PlayerLoop::RunFrame();
        return condition();
    }
    void StartMachine() {
        states->StartUp();
        // Both parts are needed: a machine that has not begun is not switching either, and "main"
        // may be on the stack before its switch has ended.
        ASSERT_TRUE(RunUntil([this] { return !states->IsSwitchingState() && Top() == "main"; }));
    }

    TestSupport::LogCapture log;
    std::shared_ptr<FakeUIService> ui = std::make_shared<FakeUIService>();
    std::shared_ptr<StateService> states;
    std::shared_ptr<ActivityService> service;
};

// The entry is requested before the machine runs, so it is held back without touching the window.
// Once answered, "main" is still the current base state and the activity lies above it.
TEST_F(ActivityStateMachineTest, EntryWaitsForStartUpThenCoversTheStack) {
    Results entered, exited;
    service->Enter(entered.Callback());
    EXPECT_TRUE(log.Contains("Activity awaiting for state machine startup."));
    EXPECT_TRUE(ui->window->calls.empty());

    // The machine raises StartSucceeded during its first switch: the entry then waits for it.
    states->StartUp();
    ASSERT_TRUE(RunUntil([&] { return !entered.values.empty(); }));
    EXPECT_EQ(entered.values, std::vector<bool>{true});
    EXPECT_EQ(states->CurrentState()->Identifier(), "main");
    EXPECT_EQ(Top(), "activity");
    EXPECT_TRUE(ui->window->visible);

    service->Exit(exited.Callback());
    // Waits for the callback and the stack together, so the test does not depend on which of them
    // changes first.
    ASSERT_TRUE(RunUntil([&] { return !exited.values.empty() && Top() == "main"; }));
    EXPECT_EQ(exited.values, std::vector<bool>{true});
    EXPECT_FALSE(ui->window->visible);
}

// An exit during the wait ends both requests within the call: the entry with false, the exit with
// true.
TEST_F(ActivityStateMachineTest, ExitDuringStartUpWaitCancelsTheEntry) {
    Results entered, exited;
    service->Enter(entered.Callback());
    service->Exit(exited.Callback());
    EXPECT_EQ(entered.values, std::vector<bool>{false});
    EXPECT_EQ(exited.values, std::vector<bool>{true});
    StartMachine();
    // The condition never holds, so this runs all 200 frames and returns false, which is ignored.
    // The frames give a wrongly kept entry the chance to show the window.
    RunUntil([] { return false; });
    EXPECT_TRUE(ui->window->calls.empty());
    EXPECT_EQ(Top(), "main");
}

// A change of base state takes the activity down and puts it back without a new Enter; the holder
// count survives the switch.
TEST_F(ActivityStateMachineTest, BaseSwitchSuspendsAndResumesTheActivity) {
    StartMachine();
    Results entered;
    service->Enter(entered.Callback());
    ASSERT_TRUE(RunUntil([&] { return !entered.values.empty(); }));
    // Drops the "show" of the entry, so that indexes 0 and 1 below belong to the switch.
    ui->window->calls.clear();

    states->SwitchState("other");
    // The top may already be "activity" before the switch, so this wait relies on SwitchState
    // marking the machine as switching before it returns. Otherwise it could end without running a
    // frame.
    ASSERT_TRUE(RunUntil([this] { return !states->IsSwitchingState() && Top() == "activity"; }));
    EXPECT_TRUE(log.Contains("ActivityState exited. It will be resumed once next state is loaded."));
    // This has to be an ASSERT, since the next lines index the first two elements.
    ASSERT_GE(ui->window->calls.size(), 2u);
    EXPECT_EQ(ui->window->calls[0], "hide-now");
    EXPECT_EQ(ui->window->calls[1], "show-now");
    EXPECT_EQ(states->CurrentState()->Identifier(), "other");
    EXPECT_TRUE(service->IsEntered());
    EXPECT_TRUE(ui->window->visible);
}

// Putting the substate on the stack directly bypasses the service: it logs one warning, but the
// holder count stays at zero and the window is not asked to show.
TEST_F(ActivityStateMachineTest, EnteringTheSubstateByHandIsWarnedAbout) {
    StartMachine();
    states->EnterState("activity");
    ASSERT_TRUE(RunUntil([this] { return !states->IsSwitchingState() && Top() == "activity"; }));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Activity State became active without use of Core.Activity service."),
              1);
    EXPECT_FALSE(service->IsEntered());
    EXPECT_TRUE(ui->window->calls.empty());
}

}  // namespace
