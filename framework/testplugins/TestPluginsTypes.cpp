/*
 * Tells the type registry about the in-memory plug-ins: three plain parts, each tied to the
 * plug-in interface it implements, and the service that creates them. The service entry also
 * carries its base class and two marks, one for required services, left empty, and one that orders
 * its start after the logger's configuration.
 */
#include "framework/testplugins/TestPluginsTypes.h"

#include "framework/initialization/ServiceAttributes.h"
#include "framework/loggerconfig/ILoggerConfiguratorService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/FrameworkTypes.h"
#include "framework/testplugins/TestPluginsService.h"

namespace Halvoran::TestPlugins {

void RegisterTestPluginsTypes(Reflection::TypeRegistry& registry) {
    // The registered name is a literal, so renaming the C++ class does not change it.
    registry.Class<TestConfig>("Halvoran.TestPlugins.TestConfig", FrameworkAssemblyName).Implements<Plugins::IConfig>();
    registry.Class<TestTracking>("Halvoran.TestPlugins.TestTracking", FrameworkAssemblyName)
        .Implements<Plugins::ITracking>();
    registry.Class<TestSystem>("Halvoran.TestPlugins.TestSystem", FrameworkAssemblyName).Implements<Plugins::ISystem>();
    // Needs nothing but the logger's configuration, unlike the native SDK's service.
    registry.Class<TestPluginsService>("Halvoran.TestPlugins.TestPluginsService", FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<Plugins::IPluginsService>()
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            Initialization::ServiceTypes<Logging::ILoggerConfiguratorService>());
}

}  // namespace Halvoran::TestPlugins
