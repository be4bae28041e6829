/*
 * Sets up what the initialization tests share: a set of small test services with their marks, and
 * a fixture that gives each test its own folders and configuration file. SetUp declares the types,
 * clears state left by the previous test, points the runtime and the resources at folders under
 * Root(), and ships a default configuration. A test may call Ship again to replace that
 * configuration, and TearDown lets go of the state tied to the folders.
 */
#include "framework/initialization/InitializationTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Compiled once, into the support library, for the tests of every area that starts the
// framework: declaring the test services makes the type registry describe each of them, which
// would otherwise be generated again in every test source that includes the fixture.
namespace InitializationTests {

void DeclareTestTypes() {
    using namespace Halvoran::Initialization;
    // The function-local static runs the lambda on the first call only, so SetUp can call this
    // before every test without declaring a type twice.
    static const bool declared = [] {
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(global);
        Halvoran::Config::RegisterConfigTypes(global);
        RegisterInitializationTypes(global);

        TypeRegistry registry;
        RegisterInitializationTypes(registry);
        // The mark pairs a slash-separated configuration path with a class name. That name is
        // plain text, so it has to match the string FrameworkDefault is registered under below.
        registry.Interface<ITestFramework>("Tests.Init.ITestFramework", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<ServiceTypeKeyAttribute>("servicesFacade/servicesConfig/testFrameworkType", "Tests.Init.FrameworkDefault")
            .Mark<ServiceInitializationConfigurationAttribute>(true);
        registry.Interface<ITestTools>("Tests.Init.ITestTools", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<ServiceTypeKeyAttribute>("servicesFacade/servicesConfig/testToolsType", "Tests.Init.ToolsDefault");
        registry.Interface<IStopperIdentity>("Tests.Init.IStopperIdentity", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<ServiceIdentifyingTypeAttribute>()
            .Mark<ServiceInitializationConfigurationAttribute>(true);
        registry.Interface<IShared>("Tests.Init.IShared", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<ServiceIdentifyingTypeAttribute>();

        // Passes an explicit empty list. Three cases are kept apart here: a mark given an empty
        // list, a mark made with no argument as on EmptyMark, and no mark at all as on NoMark and
        // FrameworkUnmarked.
        auto empty = [] { return std::vector<std::string>{}; };
        registry.Class<FrameworkDefault>("Tests.Init.FrameworkDefault", TestAssembly)
            .Implements<Halvoran::ICoreService, ITestFramework>()
            .Mark<RequiredServicesAttribute>(empty());
        registry.Class<FrameworkOther>("Tests.Init.FrameworkOther", TestAssembly)
            .Implements<Halvoran::ICoreService, ITestFramework>()
            .Mark<RequiredServicesAttribute>(empty());
        registry.Class<FrameworkUnmarked>("Tests.Init.FrameworkUnmarked", TestAssembly)
            .Implements<Halvoran::ICoreService, ITestFramework>();
        registry.Class<ToolsDefault>("Tests.Init.ToolsDefault", TestAssembly)
            .Implements<Halvoran::ICoreService, ITestTools>()
            .Mark<RequiredServicesAttribute>(ServiceTypes<ITestFramework>());
        registry.Class<NoMark>("Tests.Init.NoMark", TestAssembly).Implements<Halvoran::ICoreService>();
        registry.Class<EmptyMark>("Tests.Init.EmptyMark", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<AfterFramework>("Tests.Init.AfterFramework", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<InitializeAfterServicesAttribute>(ServiceTypes<ITestFramework>());
        registry.Class<NeedsNoMark>("Tests.Init.NeedsNoMark", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredModulesAttribute>(std::vector<std::string>{"Tests.Init.NoMark"});
        // The name to come after is registered nowhere in this function, so the ordering mark
        // points at an unknown type; nothing is required.
        registry.Class<AfterUnknown>("Tests.Init.AfterUnknown", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>()
            .Mark<InitializeAfterServicesAttribute>(std::vector<std::string>{"Tests.Init.NotRegistered"});
        // The unregistered name comes first and a registered one second, so the list mixes a
        // requirement that cannot be found here with one that can.
        registry.Class<NeedsMissing>("Tests.Init.NeedsMissing", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>(std::vector<std::string>{"Tests.Init.NotRegistered", "Tests.Init.NoMark"});
        registry.Class<NeedsShared>("Tests.Init.NeedsShared", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>(ServiceTypes<IShared>());
        // SharedOne and SharedTwo both implement IShared, which gives the requirement of
        // NeedsShared two candidates.
        registry.Class<SharedOne>("Tests.Init.SharedOne", TestAssembly)
            .Implements<Halvoran::ICoreService, IShared>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<SharedTwo>("Tests.Init.SharedTwo", TestAssembly)
            .Implements<Halvoran::ICoreService, IShared>()
            .Mark<RequiredServicesAttribute>();
        // The loop is built from two kinds of mark: CycleA requires CycleB, and CycleB initializes
        // after CycleA. Neither kind closes the loop alone, so it shows up only when both are
        // followed together.
        registry.Class<CycleA>("Tests.Init.CycleA", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>(std::vector<std::string>{"Tests.Init.CycleB"});
        registry.Class<CycleB>("Tests.Init.CycleB", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<InitializeAfterServicesAttribute>(std::vector<std::string>{"Tests.Init.CycleA"});
        registry.Class<Stopper>("Tests.Init.Stopper", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>()
            .Mark<ServiceInitializationConfigurationAttribute>(true);
        registry.Class<Optional>("Tests.Init.Optional", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>();
        // Unlike Stopper, this class does not carry the initialization configuration mark itself;
        // the mark sits on IStopperIdentity, the interface it implements.
        registry.Class<IdentifiedStopper>("Tests.Init.IdentifiedStopper", TestAssembly)
            .Implements<Halvoran::ICoreService, IStopperIdentity>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<Later>("Tests.Init.Later", TestAssembly)
            .Implements<Halvoran::ICoreService>()
            .Mark<RequiredServicesAttribute>();
        // The two asynchronous services name AsyncCoreService as their base and do not list
        // ICoreService themselves.
        registry.Class<AsyncOne>("Tests.Init.AsyncOne", TestAssembly)
            .Base<Halvoran::AsyncCoreService>()
            .Mark<RequiredServicesAttribute>();
        registry.Class<AsyncStopper>("Tests.Init.AsyncStopper", TestAssembly)
            .Base<Halvoran::AsyncCoreService>()
            .Mark<RequiredServicesAttribute>()
            .Mark<ServiceInitializationConfigurationAttribute>(true);
        registry.Class<AwaitableHandler>("Tests.Init.AwaitableHandler", TestAssembly)
            .Implements<IRemoteConfigHandler>();
        // Names only its base class; IRemoteConfigHandler is declared on AwaitableHandler, so the
        // interface has to be reached through the base.
        registry.Class<ImmediateHandler>("Tests.Init.ImmediateHandler", TestAssembly).Base<AwaitableHandler>();
        return true;
    }();
    (void)declared;
}

void ConfiguredTest::SetUp() {
    DeclareTestTypes();
    Journal::Reset();
    Engine::Runtime::SetRootFolder((Root() / "app").string());
    // Follows the change of root folder, so whatever is cached here is read with this test's
    // folder in place.
    Halvoran::Application::CacheRuntimeValues();
    Engine::Resources::SetRootFolder((Root() / "resources").string());
    Halvoran::Config::ConfigTools::ResetConfigCache();
    Halvoran::Config::ConfigTools::SetLiveConfigSource({});
    // Comes last because Ship writes below Root() and clears the configuration cache again. A
    // later Ship replaces the whole file, so a test that still wants throwExceptions must repeat
    // it in its own text.
    Ship(R"({"diagnostics": {"throwExceptions": true}})");
}

// The runtime root and the journal are left as they are, since the next SetUp sets both anew.
void ConfiguredTest::TearDown() {
    Halvoran::Config::ConfigTools::ResetConfigCache();
    Engine::PlayerPrefs::Close();
    Engine::Resources::SetRootFolder({});
}

void ConfiguredTest::Ship(const std::string& configText) {
    const auto file = Root() / "resources" / "Core" / "config.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the cache is cleared. Truncating keeps no tail of a longer earlier text, and binary
    // mode writes the line ends as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << configText;
    Halvoran::Config::ConfigTools::ResetConfigCache();
}

}  // namespace InitializationTests
