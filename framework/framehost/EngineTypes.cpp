#include "framework/framehost/EngineTypes.h"

#include <string>
#include <vector>

#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/FrameworkTypes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Engine {

void RegisterEngineTypes(Reflection::TypeRegistry& registry) {
    registry.Class<FrameHostService>("Halvoran.Engine.FrameHostService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IFrameHostService>()
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});
}

}  // namespace Halvoran::Engine
