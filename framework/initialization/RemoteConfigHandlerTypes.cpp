#include "framework/initialization/RemoteConfigHandlerTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/PluginsRemoteConfigHandler.h"
#include "framework/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran::Initialization {

void RegisterRemoteConfigHandlerTypes(Reflection::TypeRegistry& registry) {
    registry.Class<PluginsRemoteHandlerConfig>("Halvoran.Initialization.PluginsRemoteHandlerConfig", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<PluginsRemoteConfigHandler>("Halvoran.Initialization.PluginsRemoteConfigHandler", FrameworkAssemblyName)
        .Implements<IRemoteConfigHandler>();
}

}  // namespace Halvoran::Initialization
