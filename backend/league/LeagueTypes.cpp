/*
 * Makes the league module known to the type registry: its records, its config node, its interface
 * and the PlayFab implementation. Registering only describes the types; the service's dependencies
 * are fetched when the factory runs.
 */
#include "backend/league/LeagueTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/league/ILeagueService.h"
#include "backend/league/LeagueConfig.h"
#include "backend/league/LeagueRecords.h"
#include "backend/league/PlayFabLeagueConfigNode.h"
#include "backend/league/PlayFabLeagueService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendLeagueTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The three table records come first, then LeagueConfig, whose lists hold them; the node at
    // the end of the group carries a LeagueConfig.
    registry.Class<LeaguePromotionRangeData>("Halvoran.GameBackend.LeaguePromotionRangeData", AssemblyName);
    registry.Class<LeagueRewardData>("Halvoran.GameBackend.LeagueRewardData", AssemblyName);
    registry.Class<LeagueTierData>("Halvoran.GameBackend.LeagueTierData", AssemblyName);
    registry.Class<LeagueConfig>("Halvoran.GameBackend.LeagueConfig", AssemblyName);
    registry.Class<LeagueStatusData>("Halvoran.GameBackend.LeagueStatusData", AssemblyName);
    registry.Class<LeagueUserData>("Halvoran.GameBackend.LeagueUserData", AssemblyName);
    registry.Class<ReportLeagueEndShownResponse>("Halvoran.GameBackend.ReportLeagueEndShownResponse", AssemblyName);
    registry.Class<PlayFabLeagueConfigNode>("Halvoran.GameBackend.PlayFabLeagueConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<ILeagueService>("Halvoran.GameBackend.ILeagueService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabLeagueService>("Halvoran.GameBackend.PlayFabLeagueService", AssemblyName)
        .Base<CoreService>()
        .Implements<ILeagueService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, ServerDateTimeService>())
        .Factory([] {
            // The two services fetched here are those in the RequiredServices mark, so the mark
            // and the factory have to change together. The config comes from Core directly and is
            // not in that list; without one the service falls back to empty tables. sendFunction
            // keeps its default.
            PlayFabLeagueService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.config = Core::Config();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            return std::make_shared<PlayFabLeagueService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
