/*
 * Describes the plug-ins service to the type registry: its base, its interface, what it depends on
 * and how to make it.
 */
#include "ads/plugins/PluginsTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/plugins/QLSDKPluginsService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/loggerconfig/ILoggerConfiguratorService.h"

namespace Halvoran::QLSDKPlugins {

void RegisterQLSDKPluginsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.QLSDKPlugins";
    // One dependency is given by name, which the compiler cannot check, so a rename must be
    // repeated here; the logger configurator is given by type.
    registry.Class<QLSDKPluginsService>("Halvoran.QLSDKPlugins.QLSDKPluginsService", AssemblyName)
        .Base<CoreService>()
        .Implements<Plugins::IPluginsService>()
        .Mark<RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Engine.IFrameHostService"})
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<Logging::ILoggerConfiguratorService>())
        .Factory([] { return std::make_shared<QLSDKPluginsService>(); });
}

}  // namespace Halvoran::QLSDKPlugins
