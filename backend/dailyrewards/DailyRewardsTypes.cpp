/*
 * Registers the daily rewards records, config node, interface and service with the type registry
 * under their string names, and supplies the factory that builds the service. The records come
 * first, then the node with its base, then the interface and the service that implements it. The
 * factory collects the service's dependencies from Core when it runs, not at registration.
 */
#include "backend/dailyrewards/DailyRewardsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/dailyrewards/DailyRewardsRecords.h"
#include "backend/dailyrewards/IDailyRewardsService.h"
#include "backend/dailyrewards/PlayFabDailyRewardsConfigNode.h"
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendDailyRewardsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<DailyRewardsRewardData>("Halvoran.GameBackend.DailyRewardsRewardData", AssemblyName);
    registry.Class<DailyRewardsConfig>("Halvoran.GameBackend.DailyRewardsConfig", AssemblyName);
    registry.Class<DailyRewardsUserData>("Halvoran.GameBackend.DailyRewardsUserData", AssemblyName);
    registry.Class<DailyRewardsDayData>("Halvoran.GameBackend.DailyRewardsDayData", AssemblyName);
    registry.Class<DailyRewardsClaimRewardResponse>("Halvoran.GameBackend.DailyRewardsClaimRewardResponse", AssemblyName);
    registry.Class<DailyRewardsUpdateUserDataResponse>("Halvoran.GameBackend.DailyRewardsUpdateUserDataResponse",
                                                       AssemblyName);
    registry.Class<PlayFabDailyRewardsConfigNode>("Halvoran.GameBackend.PlayFabDailyRewardsConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IDailyRewardsService>("Halvoran.GameBackend.IDailyRewardsService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The required services are the same three that the factory fetches from Core, so a dependency
    // added to one belongs in the other too. The config is fetched without being listed; the
    // service checks it for null before reading its node.
    registry.Class<PlayFabDailyRewardsService>("Halvoran.GameBackend.PlayFabDailyRewardsService", AssemblyName)
        .Base<CoreService>()
        .Implements<IDailyRewardsService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, ServerDateTimeService>())
        .Factory([] {
            PlayFabDailyRewardsService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            // sendFunction stays empty here, and the service copies it as it is into the options
            // of its cloud calls.
            return std::make_shared<PlayFabDailyRewardsService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
