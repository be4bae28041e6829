/*
 * Makes the lucky wheel known to the type registry: first its records and config node, then the
 * service interface and the class behind it. The registry gets a factory instead of a finished
 * object, so the service is built when that factory runs, from what Core returns at that moment.
 * The required-services mark names the backend, data and server clock services the factory uses,
 * so a new service dependency touches both places.
 */
#include "backend/luckywheel/LuckyWheelTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/luckywheel/ILuckyWheelService.h"
#include "backend/luckywheel/LuckyWheelRecords.h"
#include "backend/luckywheel/PlayFabLuckyWheelConfigNode.h"
#include "backend/luckywheel/PlayFabLuckyWheelService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendLuckyWheelTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The registered name is a string of its own, so renaming the C++ type does not change it.
    registry.Class<LuckyWheelRewardData>("Halvoran.GameBackend.LuckyWheelRewardData", AssemblyName);
    registry.Class<LuckyWheelConfig>("Halvoran.GameBackend.LuckyWheelConfig", AssemblyName);
    registry.Class<LuckyWheelUserData>("Halvoran.GameBackend.LuckyWheelUserData", AssemblyName);
    registry.Class<LuckyWheelClaimRewardResponse>("Halvoran.GameBackend.LuckyWheelClaimRewardResponse", AssemblyName);
    registry.Class<LuckyWheelUpdateUserDataResponse>("Halvoran.GameBackend.LuckyWheelUpdateUserDataResponse",
                                                     AssemblyName);
    registry.Class<PlayFabLuckyWheelConfigNode>("Halvoran.GameBackend.PlayFabLuckyWheelConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<ILuckyWheelService>("Halvoran.GameBackend.ILuckyWheelService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabLuckyWheelService>("Halvoran.GameBackend.PlayFabLuckyWheelService", AssemblyName)
        .Base<CoreService>()
        .Implements<ILuckyWheelService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, ServerDateTimeService>())
        .Factory([] {
            // Nothing is captured: each run asks Core again and builds a new service.
            PlayFabLuckyWheelService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            // sendFunction is left empty here, which selects PlayFab's function execution for the
            // cloud calls.
            return std::make_shared<PlayFabLuckyWheelService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
