#include "backend/service/BackendServiceTypes.h"

#include "backend/IBackendService.h"
#include "backend/service/PlayFabBackendService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

void RegisterBackendServiceTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Interface<IBackendService>("Halvoran.GameBackend.IBackendService", AssemblyName).Implements<ICoreService>();
    registry.Class<PlayFabBackendService>("Halvoran.GameBackend.PlayFabBackendService", AssemblyName)
        .Base<CoreService>()
        .Implements<IBackendService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService, Data::IDataService>());
}

}  // namespace Halvoran::GameBackend
