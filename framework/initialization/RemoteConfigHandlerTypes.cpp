#include "framework/initialization/RemoteConfigHandlerTypes.h"

#include <memory>

#include "framework/config/ConfigNode.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/PluginsRemoteConfigHandler.h"
#include "framework/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::Initialization {

void RegisterRemoteConfigHandlerTypes(Reflection::TypeRegistry& registry) {
    registry.Class<PluginsRemoteHandlerConfig>("Halvoran.Initialization.PluginsRemoteHandlerConfig", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<PluginsRemoteConfigHandler>("Halvoran.Initialization.PluginsRemoteConfigHandler", FrameworkAssemblyName)
        .Implements<IRemoteConfigHandler>()
        .Factory([] {
            return std::make_shared<PluginsRemoteConfigHandler>(PluginsRemoteConfigHandler::Environment{
                .config = [] { return Core::Config(); },
                .initializationSucceeded = []() -> Event<>& { return Core::InitializationSucceeded(); },
                .plugins = [] { return Core::Plugins(); }});
        });
}

}  // namespace Halvoran::Initialization
