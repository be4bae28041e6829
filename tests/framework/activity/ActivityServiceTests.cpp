/*
 * Drives one ActivityService against a fake window and fake plug-in events, with a null state
 * service so that no state machine takes part. SetUp calls Start, which builds and initializes the
 * service; a test that needs another environment calls Start again and works with the replacement.
 * The window's mode decides when a show or hide reports back, so a test can look at the service
 * while a request is still waiting. Results are read from three places: the recorded callbacks,
 * the window's list of calls and the captured log.
 */
#include <gtest/gtest.h>

#include "ActivityTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/activity/ActivityService.h"
#include "framework/activity/ActivitySubstate.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/config/ConfigTypes.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::ActivityService;
using namespace ActivityTests;

// The service without a state machine: the window alone blocks the screen.
class ActivityServiceTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite, so the types are in the
    // shared registry before Start builds a Config.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
    }

    void SetUp() override { Start(); }

    // Replaces the service, so it may be called again after SetUp. The ASSERT at the end returns
    // from Start alone; a test that calls Start itself carries on after a failure here.
    void Start(bool withWindowService = true) {
        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson("{}");
        auto config = std::make_shared<Halvoran::Config::Config>(*tree);
        ActivityService::Environment environment;
        // The lambda holds its own shared_ptr to the config, which keeps it alive after Start
        // returns.
        environment.config = [config] { return config; };
        environment.stateService = [] { return std::shared_ptr<Halvoran::States::IStateService>(); };
        // Passing false yields a null UI service, which is a different case from a service that
        // finds no window.
        environment.uiService = [this, withWindowService] {
            return withWindowService ? ui : std::shared_ptr<FakeUIService>();
        };
        environment.pluginsService = [this] { return plugins; };
        environment.isDeinitializing = [] { return false; };
        service = std::make_shared<ActivityService>(std::move(environment));
        service->Initialize();
        ASSERT_TRUE(service->IsInitialized());
    }

    FakeActivityWindow& Window() { return *ui->window; }

    TestSupport::LogCapture log;
    std::shared_ptr<FakeUIService> ui = std::make_shared<FakeUIService>();
    std::shared_ptr<FakePlugins> plugins = std::make_shared<FakePlugins>();
    // Declared last and therefore destroyed first, while the log and the fakes that its
    // environment reaches through this still exist.
    std::shared_ptr<ActivityService> service;
};

// Follows the holder count through 1, 2, 3, 2, 1 and 0. Three entries cause one show and three
// exits cause one hide, and callbacks given while a transition is outstanding are answered when it
// ends.
TEST_F(ActivityServiceTest, HoldersAreCountedAndTheLastExitHides) {
    // In Wait mode the fake keeps the callbacks until Complete() is called, which leaves time to
    // add a second holder during the show.
    Window().mode = FakeActivityWindow::Mode::Wait;
    Results enter1, enter2, exit1, exit2;
    service->Enter(enter1.Callback());
    service->Enter(enter2.Callback());
    EXPECT_TRUE(service->IsEntered());
    EXPECT_TRUE(log.Contains("Activity was already entered. Raising entered state to '2'"));
    // The second entry waits for the first to complete and completes with it.
    EXPECT_TRUE(enter1.values.empty());
    EXPECT_TRUE(enter2.values.empty());
    Window().Complete();
    EXPECT_EQ(enter1.values, std::vector<bool>{true});
    EXPECT_EQ(enter2.values, std::vector<bool>{true});

    // A third holder while entered completes at once.
    Results enter3;
    service->Enter(enter3.Callback());
    EXPECT_EQ(enter3.values, std::vector<bool>{true});

    // Both exits share one recorder. They bring the count from 3 to 2 and then to 1, so neither
    // may hide the window or answer its callback yet.
    service->Exit(exit1.Callback());
    service->Exit(exit1.Callback());
    EXPECT_TRUE(log.Contains("Activity entered state released. Current entered state is '1'"));
    EXPECT_TRUE(exit1.values.empty());
    // The last exit decides how the window goes: its false asks for no transition, hence
    // "hide-now" although the entry used "show".
    service->Exit(false, exit2.Callback());
    EXPECT_FALSE(service->IsEntered());
    EXPECT_EQ(Window().calls, (std::vector<std::string>{"show", "hide-now"}));
    Window().Complete();
    // The two earlier exits are answered together with the last one, which gives two values in the
    // shared recorder.
    EXPECT_EQ(exit1.values, (std::vector<bool>{true, true}));
    EXPECT_EQ(exit2.values, std::vector<bool>{true});
    EXPECT_FALSE(Window().visible);
}

// The fake is in its default Complete mode, so the callback has already run when Enter returns and
// no Complete() call is needed.
TEST_F(ActivityServiceTest, EnterWithoutTransitionShowsAtOnce) {
    Results entered;
    service->Enter(false, entered.Callback());
    EXPECT_EQ(Window().calls, std::vector<std::string>{"show-now"});
    EXPECT_EQ(entered.values, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Activity finish entering with result 'True'"));
}

// In Cancel mode the fake answers with the failure callback during the call. The exit after the
// failed entry still reaches the window's hide, and its own cancellation is what makes the exit
// report false.
TEST_F(ActivityServiceTest, CancelledShowFailsTheEntryAndCancelledHideTheExit) {
    Window().mode = FakeActivityWindow::Mode::Cancel;
    Results entered, exited;
    service->Enter(entered.Callback());
    EXPECT_EQ(entered.values, std::vector<bool>{false});
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Something is interfering with ActivityWindow while Activity is using it. This should never happen!"),
              1);
    service->Exit(exited.Callback());
    EXPECT_EQ(exited.values, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("Hide Activity Window Fail."));
    EXPECT_TRUE(log.Contains("Activity call exit callback with result 'False'"));
}

// With no window to wait for, holders must still get an answer, otherwise code waiting for its
// callback would hang. Both directions report true and leave a log line.
TEST_F(ActivityServiceTest, WithoutWindowServiceEveryRequestSucceedsAtOnce) {
    // SetUp has already built a service with a window; this call puts one without a window service
    // in its place.
    Start(false);
    Results entered, exited;
    service->Enter(entered.Callback());
    EXPECT_EQ(entered.values, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Activity cannot show ActivityWindow. Reporting successful show anyways."));
    service->Exit(exited.Callback());
    EXPECT_EQ(exited.values, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Activity cannot hide ActivityWindow. Reporting successful hide anyways."));
}

// The plug-in's disable event acts as an entry and its enable event as an exit. Both finish inside
// Invoke because the window completes at once.
TEST_F(ActivityServiceTest, PluginTouchNotificationsEnterAndExit) {
    plugins->system->disable.Invoke();
    EXPECT_TRUE(service->IsEntered());
    EXPECT_TRUE(Window().visible);
    plugins->system->enable.Invoke();
    EXPECT_FALSE(service->IsEntered());
    EXPECT_FALSE(Window().visible);

    // After deinitialization the service no longer follows the plug-in.
    service->Deinitialize();
    plugins->system->disable.Invoke();
    EXPECT_FALSE(service->IsEntered());
    // The two calls are the show and hide from before deinitialization; a third would mean the
    // service was still subscribed.
    EXPECT_EQ(Window().calls.size(), 2u);
}

// SetUp has initialized the service, so Deinitialize is used to bring it back to the uninitialized
// state. A refused request still gets its callback, with false, and never reaches the window.
TEST_F(ActivityServiceTest, RequestsBeforeInitializationAreRefused) {
    service->Deinitialize();
    Results entered, exited;
    service->Enter(entered.Callback());
    service->Exit(exited.Callback());
    EXPECT_EQ(entered.values, std::vector<bool>{false});
    EXPECT_EQ(exited.values, std::vector<bool>{false});
    EXPECT_TRUE(Window().calls.empty());
}

// The substate is created directly, without a machine, because the two answers checked here need
// no stack around it.
TEST_F(ActivityServiceTest, SubstateSwallowsTheBackKey) {
    Halvoran::ActivitySubstate substate;
    substate.ProcessBackRequest();
    EXPECT_TRUE(log.Contains("ActivitySubstate blocking back requests during activity"));
    EXPECT_TRUE(substate.StaysOnTopOfStack());
}

}  // namespace

namespace {

// Accepts both outcomes of an exit without an entry: an exception, or a request that carries on.
// In either case the count must end at zero. Were it left at -1, the next Enter would only bring
// it back to 0 and the service would not count as entered.
TEST_F(ActivityServiceTest, UnmatchedExitGoesThroughTheErrorPolicyAndStaysAtZero) {
    Results exited;
    bool threw = false;
    // Only the framework's own exception type is an accepted outcome; another type would leave the
    // test body and fail it.
    try {
        service->Exit(exited.Callback());
    } catch (const Halvoran::Exception&) {
        threw = true;
    }
    EXPECT_FALSE(service->IsEntered());
    if (threw) {
        // An exit interrupted by the exception must not have answered its callback as well.
        EXPECT_TRUE(exited.values.empty());
    } else {
        // Not interrupted: it proceeds as a last exit.
        EXPECT_EQ(exited.values, std::vector<bool>{true});
    }
    // A later pair works normally and reports only its own callbacks.
    Results entered, exitedAgain;
    // Had the service kept the first exit's callback or a wrong count, this pair would show it
    // through a missing, extra or false value.
    service->Enter(entered.Callback());
    service->Exit(exitedAgain.Callback());
    EXPECT_EQ(entered.values, std::vector<bool>{true});
    EXPECT_EQ(exitedAgain.values, std::vector<bool>{true});
}

}  // namespace
