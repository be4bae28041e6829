#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InitializationTestSupport.h"
#include "support/CaseNames.h"

namespace InitializationTests {
namespace {

struct OrderCase {
    const char* name;
    std::function<void(TypeRegistry&)> types;  // registered in scan order
    std::vector<std::string> startOrder;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class StartUpOrderTest : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StartUpOrderTest, StartsEveryServiceAfterWhatItNeeds) {
    GetParam().types(registry_);
    auto outcome = Start();

    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE(**outcome);
    EXPECT_EQ(StartOrder(), GetParam().startOrder);
    EXPECT_EQ(Journal::Of("init"), GetParam().startOrder);
    // Every instance exists before the first service starts.
    EXPECT_EQ(Journal::Events().size(), 2 * GetParam().startOrder.size());
    for (std::size_t i = 0; i < GetParam().startOrder.size(); ++i)
        EXPECT_EQ(Journal::Events()[i].rfind("create:", 0), 0u) << Journal::Events()[i];
}

INSTANTIATE_TEST_SUITE_P(
    Marks, StartUpOrderTest,
    ::testing::Values(
        // No mark: after every framework service; an initialize-after mark alone: after those only.
        OrderCase{"NoMarkWaitsForFrameworkServices",
                  Use<ITestFramework, FrameworkDefault, NoMark, EmptyMark, AfterFramework>,
                  {"FrameworkDefault", "NoMark", "EmptyMark", "AfterFramework"}},
        // An empty required mark starts as soon as the sort reaches it.
        OrderCase{"EmptyMarkStartsWhereReached",
                  Use<EmptyMark, NoMark, ITestFramework, FrameworkDefault>,
                  {"EmptyMark", "FrameworkDefault", "NoMark"}},
        // The older required mark is read when the newer is absent; dependencies come first.
        OrderCase{"RequiredPlainServiceComesFirst",
                  Use<NeedsNoMark, NoMark, EmptyMark, ITestFramework, FrameworkDefault>,
                  {"FrameworkDefault", "NoMark", "NeedsNoMark", "EmptyMark"}},
        // Services without an order between them keep the scan order.
        OrderCase{"ScanOrderDecidesTies", Use<Later, Optional, EmptyMark>, {"Later", "Optional", "EmptyMark"}},
        OrderCase{"ScanOrderDecidesTiesReversed", Use<EmptyMark, Optional, Later>, {"EmptyMark", "Optional", "Later"}},
        // An initialize-after type that nothing implements is ignored.
        OrderCase{"UnknownInitializeAfterIsIgnored", Use<Later, AfterUnknown>, {"Later", "AfterUnknown"}},
        // Without any framework service, a class without marks waits for nothing.
        OrderCase{"NoFrameworkServicesNoWait", Use<NoMark, Later>, {"NoMark", "Later"}},
        // A configurable service with its own required mark waits for it.
        OrderCase{"ConfigurableServiceAfterItsRequirement",
                  Use<ITestTools, ToolsDefault, ITestFramework, FrameworkDefault, NoMark>,
                  {"FrameworkDefault", "ToolsDefault", "NoMark"}}),
    TestSupport::NameField());

// A framework service without marks of its own waits for the framework services, but not for
// itself: that would be a cycle of one.
TEST_F(EngineTest, FrameworkServiceWithoutMarksDoesNotWaitForItself) {
    Use<NoMark, ITestFramework, FrameworkUnmarked>(registry_);
    Ship(R"({"servicesFacade": {"servicesConfig": {"testFrameworkType": "Tests.Init.FrameworkUnmarked"}}})");

    auto outcome = Start();

    ASSERT_TRUE(outcome->has_value());
    EXPECT_TRUE(**outcome);
    EXPECT_EQ(StartOrder(), (std::vector<std::string>{"FrameworkUnmarked", "NoMark"}));
}

class DependencyErrorTest : public EngineTest {};

TEST_F(DependencyErrorTest, MissingRequiredServiceFailsBeforeAnyInstanceExists) {
    Use<NoMark, NeedsMissing, Later>(registry_);

    auto outcome = Start();

    ASSERT_TRUE(outcome->has_value());
    EXPECT_FALSE(**outcome);
    EXPECT_TRUE(Journal::Events().empty());
    EXPECT_FALSE(engine_->IsInitializing());
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Cannot Initialize Core. Services required by 'Tests.Init.NeedsMissing' are not set up "
                         "correctly.\nMissing required services: 'Tests.Init.NotRegistered'.\nCheck Service Facade "
                         "Config Node, install missing services or remove redundant implementations of services."),
              1);
    EXPECT_TRUE(log_.Contains("'TestCore' initialization finished with failure."));
}

TEST_F(DependencyErrorTest, RequiredTypeImplementedTwiceIsRedundant) {
    Use<IShared, SharedOne, NeedsShared, SharedTwo>(registry_);

    auto outcome = Start();

    ASSERT_TRUE(outcome->has_value());
    EXPECT_FALSE(**outcome);
    EXPECT_TRUE(Journal::Events().empty());
    EXPECT_TRUE(log_.Contains("\nRedundant implementations found of required service types:\n'Tests.Init.IShared': "
                              "'Tests.Init.SharedOne', 'Tests.Init.SharedTwo', \nCheck Service Facade Config Node"));
}

// The engine must not stay "initializing" after a cycle: the start fails and a later start is
// accepted.
TEST_F(DependencyErrorTest, CycleFailsTheStartAndALaterStartIsAccepted) {
    Use<CycleA, CycleB, Later>(registry_);
    int failures = 0;
    MakeEngine();
    engine_->Initialize([&failures](bool success) { failures += success ? 0 : 1; });

    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(engine_->IsInitializing());
    EXPECT_FALSE(engine_->IsInitialized());
    EXPECT_TRUE(Journal::Events().empty());
    EXPECT_TRUE(log_.Contains("Core initialization failed. Cyclic dependency between services found. Details can be "
                              "found in inner exception:\n'Cyclic dependency found on item 'CycleA - "
                              "TypeCoreServiceInitializer`1''"));

    log_.Clear();
    engine_->Initialize([&failures](bool success) { failures += success ? 0 : 1; });
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(log_.Contains("Core is in process of initialization."));
}

}  // namespace
}  // namespace InitializationTests
