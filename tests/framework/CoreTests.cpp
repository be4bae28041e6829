/*
 * Drives the Core facade through start, failure, stop, restart and back requests, and checks the
 * order of what happens against one shared Journal. Fake state, UI and plugins services write
 * entries such as "states:StartUp", and the fixture hooks the facade's events into the same
 * journal as "core:..." entries, so one list shows how both interleave. The shipped configuration
 * picks the fakes by the names they are declared under. A test that needs another configuration
 * ships it first and then resets the facade, because the set-up that reads it runs on the next
 * use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestsSupport.h"
#include "framework/Core.h"
#include "framework/config/ConfigTools.h"
#include "framework/InitializationTypes.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "framework/states/StateCommands.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/facade/ui/IUIService.h"
#include "support/FakeStateServiceBase.h"
#include "support/FakeUIServiceBase.h"
#include "initialization/InitializationTestSupport.h"
#include "framework/facade/ui/VisibleWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "support/CaseNames.h"

namespace CoreTests {
namespace {

using InitializationTests::Journal;
using InitializationTests::Outcome;

// Records what the facade asks of its state machine; the machine's other members stay at rest.
class TestStateService : public Halvoran::CoreService, public TestSupport::FakeStateServiceBase {
public:
    // Running the service is the same as starting it up, so the journal shows one "states:StartUp"
    // entry either way.
    void Run() override { StartUp(); }
    // The callback and behaviour are dropped: a test that waits for the switch to be reported back
    // would wait in vain.
    void SwitchState(const std::string& key, StateCallback, Behaviour) override { Journal::Record("switch", key); }
    void EnterSubstate(const std::string& key, StateCallback) override { Journal::Record("substate", key); }

    bool IsStarted() const override { return started_; }
    void StartUp() override {
        Journal::Record("states", "StartUp");
        started_ = true;
    }
    // The service counts as stopped before the callback runs. With holdShutDown set the callback
    // is parked in held instead, which leaves the facade in the middle of its deinitialization
    // until the test calls it.
    void ShutDown(std::function<void()> callback) override {
        Journal::Record("states", "ShutDown");
        started_ = false;
        if (holdShutDown)
            held = std::move(callback);
        else if (callback)
            callback();
    }
    void ProcessBackRequest() override { Journal::Record("states", "Back"); }

    bool holdShutDown = false;
    std::function<void()> held;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    bool started_ = false;
};

using TestWindow = UITests::VisibleWindow;

// Being both a window and a back-request handler lets it take the request itself, where a plain
// TestWindow is passed over.
class BackWindow : public TestWindow, public Halvoran::UI::IBackRequestHandler {
public:
    void ProcessBackRequest() override { Journal::Record("window", "Back"); }
};

class TestUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    std::shared_ptr<Halvoran::UI::IWindow> GetCurrentFocusedWindow() override { return focused; }
    // Only journals the request: focused stays set and null is returned, so the entry is the sole
    // evidence of the hiding.
    std::shared_ptr<Halvoran::UI::IWindow> HideCurrentFocusedWindow() override {
        Journal::Record("ui", "Hide");
        return nullptr;
    }

    // Set by the test; null means no window has the focus.
    std::shared_ptr<Halvoran::UI::IWindow> focused;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

class TestTracking : public Halvoran::Plugins::ITracking {
public:
    void LogEvent(const std::string& eventName) override { Journal::Record("tracking", eventName); }
};

// Offers tracking alone. The configuration and system plugins are null, so a start with this
// service has to cope with their absence.
class TestPlugins : public Halvoran::CoreService, public virtual Halvoran::Plugins::IPluginsService {
public:
    Halvoran::Event<>& Initialized() override { return initialized_; }
    std::shared_ptr<Halvoran::Plugins::IConfig> Config() const override { return nullptr; }
    std::shared_ptr<Halvoran::Plugins::ITracking> Tracking() const override { return tracking_; }
    std::shared_ptr<Halvoran::Plugins::ISystem> System() const override { return nullptr; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::Event<> initialized_;
    std::shared_ptr<TestTracking> tracking_ = std::make_shared<TestTracking>();
};

// The static local makes the declarations run once per process, although SetUp calls this for each
// test; later calls do nothing. The strings given here are what the configurations use to name the
// services, so both must change together.
void DeclareFacadeTypes() {
    using namespace Halvoran::Initialization;
    static const bool declared = [] {
        InitializationTests::DeclareTestTypes();
        Halvoran::Reflection::TypeRegistry registry;
        registry.Class<TestStateService>("Tests.Core.States", InitializationTests::TestAssembly)
            .Base<Halvoran::CoreService>()
            .Implements<Halvoran::States::IStateService>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<TestUIService>("Tests.Core.UI", InitializationTests::TestAssembly)
            .Base<Halvoran::CoreService>()
            .Implements<Halvoran::UI::IUIService>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<TestPlugins>("Tests.Core.Plugins", InitializationTests::TestAssembly)
            .Base<Halvoran::CoreService>()
            .Implements<Halvoran::Plugins::IPluginsService>()
            .Mark<RequiredServicesAttribute>();
        return true;
    }();
    (void)declared;
}

// Automatic start is off, so a test decides when the start happens and can prepare outcomes and
// handlers before it.
constexpr const char* StatesAndUi = R"({"diagnostics": {"throwExceptions": true},
    "servicesFacade": {"initializeCoreAutomatically": false,
        "servicesConfig": {"stateServiceType": "Tests.Core.States", "uiModuleType": "Tests.Core.UI"}}})";

// Gives each test its own registry and a facade reset to before its first use, with the state and
// UI fakes configured.
class CoreTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        DeclareFacadeTypes();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<TestStateService>();
        registry_.Add<TestUIService>();
        // Must come before the first use of the facade below, since asking for an event already
        // runs the static set-up that loads the configuration.
        Ship(StatesAndUi);
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Handlers are added after the scope has reset the facade, so they belong to the facade
        // the test uses.
        Record(Core::WillInitialize(), "WillInitialize");
        Record(Core::InitializationSucceeded(), "InitializationSucceeded");
        Record(Core::InitializationFailed(), "InitializationFailed");
        Record(Core::WillDeinitialize(), "WillDeinitialize");
        Record(Core::Deinitialized(), "Deinitialized");
    }

    void TearDown() override {
        // Turns the facade away from registry_ while that registry still exists, and before the
        // base fixture takes down its own set-up.
        scope_.reset();
        ConfiguredTest::TearDown();
    }

    // The name is copied into the handler, which is called long after this function has returned.
    static void Record(Halvoran::Event<>& event, std::string name) {
        event.Add([name] { Journal::Record("core", name); });
    }

    // The journal without the services' creations.
    static std::vector<std::string> Story() {
        std::vector<std::string> story;
        // rfind with position 0 is a prefix test: "create:Later" gives 0 and is dropped, while
        // "core:Deinitialized" gives npos and is kept.
        for (const auto& event : Journal::Events())
            if (event.rfind("create:", 0) != 0 && event.rfind("destroy:", 0) != 0) story.push_back(event);
        return story;
    }

    Halvoran::Reflection::TypeRegistry registry_;
    // Declared after registry_ so that it is destroyed first, as the facade looks services up in
    // that registry until the scope ends.
    std::unique_ptr<CoreTestScope> scope_;
};

TEST_F(CoreTest, StartRaisesItsEventsAroundTheServicesAndTheStateMachine) {
    registry_.Add<InitializationTests::Later>();
    // Left empty until the callback runs, which tells "never called" apart from "called with
    // false".
    std::optional<bool> result;

    Core::Initialize([&result](bool success) {
        result = success;
        Journal::Record("callback", success ? "true" : "false");
    });

    ASSERT_EQ(result, true);
    EXPECT_TRUE(Core::IsInitialized());
    // The state machine starts only after the other services are initialized, and the success
    // event comes before the caller's callback.
    EXPECT_EQ(Story(), (std::vector<std::string>{"core:WillInitialize", "init:Later", "states:StartUp",
                                                 "core:InitializationSucceeded", "callback:true"}));
    ASSERT_NE(Core::States(), nullptr);
    EXPECT_EQ(Core::States(), Core::GetService<Halvoran::States::IStateService>());
    // Looking the service up by interface and by concrete class must give one and the same
    // instance.
    EXPECT_EQ(std::dynamic_pointer_cast<TestStateService>(Core::States()), Core::GetService<TestStateService>());
    EXPECT_NE(Core::UI(), nullptr);
    // The shipped configuration names no data service, so the accessor gives null.
    EXPECT_EQ(Core::Data(), nullptr);
}

// Content-bound commands reach whichever class the configuration made the state machine.
TEST_F(CoreTest, StateCommandsReachTheConfiguredStateMachine) {
    auto holder = Engine::GameObject::Create("State command holder");
    auto state = holder->AddComponent<Halvoran::States::StateParam>();
    state->state = "main";
    auto substate = holder->AddComponent<Halvoran::States::SubStateParam>();
    substate->subState = "activity";

    // Before the start there is no state machine to reach: the command logs one error and is lost.
    // It is not replayed later, as the journal below holds "main" once although SwitchState is
    // called twice.
    Halvoran::States::StateCommands::SwitchState(*state);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "StateCommands.SwitchState: no state service is installed."), 1);

    Core::Initialize();
    ASSERT_TRUE(Core::IsInitialized());
    Halvoran::States::StateCommands::SwitchState(*state);
    Halvoran::States::StateCommands::EnterSubstate(*substate);

    EXPECT_EQ(Journal::Of("switch"), std::vector<std::string>{"main"});
    EXPECT_EQ(Journal::Of("substate"), std::vector<std::string>{"activity"});
    Engine::Object::Destroy(holder);
}

// One failing service makes the whole start fail: no "states:StartUp" entry appears, yet the
// services already made can still be looked up.
TEST_F(CoreTest, FailedStartSkipsTheStateMachineAndKeepsTheInstances) {
    registry_.Add<InitializationTests::Stopper>();
    Journal::Outcomes()["Stopper"] = Outcome::Fail;
    std::optional<bool> result;

    Core::Initialize([&result](bool success) { result = success; });

    EXPECT_EQ(result, false);
    EXPECT_EQ(Story(), (std::vector<std::string>{"core:WillInitialize", "init:Stopper", "core:InitializationFailed"}));
    EXPECT_NE(Core::GetService<InitializationTests::Stopper>(), nullptr);
    EXPECT_NE(Core::States(), nullptr);

    // Refused by the engine, yet the facade reports the end of it.
    bool called = false;
    Core::Deinitialize([&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(log_.Contains("Cannot start deinitialization process until Core is initialized."));
    EXPECT_FALSE(Core::IsDeinitializing());
}

TEST_F(CoreTest, DeinitializationStopsTheStateMachineFirstAndTheServicesInReverse) {
    registry_.Add<InitializationTests::EmptyMark>();
    registry_.Add<InitializationTests::Later>();
    Core::Initialize();
    ASSERT_TRUE(Core::IsInitialized());
    auto frameworkObject = Engine::GameObject::Create("FrameworkObject");
    Engine::SceneManager::MoveGameObjectToScene(frameworkObject, Core::Scene());
    const auto config = Core::Config();
    auto states = std::dynamic_pointer_cast<TestStateService>(Core::States());
    // Stops the deinitialization halfway, so that the state between its first and last event can
    // be checked.
    states->holdShutDown = true;
    // Drops the entries of the start, leaving Story() with the deinitialization alone.
    Journal::Events().clear();

    bool called = false;
    Core::Deinitialize([&called] { called = true; });
    EXPECT_TRUE(Core::IsDeinitializing());
    EXPECT_EQ(Story(), (std::vector<std::string>{"core:WillDeinitialize", "states:ShutDown"}));
    // The facade still counts as initialized while it waits for the state machine to shut down;
    // the flag falls only at the end.
    EXPECT_TRUE(Core::IsInitialized());

    // Empties held before the call, so the callback runs from a temporary and not from the member.
    // The local states pointer keeps the fake alive while the facade lets go of its services.
    std::exchange(states->held, nullptr)();

    EXPECT_TRUE(called);
    EXPECT_FALSE(Core::IsDeinitializing());
    EXPECT_FALSE(Core::IsInitialized());
    // The start order was EmptyMark, Later, then the configured services by the table.
    const auto story = Story();
    // Guards front() and back(), which are undefined on an empty vector.
    ASSERT_GE(story.size(), 4u);
    EXPECT_EQ(story.front(), "core:WillDeinitialize");
    EXPECT_EQ(story.back(), "core:Deinitialized");
    EXPECT_EQ(Journal::Of("deinit"), (std::vector<std::string>{"Later", "EmptyMark"}));
    EXPECT_EQ(Core::States(), nullptr);
    EXPECT_EQ(Core::UI(), nullptr);
    EXPECT_EQ(Core::GetService<InitializationTests::Later>(), nullptr);
    // The configuration outlives the services: the same object is there after the stop.
    EXPECT_EQ(Core::Config(), config);
    // The object was moved into the framework's scene and must go with it; a frame is run before
    // checking that it is gone.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(frameworkObject);
}

// Unlike after a failed start, both events are raised here. No "states:ShutDown" stands between
// them, as there is no state machine yet.
TEST_F(CoreTest, DeinitializeBeforeTheFirstStartStillReportsItsEnd) {
    bool called = false;
    Core::Deinitialize([&called] { called = true; });

    EXPECT_TRUE(called);
    EXPECT_EQ(Story(), (std::vector<std::string>{"core:WillDeinitialize", "core:Deinitialized"}));
    EXPECT_EQ(Core::GetService<Halvoran::States::IStateService>(), nullptr);
}

TEST_F(CoreTest, SecondStartWhileWaitingForAServiceIsIgnored) {
    registry_.Add<InitializationTests::AsyncOne>();
    // Wait keeps the service pending until Journal::Complete, so the second Initialize arrives in
    // the middle of the first.
    Journal::Outcomes()["AsyncOne"] = Outcome::Wait;
    int firstCalls = 0;
    int secondCalls = 0;

    Core::Initialize([&firstCalls](bool) { ++firstCalls; });
    Core::Initialize([&secondCalls](bool) { ++secondCalls; });
    EXPECT_TRUE(Core::IsInitializing());
    Journal::Complete("AsyncOne", true);

    EXPECT_EQ(firstCalls, 1);
    // The second caller's callback is dropped altogether; it is not even told false.
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(Journal::Of("core"), (std::vector<std::string>{"WillInitialize", "InitializationSucceeded"}));
}

TEST_F(CoreTest, RestartInTheDeinitializationCallbackMakesNewServices) {
    Core::Initialize();
    // Holding the old instance also keeps its address taken, so the comparison below can't be
    // fooled by a new service made at the same place.
    const auto firstStates = Core::States();
    bool restarted = false;

    // The restart runs inside the stop's own callback, so the facade must have finished its stop
    // by the time it calls back.
    Core::Deinitialize([&restarted] { Core::Initialize([&restarted](bool success) { restarted = success; }); });

    EXPECT_TRUE(restarted);
    ASSERT_NE(Core::States(), nullptr);
    EXPECT_NE(Core::States(), firstStates);
    EXPECT_TRUE(Core::States()->IsStarted());
}

// One arrangement of services and focused window, with the single journal entry that a back
// request should leave.
struct BackCase {
    const char* name;
    bool withStates;
    bool withUi;
    int focusedWindow;  // 0 none, 1 plain, 2 back-request handler
    const char* handledBy;  // journal entry, or null for nobody
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class RequestBackTest : public CoreTest, public ::testing::WithParamInterface<BackCase> {};

// The order of preference is a focused window that handles back requests, then the state machine,
// then hiding the focused window. With neither service the request does nothing.
TEST_P(RequestBackTest, GoesToTheFirstThatCanTakeIt) {
    const auto& param = GetParam();
    std::string services;
    if (param.withStates) services += R"("stateServiceType": "Tests.Core.States")";
    // The comma is written only after an earlier entry. With UI but no states the list becomes
    // "uiModuleType": "Tests.Core.UI", "stateServiceType": "None".
    if (param.withUi) services += std::string(services.empty() ? "" : ", ") + R"("uiModuleType": "Tests.Core.UI")";
    // Absent services are named by a type that does not exist.
    if (!param.withStates) services += std::string(services.empty() ? "" : ", ") + R"("stateServiceType": "None")";
    // Needs no check for an empty list: the state service has been written by now, either by its
    // real name or as "None".
    if (!param.withUi) services += R"(, "uiModuleType": "None")";
    Ship(R"({"servicesFacade": {"initializeCoreAutomatically": false, "servicesConfig": {)" + services + "}}}");
    // SetUp has already used the facade with the default configuration, so it is reset for the new
    // one to count.
    CoreTestAccess::Reset(&registry_);
    Core::Initialize();
    // Without a UI service the cast of a null pointer gives null and the window set-up is skipped.
    if (auto ui = std::dynamic_pointer_cast<TestUIService>(Core::UI())) {
        if (param.focusedWindow == 1) ui->focused = std::make_shared<TestWindow>();
        if (param.focusedWindow == 2) ui->focused = std::make_shared<BackWindow>();
    }
    Journal::Events().clear();

    Core::RequestBack();

    if (param.handledBy) {
        // Compares the whole journal, so a request that reached a second taker as well would fail
        // here.
        EXPECT_EQ(Journal::Events(), std::vector<std::string>{param.handledBy});
    } else {
        EXPECT_TRUE(Journal::Events().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RequestBackTest,
    ::testing::Values(BackCase{"HandlingWindowBeforeStates", true, true, 2, "window:Back"},
                      BackCase{"PlainWindowGoesToStates", true, true, 1, "states:Back"},
                      BackCase{"NoWindowGoesToStates", true, true, 0, "states:Back"},
                      BackCase{"WithoutStatesTheWindowIsHidden", false, true, 1, "ui:Hide"},
                      BackCase{"HandlingWindowWithoutStates", false, true, 2, "window:Back"},
                      BackCase{"NeitherServiceDoesNothing", false, false, 0, nullptr}),
    TestSupport::NameField());

// Hooking the events in SetUp was already the first use, which loads the configuration without
// starting a service.
TEST_F(CoreTest, NothingStartsWhenTheConfigurationSaysSoButItIsLoaded) {
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_FALSE(Core::IsInitializing());
    ASSERT_NE(Core::Config(), nullptr);
    EXPECT_EQ(Halvoran::Config::ConfigTools::LiveConfig(), Core::Config());
    EXPECT_TRUE(Journal::Events().empty());
}

TEST_F(CoreTest, StartsByItselfOnFirstUseByDefault) {
    // Leaves initializeCoreAutomatically out, so the start below, made without a call to
    // Initialize, shows the default.
    Ship(R"({"servicesFacade": {"servicesConfig": {"stateServiceType": "Tests.Core.States"}}})");
    CoreTestAccess::Reset(&registry_);

    Core::RuntimeInitializeOnLoad();

    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(Journal::Of("states"), std::vector<std::string>{"StartUp"});
}

TEST_F(CoreTest, FrameworkSceneIsKeptAndMadeAgainWhenGone) {
    Engine::Scene& scene = Core::Scene();
    EXPECT_EQ(scene.Name(), "Core");
    // Kept as a number because the scene behind the reference is unloaded below. The new scene has
    // the same name, so only the handle can tell them apart.
    const int handle = scene.Handle();
    EXPECT_EQ(Core::Scene().Handle(), handle);

    // The engine never unloads its last loaded scene: keep a game scene beside the framework's.
    Engine::SceneManager::CreateScene("Game");
    ASSERT_NE(Engine::SceneManager::UnloadSceneAsync(scene), nullptr);
    // Unloading is asynchronous and needs frames to finish.
    Engine::PlayerLoop::RunFrames(3);
    ASSERT_EQ(Engine::SceneManager::GetSceneByName("Core"), nullptr);

    // This use makes the scene again; the lookup by name just above found none.
    EXPECT_EQ(Core::Scene().Name(), "Core");
    EXPECT_TRUE(Core::Scene().IsLoaded());
    EXPECT_NE(Core::Scene().Handle(), handle);
}

TEST_F(CoreTest, ChangedShippedConfigurationIsReportedThroughThePluginsTracking) {
    DeclareFacadeTypes();
    registry_.Add<TestPlugins>();
    Ship(R"({"servicesFacade": {"initializeCoreAutomatically": false,
             "servicesConfig": {"pluginsServiceType": "Tests.Core.Plugins"}}})");
    CoreTestAccess::Reset(&registry_);

    Core::Initialize();

    ASSERT_NE(Core::Plugins(), nullptr);
    // The expected entry follows the same check of the file, so the test holds both ways: one
    // event when the file has changed, none when it has not.
    const bool changed = !Halvoran::Config::ConfigTools::IsConfigFileUnchanged();
    EXPECT_EQ(Journal::Of("tracking"),
              changed ? std::vector<std::string>{"core_config_hash_mismatch"} : std::vector<std::string>{});
}

}  // namespace
}  // namespace CoreTests
