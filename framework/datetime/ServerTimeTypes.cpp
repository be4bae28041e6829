#include "framework/datetime/ServerTimeTypes.h"

#include <memory>

#include "framework/config/ConfigNode.h"
#include "framework/datetime/EngineTimeSpanSource.h"
#include "framework/datetime/EngineWebTimeRequest.h"
#include "framework/datetime/HttpClientTimeRequest.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/datetime/TickCount.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::ServerTime {

void RegisterServerTimeTypes(Reflection::TypeRegistry& registry) {
    registry.Class<ServerDateTimeConfigNode>("Halvoran.ServerTime.ServerDateTimeConfigNode", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<ServerDateTimeConfig>("Halvoran.ServerTime.ServerDateTimeConfig", FrameworkAssemblyName)
        .Base<ServerDateTimeConfigNode>();

    registry.Interface<ITimeRequest>("Halvoran.ServerTime.ITimeRequest", FrameworkAssemblyName);
    registry.Class<EngineWebTimeRequest>("Halvoran.ServerTime.EngineWebTimeRequest", FrameworkAssemblyName)
        .Implements<ITimeRequest>();
    registry.Class<HttpClientTimeRequest>("Halvoran.HttpClientTimeRequest", FrameworkAssemblyName)
        .Implements<ITimeRequest>();
    registry.Class<CoreWebRequestTimeRequest>("Halvoran.ServerTime.CoreWebRequestTimeRequest", FrameworkAssemblyName)
        .Base<HttpClientTimeRequest>();

    registry.Interface<ISpanSource>("Halvoran.ServerTime.ISpanSource", FrameworkAssemblyName);
    registry.Class<EngineTimeSpanSource>("Halvoran.ServerTime.EngineTimeSpanSource", FrameworkAssemblyName)
        .Implements<ISpanSource>();
    registry.Class<TickCount>("Halvoran.ServerTime.TickCount", FrameworkAssemblyName).Implements<ISpanSource>();

    registry.Interface<ServerDateTime>("Halvoran.ServerDateTime", FrameworkAssemblyName);
    registry.Class<ServerDateTimeService>("Halvoran.ServerDateTimeService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<ServerDateTime>()
        .Mark<Initialization::RequiredServicesAttribute>(Initialization::ServiceTypes<Engine::IFrameHostService>())
        // The frame host is a required service, so it exists when this one is made.
        .Factory([] {
            return std::make_shared<ServerDateTimeService>(
                ServerDateTimeService::Environment{Core::Config(), Core::FrameHost()});
        });
}

}  // namespace Halvoran::ServerTime
