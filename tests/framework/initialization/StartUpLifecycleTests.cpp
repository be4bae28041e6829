/*
 * Drives one start-up engine over scripted services through starting, failing, waiting, stopping
 * and restarting, and checks the result against the journal, the log and the facade. A test
 * registers types with Use, whose order matters for the start order, scripts outcomes by short
 * name and calls Start, which makes the engine on first use. An outcome is looked up at the moment
 * a service starts or stops, so changing it between the two scripts them separately. Services set
 * to Wait hold the engine until Journal::Complete, which runs the rest of the sequence before it
 * returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "InitializationTestSupport.h"
#include "framework/diagnostics/Exceptions.h"
#include "support/CaseNames.h"

namespace InitializationTests {
namespace {

using Halvoran::ICoreService;

// Joins the names into a quoted JSON list: A and B become "A", "B", and no names leave an empty
// array. Names are not escaped.
std::string IgnoredTypesConfig(const std::vector<std::string>& ignored) {
    std::string list;
    for (const auto& name : ignored) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return R"({"diagnostics": {"throwExceptions": true}, "servicesFacade": {"ignoredInitializationFailureTypes": [)" +
           list + "]}}";
}

// Outcomes and the expected start list use short names such as Stopper, while the ignored list
// needs the full registered name, Tests.Init.Stopper.
struct FailureCase {
    const char* name;
    std::function<void(TypeRegistry&)> types;
    std::map<std::string, Outcome> outcomes;
    std::vector<std::string> ignored;
    bool succeeds;
    std::vector<std::string> initialized;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ServiceFailureTest : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServiceFailureTest, StopsOnlyForMarkedServicesThatAreNotIgnored) {
    const auto& param = GetParam();
    param.types(registry_);
    // Must be set before Start, because each service looks its outcome up while it initializes.
    Journal::Outcomes() = param.outcomes;
    Ship(IgnoredTypesConfig(param.ignored));

    auto outcome = Start();

    // An empty optional means the callback never came, which is different from a reported failure;
    // it has to be ruled out before the double dereference, first of the pointer and then of the
    // optional.
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(**outcome, param.succeeds);
    EXPECT_EQ(engine_->IsInitialized(), param.succeeds);
    EXPECT_FALSE(engine_->IsInitializing());
    // A service is journalled before its outcome is applied, so the one that fails is in this list
    // too, and the ones after it are not if the start stopped.
    EXPECT_EQ(Journal::Of("init"), param.initialized);
    EXPECT_TRUE(log_.Contains(std::string("'TestCore' initialization finished with ") +
                              (param.succeeds ? "success." : "failure.")));
}

// Later is the witness in these cases: it is journalled only when the start went on past the
// failing service. In MarkedIdentifyingInterfaceStops the outcome is scripted for the class, while
// the mark that stops the start belongs to its interface.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ServiceFailureTest,
    ::testing::Values(
        FailureCase{"OptionalFailureGoesOn", Use<Optional, Later>, {{"Optional", Outcome::Fail}}, {}, true,
                    {"Optional", "Later"}},
        FailureCase{"MarkedClassStops", Use<Stopper, Later>, {{"Stopper", Outcome::Fail}}, {}, false, {"Stopper"}},
        FailureCase{"MarkedIdentifyingInterfaceStops", Use<IStopperIdentity, IdentifiedStopper, Later>,
                    {{"IdentifiedStopper", Outcome::Fail}}, {}, false, {"IdentifiedStopper"}},
        FailureCase{"IgnoredTypeGoesOn", Use<Stopper, Later>, {{"Stopper", Outcome::Fail}}, {"Tests.Init.Stopper"},
                    true, {"Stopper", "Later"}},
        FailureCase{"AsyncMarkedStops", Use<AsyncStopper, Later>, {{"AsyncStopper", Outcome::Fail}}, {}, false,
                    {"AsyncStopper"}},
        FailureCase{"AsyncOptionalGoesOn", Use<AsyncOne, Later>, {{"AsyncOne", Outcome::Fail}}, {}, true,
                    {"AsyncOne", "Later"}},
        // An error thrown by a service's own initialization ends the start, marked or not.
        FailureCase{"ThrowingServiceFails", Use<Optional, Later>, {{"Optional", Outcome::Throw}}, {}, false,
                    {"Optional"}},
        FailureCase{"ThrowingAsyncServiceFails", Use<AsyncOne, Later>, {{"AsyncOne", Outcome::Throw}}, {}, false,
                    {"AsyncOne"}}),
    TestSupport::NameField());

TEST_F(EngineTest, StoppingFailureNamesTheServiceAndKeepsTheInstances) {
    Use<Stopper, Later>(registry_);
    Journal::Outcomes()["Stopper"] = Outcome::Fail;

    Start();

    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Core initialization failed. Service that failed to initialize is 'Tests.Init.Stopper'"),
              1);
    // The failed start keeps its list: the instances are still there; none had started before
    // the failing one, so none is stopped.
    EXPECT_NE(engine_->GetService<Stopper>(), nullptr);
    // Later's turn to initialize never came, so instances have to exist independently of whether
    // they were started.
    EXPECT_NE(engine_->GetService<Later>(), nullptr);
    EXPECT_TRUE(Journal::Of("deinit").empty());
}

// Services that started before the failing one stop again, last to first, before the failure
// is reported; a retried start then runs one set only.
TEST_F(EngineTest, FailedStartStopsTheServicesItHadStartedAndARetryRunsOneSet) {
    // Stopper comes last, so two services, one of each kind, are running when it fails.
    Use<Later, AsyncOne, Stopper>(registry_);
    Journal::Outcomes()["Stopper"] = Outcome::Fail;
    auto reportedAfter = std::make_shared<std::vector<std::string>>();
    MakeEngine();
    // Calls the engine directly, as the test needs its own callback: it copies the stops
    // journalled at the moment the failure is reported. If the report came too early, the copy
    // would be shorter than the final list.
    engine_->Initialize([reportedAfter](bool) { *reportedAfter = Journal::Of("deinit"); });

    EXPECT_EQ(Journal::Of("deinit"), (std::vector<std::string>{"AsyncOne", "Later"}));
    EXPECT_EQ(*reportedAfter, (std::vector<std::string>{"AsyncOne", "Later"}));
    EXPECT_FALSE(engine_->IsInitializing());
    // Holding the first set keeps its objects alive, so a new instance cannot reuse an old address
    // and the pointer comparison after the retry stays meaningful.
    const auto firstLater = engine_->GetService<Later>();
    const auto firstAsync = engine_->GetService<AsyncOne>();
    ASSERT_NE(firstLater, nullptr);
    ASSERT_NE(firstAsync, nullptr);
    EXPECT_FALSE(firstLater->IsInitialized());
    EXPECT_FALSE(firstAsync->IsInitialized());
    EXPECT_TRUE(Stop());  // still refused: the engine is not initialized

    // Outcomes are cleared so that Stopper succeeds, events so that the lists below cover the
    // retry alone.
    Journal::Outcomes().clear();
    Journal::Events().clear();
    ASSERT_TRUE(Start()->value_or(false));

    EXPECT_EQ(Journal::Of("init"), (std::vector<std::string>{"Later", "AsyncOne", "Stopper"}));
    EXPECT_NE(engine_->GetService<Later>(), firstLater);
    EXPECT_FALSE(firstLater->IsInitialized());
    EXPECT_FALSE(firstAsync->IsInitialized());
    // The first set was stopped when its start failed; the retry must not stop it a second time.
    EXPECT_TRUE(Journal::Of("deinit").empty());
}

// A service that takes frames to stop holds the failure back, and a new start is refused
// meanwhile.
TEST_F(EngineTest, FailedStartWaitsForAnAsynchronousServiceToStop) {
    Use<AsyncOne, Stopper>(registry_);
    // Wait applies to starting and stopping alike, so this service has to be completed twice.
    Journal::Outcomes()["AsyncOne"] = Outcome::Wait;
    Journal::Outcomes()["Stopper"] = Outcome::Fail;
    auto outcome = Start();
    // Ends AsyncOne's start. Within this call Stopper runs and fails, and AsyncOne is asked to
    // stop, which puts a new entry under the same name. Complete erases the old entry before it
    // calls back, so the new one survives.
    Journal::Complete("AsyncOne", true);

    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(engine_->IsInitializing());
    EXPECT_EQ(Journal::Of("deinit"), std::vector<std::string>{"AsyncOne"});
    // The refused start has no callback to run and must leave the pending one alone.
    engine_->Initialize(nullptr);
    EXPECT_TRUE(log_.Contains("Core is in process of initialization."));

    // Ends the stop this time; the flag is ignored, because a stop has no outcome to report.
    Journal::Complete("AsyncOne", true);

    ASSERT_TRUE(outcome->has_value());
    EXPECT_FALSE(**outcome);
    EXPECT_FALSE(engine_->IsInitializing());
    EXPECT_FALSE(engine_->GetService<AsyncOne>()->IsInitialized());
}

// A service whose initialization throws must not leave the engine initializing, refusing every
// later start.
TEST_F(EngineTest, ThrowingServiceLeavesTheEngineReadyForANewStart) {
    // Later starts properly before Optional throws, so the failed start has a running service to
    // clean up as well.
    Use<Later, Optional>(registry_);
    Journal::Outcomes()["Optional"] = Outcome::Throw;
    auto first = Start();
    ASSERT_TRUE(first->has_value());
    EXPECT_FALSE(**first);
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Core initialization failed. Service of type 'Tests.Init.Optional' threw while initializing: "
                         "System.InvalidOperationException: Optional could not start"),
              1);

    Journal::Outcomes().clear();
    // Cleared so that the check for a refusal looks at the second start only. The journal is kept,
    // which is why the created list below shows two sets.
    log_.Clear();
    auto second = Start();

    ASSERT_TRUE(second->has_value());
    EXPECT_TRUE(**second);
    EXPECT_FALSE(log_.Contains("Core is in process of initialization."));
    EXPECT_EQ(Journal::Of("create"), (std::vector<std::string>{"Later", "Optional", "Later", "Optional"}));
}

TEST_F(EngineTest, AsynchronousServiceHoldsTheNextOnesBack) {
    Use<AsyncOne, Later>(registry_);
    Journal::Outcomes()["AsyncOne"] = Outcome::Wait;

    auto outcome = Start();
    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(engine_->IsInitializing());
    // Later is not even asked to start while AsyncOne is waiting.
    EXPECT_EQ(Journal::Of("init"), std::vector<std::string>{"AsyncOne"});
    EXPECT_TRUE(log_.Contains("Will initialize service asynchronously: AsyncOne"));

    // A second start while waiting is refused and never calls back.
    bool secondCalled = false;
    engine_->Initialize([&secondCalled](bool) { secondCalled = true; });
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Core is in process of initialization. Cannot Initialize it again until current "
                         "initialization process fails or until it's deinitialized."),
              1);

    // Resumes the start where it was held: Later initializes and the outcome is reported before
    // this returns, so the checks need no further waiting.
    Journal::Complete("AsyncOne", true);

    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE(**outcome);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(Journal::Of("init"), (std::vector<std::string>{"AsyncOne", "Later"}));
    EXPECT_TRUE(engine_->GetService<AsyncOne>()->IsInitialized());
}

TEST_F(EngineTest, DeinitializesInReverseOrderWaitingForAsynchronousServices) {
    Use<EmptyMark, AsyncOne, Later>(registry_);
    ASSERT_TRUE(Start()->value_or(false));
    // Set only after the start has finished, so that AsyncOne starts at once but takes its time to
    // stop.
    Journal::Outcomes()["AsyncOne"] = Outcome::Wait;

    bool done = false;
    // Not done through Stop, whose flag is a local of that helper, while this callback arrives
    // only after the call has returned.
    engine_->Deinitialize(true, [&done] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(engine_->IsDeinitializing());
    // EmptyMark started first and so stops last; it must keep running until AsyncOne has finished.
    EXPECT_EQ(Journal::Of("deinit"), (std::vector<std::string>{"Later", "AsyncOne"}));

    Journal::Complete("AsyncOne", true);

    EXPECT_TRUE(done);
    EXPECT_EQ(Journal::Of("deinit"), (std::vector<std::string>{"Later", "AsyncOne", "EmptyMark"}));
    EXPECT_FALSE(engine_->IsInitialized());
    EXPECT_FALSE(engine_->IsDeinitializing());
    // Clearing drops the engine's list, and with it lookups and the engine's own configuration.
    EXPECT_EQ(engine_->CoreServiceInitializers(), nullptr);
    EXPECT_EQ(engine_->GetService<Later>(), nullptr);
    EXPECT_EQ(engine_->Config(), nullptr);
    // The facade keeps the last configuration tree.
    EXPECT_NE(facade_.config, nullptr);
}

// One service that throws while stopping must not keep the others running or the engine
// deinitializing.
TEST_F(EngineTest, ServiceThrowingWhileStoppingDoesNotStopTheOthersFromStopping) {
    Use<EmptyMark, Later>(registry_);
    ASSERT_TRUE(Start()->value_or(false));
    // Scripted after the start, and Later stops first, so its error comes while EmptyMark is still
    // to be stopped.
    Journal::Outcomes()["Later"] = Outcome::ThrowOnDeinitialize;

    EXPECT_TRUE(Stop());

    // Later appears because it journals the stop before throwing; EmptyMark shows that the
    // sequence went on.
    EXPECT_EQ(Journal::Of("deinit"), (std::vector<std::string>{"Later", "EmptyMark"}));
    EXPECT_FALSE(engine_->IsDeinitializing());
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Deinitialization of service 'Tests.Init.Later' threw: System.InvalidOperationException: Later "
                         "could not stop"),
              1);
}

// A failed start stops its services but leaves its handler, which must not stay beside the next one.
TEST_F(EngineTest, NextStartReleasesTheHandlerOfAFailedStart) {
    // ImmediateHandler is not awaitable, so the start passes it by and reaches Stopper, which
    // fails.
    Use<ImmediateHandler, Stopper>(registry_);
    Ship(R"({"servicesFacade": {"remoteConfigHandlerTypeName": "Tests.Init.ImmediateHandler"}})");
    Journal::Outcomes()["Stopper"] = Outcome::Fail;
    ASSERT_FALSE(Start()->value_or(true));
    // The copy keeps the first handler alive, so the comparison below cannot be misled by a reused
    // address.
    const auto first = facade_.remoteConfigHandler;
    Journal::Outcomes().clear();

    ASSERT_TRUE(Start()->value_or(false));

    EXPECT_NE(facade_.remoteConfigHandler, first);
    // One entry for each start; "not-awaited" is journalled when the handler is given no callback.
    EXPECT_EQ(Journal::Of("handler-init"), (std::vector<std::string>{"not-awaited", "not-awaited"}));
    // Exactly one release over both starts: the first handler's, made by the second start. The
    // name is the base class's, since ImmediateHandler inherits Deinitialize.
    EXPECT_EQ(Journal::Of("handler-deinit"), std::vector<std::string>{"AwaitableHandler"});
}

TEST_F(EngineTest, DeinitializationRefusedStillCallsBack) {
    Use<Later>(registry_);
    // Stop uses engine_ without creating it, so the engine has to be made by hand when nothing was
    // started.
    MakeEngine();
    EXPECT_TRUE(Stop());
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Cannot start deinitialization process until Core is initialized."),
              1);

    // Added after the engine was made, yet it has to be found: the registry is handed over by
    // address, and without AsyncOne the first Stop below would have nothing to wait for.
    Use<AsyncOne>(registry_);
    ASSERT_TRUE(Start()->value_or(false));
    Journal::Outcomes()["AsyncOne"] = Outcome::Wait;
    // The first stop is held by AsyncOne and has not called back; the second is refused and calls
    // back at once. The refusal is thus the one that returns true.
    EXPECT_FALSE(Stop());
    EXPECT_TRUE(Stop());
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "Core is being deinitialized. Cannot start another deinitialization process until current "
                         "one is finished."),
              1);
}

TEST_F(EngineTest, RestartCreatesFreshInstances) {
    Use<ITestFramework, FrameworkDefault, Later>(registry_);
    ASSERT_TRUE(Start()->value_or(false));
    // Kept alive on purpose to compare addresses later, whereas Later is held only weakly, to
    // prove that stopping releases the engine's instances.
    const auto firstFramework = facade_.framework;
    ASSERT_NE(firstFramework, nullptr);
    std::weak_ptr<Later> firstLater = engine_->GetService<Later>();

    ASSERT_TRUE(Stop());
    EXPECT_EQ(facade_.framework, nullptr);
    EXPECT_TRUE(firstLater.expired());
    ASSERT_TRUE(Start()->value_or(false));

    EXPECT_NE(facade_.framework, nullptr);
    EXPECT_NE(facade_.framework, firstFramework);
    // The journal covers both starts, two instances each. Later is created ahead of
    // FrameworkDefault although it was registered after it.
    EXPECT_EQ(Journal::Of("create"),
              (std::vector<std::string>{"Later", "FrameworkDefault", "Later", "FrameworkDefault"}));
}

TEST_F(EngineTest, ShutDownWithoutClearingKeepsPublishedInstances) {
    Use<ITestFramework, FrameworkDefault>(registry_);
    ASSERT_TRUE(Start()->value_or(false));

    // Without clearing, the facade keeps its published service, but the engine no longer finds it:
    // only the engine's own list is dropped.
    ASSERT_TRUE(Stop(false));

    EXPECT_NE(facade_.framework, nullptr);
    EXPECT_EQ(engine_->GetService<ITestFramework>(), nullptr);
}

TEST_F(EngineTest, ServiceLookupFollowsStartOrderAndAssignability) {
    Use<SharedTwo, ITestFramework, FrameworkDefault, SharedOne, Optional>(registry_);
    Journal::Outcomes()["Optional"] = Outcome::Fail;
    // Made without starting, to show that a lookup before the first start gives null instead of
    // failing.
    MakeEngine();
    EXPECT_EQ(engine_->GetService<ICoreService>(), nullptr);

    ASSERT_TRUE(Start()->value_or(false));

    ASSERT_NE(facade_.framework, nullptr);
    EXPECT_EQ(engine_->GetService<ITestFramework>(), facade_.framework);
    // The implementation class finds the same instance as its identifying interface.
    EXPECT_EQ(std::static_pointer_cast<ITestFramework>(engine_->GetService<FrameworkDefault>()), facade_.framework);
    // Of two services with the interface, the first in start order.
    EXPECT_EQ(engine_->GetService<IShared>(), std::static_pointer_cast<IShared>(engine_->GetService<SharedTwo>()));
    // Each service is an ICoreService, so the first in start order is returned. The cast has to be
    // dynamic, because C++ does not allow a static downcast from a virtual base.
    EXPECT_EQ(std::dynamic_pointer_cast<SharedTwo>(engine_->GetService<ICoreService>()), engine_->GetService<SharedTwo>());
    // A service whose initialization failed is still returned.
    ASSERT_NE(engine_->GetService<Optional>(), nullptr);
    EXPECT_FALSE(engine_->GetService<Optional>()->IsInitialized());
    // NoMark is declared but not in this test's registry, so there is no instance to find.
    EXPECT_EQ(engine_->GetService<NoMark>(), nullptr);

    ASSERT_TRUE(Stop());
    EXPECT_EQ(engine_->GetService<SharedOne>(), nullptr);
}

// Null and text differ in each of these fields: a null entry ships no configuration, a null
// implementation expects no service, and a null error expects an error log without messages.
struct ConfigurableCase {
    const char* name;
    const char* entry;           // servicesFacade/servicesConfig/testFrameworkType; null: none
    const char* implementation;  // expected class; null: absent
    const char* error;           // expected error line; null: none
};

void PrintTo(const ConfigurableCase& c, std::ostream* out) { *out << c.name; }

class ConfigurableServiceTest : public EngineTest, public ::testing::WithParamInterface<ConfigurableCase> {};

TEST_P(ConfigurableServiceTest, TakesTheConfiguredClassOrTheDefault) {
    const auto& param = GetParam();
    Use<ITestFramework, FrameworkDefault, FrameworkOther>(registry_);
    if (param.entry)
        Ship(std::string(R"({"servicesFacade": {"servicesConfig": {"testFrameworkType": ")") + param.entry + "\"}}}");

    ASSERT_TRUE(Start()->value_or(false));

    if (param.implementation) {
        // The whole start order is compared, so the implementation that was not chosen must not
        // start as a service of its own.
        EXPECT_EQ(StartOrder(), std::vector<std::string>{param.implementation});
        ASSERT_NE(facade_.framework, nullptr);
        EXPECT_EQ(facade_.framework, engine_->GetService<ITestFramework>());
    } else {
        EXPECT_TRUE(StartOrder().empty());
        EXPECT_EQ(facade_.framework, nullptr);
    }
    if (param.error) {
        EXPECT_EQ(log_.Count(Engine::LogType::Error, param.error), 1);
    } else {
        EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
    }
    // The entry is read with get-or-create: a missing one now exists, empty.
    EXPECT_NE(engine_->Config()->GetProperty("servicesFacade/servicesConfig/testFrameworkType"), nullptr);
}

// A name that cannot be found does not fall back on FrameworkDefault: the service stays absent,
// one error is logged and the start still succeeds.
INSTANTIATE_TEST_SUITE_P(
    Entries, ConfigurableServiceTest,
    ::testing::Values(ConfigurableCase{"MissingEntryTakesDefault", nullptr, "FrameworkDefault", nullptr},
                      ConfigurableCase{"EmptyEntryTakesDefault", "", "FrameworkDefault", nullptr},
                      ConfigurableCase{"EntryNamesAnother", "Tests.Init.FrameworkOther", "FrameworkOther", nullptr},
                      ConfigurableCase{"UnknownEntryLeavesItAbsent", "Tests.Init.Gone", nullptr,
                                       "The reflected type Tests.Init.Gone was not found in Assembly. This might have "
                                       "happened because of namespace change. Please verify your 'Services Facade "
                                       "Config'"}),
    TestSupport::NameField());

TEST_F(EngineTest, DefaultTypeThatDoesNotExistLeavesTheServiceAbsent) {
    // The interface is registered without any implementation, so even its default class cannot be
    // found; NoMark shows that the other services start regardless.
    Use<ITestFramework, NoMark>(registry_);

    ASSERT_TRUE(Start()->value_or(false));

    EXPECT_EQ(StartOrder(), std::vector<std::string>{"NoMark"});
    EXPECT_EQ(facade_.framework, nullptr);
}

// A configured class that is not an implementation of its interface goes to the error policy:
// thrown, the start fails; not thrown, the instance starts unpublished.
TEST_F(EngineTest, ConfiguredClassOfTheWrongKindGoesToTheErrorPolicy) {
    Use<ITestFramework, NoMark>(registry_);
    const std::string message =
        "'Tests.Init.NoMark' is not an implementation of 'Tests.Init.ITestFramework'. Invalid 'Services Facade Config'.";
    Ship(R"({"diagnostics": {"throwExceptions": true},
             "servicesFacade": {"servicesConfig": {"testFrameworkType": "Tests.Init.NoMark"}}})");
    auto thrown = Start();
    ASSERT_TRUE(thrown->has_value());
    EXPECT_FALSE(**thrown);
    EXPECT_TRUE(log_.Contains(message));

    Ship(R"({"diagnostics": {"throwExceptions": false},
             "servicesFacade": {"servicesConfig": {"testFrameworkType": "Tests.Init.NoMark"}}})");
    // Dropped so that Start makes a new engine for the second policy; the journal is deliberately
    // left as it is.
    engine_.reset();
    auto logged = Start();
    ASSERT_TRUE(logged->has_value());
    EXPECT_TRUE(**logged);
    // The same message as in the thrown case, with a prefix that says it was only logged.
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Exception has not been thrown! " + message), 1);
    EXPECT_EQ(facade_.framework, nullptr);
    // Once as the plain service it is, once in place of the framework service.
    EXPECT_EQ(Journal::Of("init"), (std::vector<std::string>{"NoMark", "NoMark"}));
    Halvoran::Exceptions::Initialize(nullptr);
}

TEST_F(EngineTest, InterfaceWithoutTypeKeyHasNoImplementation) {
    // Used on its own, without an engine. IShared carries no key, so there is no configuration
    // entry to look up: the result is an error line and a null type, not an exception.
    Halvoran::Initialization::TypeConfigurableCoreServiceInitializer<ICoreService> initializer(&TypeOf<IShared>(),
                                                                                               nullptr);
    initializer.Initialize();

    EXPECT_EQ(initializer.ServiceType(), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Cannot Initialize Service of type Tests.Init.IShared. No 'ServiceTypeKeyAttribute' found on it."),
              1);
    // Unlike a missing key, a null interface type or a null core class is refused at construction.
    EXPECT_THROW(
        (Halvoran::Initialization::TypeConfigurableCoreServiceInitializer<ICoreService>(nullptr, nullptr)),
        Halvoran::ArgumentNullException);
    EXPECT_THROW(Halvoran::Initialization::FacadeCoreInitializer(nullptr), Halvoran::ArgumentNullException);
}

// The same defect is seen from two sides: InitializeLocalConfig throws it to the caller, while
// Initialize turns it into a failed outcome.
TEST_F(EngineTest, CoreClassWithoutConfigPropertyIsRefused) {
    auto coreClass = std::make_shared<Halvoran::Initialization::CoreClass>();
    coreClass->FullName = "Tests.Init.Bare";
    Halvoran::Initialization::FacadeCoreInitializer engine(coreClass,
                                                          Halvoran::Initialization::ServiceTypeSource(&registry_));
    try {
        engine.InitializeLocalConfig();
        FAIL() << "no error";
    } catch (const Halvoran::ArgumentException& error) {
        // Searches for the sentence instead of comparing the whole text, so anything else the
        // exception adds to its message does no harm.
        EXPECT_NE(std::string(error.what()).find("Type 'Tests.Init.Bare' does not contain public static Config property "
                                                 "and as such is not fit to be treated as 'Core' class."),
                  std::string::npos);
    }
    bool failed = false;
    engine.Initialize([&failed](bool success) { failed = !success; });
    EXPECT_TRUE(failed);
    // The engine must not stay in its initializing state, or it would refuse later starts.
    EXPECT_FALSE(engine.IsInitializing());
}

// wait is what the configuration asks for, awaited what should come of it: the two differ when the
// handler is not awaitable or its name is refused.
struct HandlerCase {
    const char* name;
    const char* handler;
    bool wait;
    bool awaited;     // start waits for the handler
    bool published;   // a handler exists
    bool refused = false;  // the name is refused with an error and the default is used
};

void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class RemoteConfigHandlerTest : public EngineTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(RemoteConfigHandlerTest, ServicesWaitOnlyForAnAwaitableHandlerThatIsAskedFor) {
    const auto& param = GetParam();
    Use<AwaitableHandler, ImmediateHandler, Later>(registry_);
    Ship(std::string(R"({"servicesFacade": {"remoteConfigHandlerTypeName": ")") + param.handler +
         R"(", "waitForRemoteConfig": )" + (param.wait ? "true" : "false") + "}}");

    auto outcome = Start();

    EXPECT_EQ(facade_.remoteConfigHandler != nullptr, param.published);
    // The engine and the facade have to agree, including when there is no handler and both are
    // null.
    EXPECT_EQ(engine_->RemoteConfigHandler(), facade_.remoteConfigHandler);
    if (param.awaited) {
        EXPECT_FALSE(outcome->has_value());
        // While the handler is pending, services are not merely uninitialized but not yet created.
        EXPECT_TRUE(Journal::Of("create").empty());
        // "handler" is the key under which AwaitableHandler leaves its callback; the flag is
        // ignored. The rest of the start runs within this call.
        Journal::Complete("handler", true);
    }
    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE(**outcome);
    EXPECT_EQ(Journal::Of("init"), std::vector<std::string>{"Later"});
    if (param.published) {
        EXPECT_EQ(Journal::Of("handler-init"), std::vector<std::string>{param.awaited ? "awaited" : "not-awaited"});
    }
    EXPECT_EQ(log_.Count(Engine::LogType::Error, std::string("remoteConfigHandlerTypeName '") + param.handler +
                                                     "' does not name a remote-configuration handler; the default"),
              param.refused ? 1 : 0);
    // The total is checked too, so no other error can hide behind the expected one.
    EXPECT_EQ(log_.Messages(Engine::LogType::Error).size(), param.refused ? 1u : 0u);

    ASSERT_TRUE(Stop());
    EXPECT_EQ(facade_.remoteConfigHandler, nullptr);
    if (param.published) {
        // After every service.
        const auto& events = Journal::Events();
        const auto handler = std::find(events.begin(), events.end(), "handler-deinit:AwaitableHandler");
        const auto service = std::find(events.begin(), events.end(), "deinit:Later");
        ASSERT_NE(handler, events.end());
        // Also proves that the service was stopped: had its entry been missing, the search would
        // have returned the end, which is not before the handler's position.
        EXPECT_LT(service, handler);
    }
}

// Only the first case waits, as it alone combines an awaitable handler with waitForRemoteConfig
// set to true. In ClassThatIsNoHandler the name belongs to a registered service, which is refused
// as a handler but still starts as the ordinary service it is.
INSTANTIATE_TEST_SUITE_P(
    Handlers, RemoteConfigHandlerTest,
    ::testing::Values(HandlerCase{"AwaitableAndAskedFor", "Tests.Init.AwaitableHandler", true, true, true},
                      HandlerCase{"AwaitableNotAskedFor", "Tests.Init.AwaitableHandler", false, false, true},
                      HandlerCase{"NotAwaitable", "Tests.Init.ImmediateHandler", true, false, true},
                      HandlerCase{"NameOfNoClass", "Tests.Init.NoHandler", true, false, false, true},
                      HandlerCase{"ClassThatIsNoHandler", "Tests.Init.Later", true, false, false, true}),
    TestSupport::NameField());

}  // namespace
}  // namespace InitializationTests
