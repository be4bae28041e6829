/*
 * Starts the whole framework through Core on a shipped configuration and a scripted plug-ins
 * service, then reads probe/level back to see whether a difference delivered as a plug-ins
 * parameter was applied. The shipped level is 1, Patch makes it 2 and one case uses 3, so the
 * value tells which source won. The framework creates the plug-ins service itself, so tests script
 * it through static members, which have to be filled before Start. Start ships the text, opens a
 * scope over the test's registry and initializes Core; TearDown shuts Core down before it drops
 * the scope.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InitializationTestSupport.h"
#include "framework/Core.h"
#include "framework/CoreTestsSupport.h"
#include "framework/InitializationTypes.h"
#include "framework/initialization/PluginsRemoteConfigHandler.h"
#include "framework/initialization/RemoteConfigHandlerTypes.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/testplugins/TestPluginsParameters.h"
#include "framework/testplugins/TestPluginsService.h"
#include "framework/testplugins/TestPluginsTypes.h"
#include "support/CaseNames.h"

namespace PluginsRemoteConfigHandlerTests {
namespace {

using Halvoran::Initialization::PluginsRemoteConfigHandler;
using Halvoran::TestPlugins::TestPluginsParameters;

// The plug-ins' configuration as the handler reads it, counting the reads.
class FakeConfig : public Halvoran::Plugins::IConfig {
public:
    // Counts a read even when nothing is found. A stored value that is empty is treated like a
    // missing key, so both give defaultValue.
    std::string GetParameter(const std::string& key, const std::string& defaultValue) override {
        ++reads;
        auto found = parameters.find(key);
        return found == parameters.end() || found->second.empty() ? defaultValue : found->second;
    }
    Halvoran::Event<>& NewConfigDownloaded() override { return newConfigDownloaded; }

    std::map<std::string, std::string> parameters;
    int reads = 0;
    Halvoran::Event<> newConfigDownloaded;
};

// A plug-ins service whose own start may end later than the framework's.
class FakePlugins : public virtual Halvoran::Plugins::IPluginsService {
public:
    // Static, because the test never sees the instance before the framework has created and
    // started it. The values outlive a test, so SetUp has to reset them.
    static inline bool startsInitialized = true;
    static inline std::map<std::string, std::string> parameters;

    bool IsInitialized() const override { return initialized_; }
    // Copies the script into this instance's configuration, so a change to the static map after
    // the start has no effect on it. With startsInitialized false, the service returns from here
    // still uninitialized and stays so until FinishStart.
    void Initialize() override {
        config_->parameters = parameters;
        initialized_ = startsInitialized;
    }
    void Deinitialize() override { initialized_ = false; }
    Halvoran::Event<>& Initialized() override { return initializedEvent_; }
    std::shared_ptr<Halvoran::Plugins::IConfig> Config() const override { return config_; }
    std::shared_ptr<Halvoran::Plugins::ITracking> Tracking() const override { return nullptr; }
    std::shared_ptr<Halvoran::Plugins::ISystem> System() const override { return nullptr; }

    // The plug-ins report the end of their start.
    void FinishStart() {
        // The flag goes first, so that a subscriber asking IsInitialized from within the event
        // already sees true.
        initialized_ = true;
        initializedEvent_.Invoke();
    }
    // The reference lives as long as the service; tests keep the service's shared_ptr over
    // Core::Deinitialize to read the counters afterwards.
    FakeConfig& Configuration() { return *config_; }

private:
    bool initialized_ = false;
    Halvoran::Event<> initializedEvent_;
    std::shared_ptr<FakeConfig> config_ = std::make_shared<FakeConfig>();
};

// The registry inside is a throwaway: the declaration itself has to outlast it, so that the plain
// Add<FakePlugins>() in SetUp yields the name the shipped configuration refers to. The static
// local makes this run once per process, however many tests call it.
void DeclareTypes() {
    static const bool declared = [] {
        InitializationTests::DeclareTestTypes();
        Halvoran::Reflection::TypeRegistry registry;
        registry.Class<FakePlugins>("Tests.Remote.FakePlugins", InitializationTests::TestAssembly)
            .Implements<Halvoran::Plugins::IPluginsService>()
            .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
        return true;
    }();
    (void)declared;
}

constexpr const char* Patch = R"({"probe": {"level": 2}})";

// The shipped configuration: the probe entry the difference changes, the plug-ins service to
// use and, when given, the handler's node.
std::string Shipped(const std::string& pluginsType, const std::string& handlerNode = "") {
    // The first piece closes servicesConfig and servicesFacade but leaves the root object open, so
    // the handler's node can still be appended before the last brace. pluginsType lands between
    // quotes, while handlerNode is pasted as it is and so has to be complete JSON, such as
    // {"coreDiffKey": "MY_DIFF"}.
    std::string text = R"({"diagnostics": {"throwExceptions": true}, "probe": {"level": 1},
        "servicesFacade": {"initializeCoreAutomatically": false,
            "servicesConfig": {"pluginsServiceType": ")" + pluginsType + R"("}})";
    if (!handlerNode.empty()) text += R"(, "PluginsRemoteHandlerConfig": )" + handlerNode;
    return text + "}";
}

class PluginsRemoteConfigHandlerTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        // Has to come before FakePlugins is added below, since the first registration fixes a
        // type's name.
        DeclareTypes();
        FakePlugins::startsInitialized = true;
        FakePlugins::parameters.clear();
        TestPluginsParameters::Clear();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        Halvoran::Initialization::RegisterRemoteConfigHandlerTypes(registry_);
        Halvoran::TestPlugins::RegisterTestPluginsTypes(registry_);
        registry_.Add<FakePlugins>();
    }
    void TearDown() override {
        // A test may have shut Core down itself or failed before starting it, hence the check.
        // Core stops while the scope and the registry behind it still exist.
        if (Core::IsInitialized()) Core::Deinitialize();
        scope_.reset();
        TestPluginsParameters::Clear();
        ConfiguredTest::TearDown();
    }

    // Starts the framework on the shipped text; true once it reported success.
    bool Start(const std::string& shipped) {
        // Shipped before Core::Initialize, which is what loads the text.
        Ship(shipped);
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // The callback writes to this local, so the helper suits only starts that finish within
        // Core::Initialize; one still waiting would be reported as false.
        bool succeeded = false;
        Core::Initialize([&](bool success) { succeeded = success; });
        return succeeded;
    }

    // Needs a started Core and an existing probe node, which Shipped puts into its text.
    static std::string ProbeLevel() { return Core::Config()->GetProperty("probe/level")->Value(); }
    // Null when the running service is of another class or when there is none.
    static std::shared_ptr<FakePlugins> Plugins() { return std::dynamic_pointer_cast<FakePlugins>(Core::Plugins()); }

    // Declared before scope_, which is given its address, so that it is destroyed after it.
    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
};

struct HandlerCase {
    const char* name;
    std::string handlerNode;  // the node's content, empty for none
    std::map<std::string, std::string> parameters;
    std::string probeAfterStart;
};

void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class HandlerPathTest : public PluginsRemoteConfigHandlerTest, public ::testing::WithParamInterface<HandlerCase> {};

// Each case starts successfully, whatever becomes of the difference; only probe/level tells the
// cases apart.
TEST_P(HandlerPathTest, AppliesTheDifferenceOnceTheFrameworkHasStarted) {
    const auto& param = GetParam();
    FakePlugins::parameters = param.parameters;
    ASSERT_TRUE(Start(Shipped("Tests.Remote.FakePlugins", param.handlerNode)));

    auto handler = std::dynamic_pointer_cast<PluginsRemoteConfigHandler>(Core::RemoteConfigHandler());
    ASSERT_NE(handler, nullptr);
    // The start does not wait for this handler, yet the difference is in place once Start returns,
    // because FakePlugins is initialized by then.
    EXPECT_FALSE(handler->IsAwaitable());
    EXPECT_EQ(ProbeLevel(), param.probeAfterStart);
}

// NodeNamesAnotherKey offers a difference under both keys: 2 would mean that the default key was
// still read, 3 that the configured one was.
INSTANTIATE_TEST_SUITE_P(
    Paths, HandlerPathTest,
    ::testing::Values(HandlerCase{"DefaultKey", "", {{"CORE_CONFIG_DIFF", Patch}}, "2"},
                      HandlerCase{"NodeNamesAnotherKey", R"({"coreDiffKey": "MY_DIFF"})",
                                  {{"CORE_CONFIG_DIFF", Patch}, {"MY_DIFF", R"({"probe": {"level": 3}})"}}, "3"},
                      HandlerCase{"NoDifference", "", {}, "1"},
                      HandlerCase{"EmptyDifference", "", {{"CORE_CONFIG_DIFF", ""}}, "1"},
                      // An empty key turns the handler off.
                      HandlerCase{"EmptyKey", R"({"coreDiffKey": ""})", {{"CORE_CONFIG_DIFF", Patch}, {"", Patch}}, "1"},
                      HandlerCase{"MalformedDifference", "", {{"CORE_CONFIG_DIFF", R"({"probe": )"}}, "1"}),
    TestSupport::NameField());

TEST_F(PluginsRemoteConfigHandlerTest, MalformedDifferenceIsLoggedByThePatcherAndTheStartGoesOn) {
    FakePlugins::parameters = {{"CORE_CONFIG_DIFF", R"({"probe": )"}};
    // Shipped sets throwExceptions to true, and the start is still expected to succeed: the broken
    // text ends up as one logged error.
    EXPECT_TRUE(Start(Shipped("Tests.Remote.FakePlugins")));
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Unable to apply patch. Invalid json format."), 1);
}

TEST_F(PluginsRemoteConfigHandlerTest, PluginsNotYetInitializedAreWaitedForOnceAndNotAfterDeinitialization) {
    FakePlugins::startsInitialized = false;
    FakePlugins::parameters = {{"CORE_CONFIG_DIFF", Patch}};
    // The framework reports success although the plug-ins service does not yet call itself
    // initialized.
    ASSERT_TRUE(Start(Shipped("Tests.Remote.FakePlugins")));
    auto plugins = Plugins();
    ASSERT_NE(plugins, nullptr);
    EXPECT_EQ(ProbeLevel(), "1");
    // The handler must leave the configuration alone until the plug-ins have reported, so not even
    // a read is counted.
    EXPECT_EQ(plugins->Configuration().reads, 0);

    plugins->FinishStart();
    EXPECT_EQ(ProbeLevel(), "2");
    plugins->FinishStart();  // a second report is not followed any more
    EXPECT_EQ(plugins->Configuration().reads, 1);
    // The handler follows later downloads without applying them.
    EXPECT_EQ(plugins->Configuration().newConfigDownloaded.Count(), 1u);

    // The local plugins pointer keeps the service alive, so the subscriber counts can be read
    // after the shutdown; both have to be back at zero.
    Core::Deinitialize();
    EXPECT_EQ(plugins->Initialized().Count(), 0u);
    EXPECT_EQ(plugins->Configuration().newConfigDownloaded.Count(), 0u);
}

TEST_F(PluginsRemoteConfigHandlerTest, DeinitializedBeforeThePluginsStartedItAppliesNothing) {
    FakePlugins::startsInitialized = false;
    FakePlugins::parameters = {{"CORE_CONFIG_DIFF", Patch}};
    ASSERT_TRUE(Start(Shipped("Tests.Remote.FakePlugins")));
    // Taken before the shutdown, since the event has to be raised on the same instance afterwards.
    auto plugins = Plugins();
    bool done = false;
    Core::Deinitialize([&] { done = true; });
    ASSERT_TRUE(done);
    // A handler still subscribed would read the difference here and bring reads to 1.
    plugins->FinishStart();
    EXPECT_EQ(plugins->Configuration().reads, 0);
}

TEST_F(PluginsRemoteConfigHandlerTest, WithoutAPluginsServiceNothingIsRead) {
    // A plug-ins type that names no class leaves the service absent.
    EXPECT_TRUE(Start(Shipped("Tests.Remote.NoSuchPlugins")));
    EXPECT_EQ(Core::Plugins(), nullptr);
    EXPECT_EQ(ProbeLevel(), "1");
}

TEST_F(PluginsRemoteConfigHandlerTest, StandInPluginsServiceDeliversTheCommandLineParameter) {
    std::string error;
    auto option = Halvoran::TestPlugins::ParseRemoteParameter(std::string("CORE_CONFIG_DIFF=") + Patch, error);
    ASSERT_TRUE(option) << error;
    // Set before Start, as the service has to find the parameter when the handler asks for it.
    TestPluginsParameters::SetRemoteParameter(option->key, option->value);

    // With no class configured, the plug-ins service is its default: the stand-in.
    ASSERT_TRUE(Start(Shipped("")));
    EXPECT_NE(std::dynamic_pointer_cast<Halvoran::TestPlugins::TestPluginsService>(Core::Plugins()), nullptr);
    EXPECT_EQ(ProbeLevel(), "2");

    // The applied difference is stored and applied again at the next start, before any
    // service starts.
    Core::Deinitialize();
    // With the parameter gone and the cached configuration dropped, the shipped text alone would
    // give level 1, so a 2 can come only from the stored difference.
    TestPluginsParameters::Clear();
    Halvoran::Config::ConfigTools::ResetConfigCache();
    bool succeeded = false;
    // Called directly instead of through Start, which would ship the text again and replace the
    // scope.
    Core::Initialize([&](bool success) { succeeded = success; });
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(ProbeLevel(), "2");
}

}  // namespace
}  // namespace PluginsRemoteConfigHandlerTests
