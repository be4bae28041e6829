/*
 * Enters the ranking records, the leaderboards interface and its PlayFab implementation in the
 * type registry, along with the factory that builds the service around the backend service.
 */
#include "backend/leaderboards/LeaderboardsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/leaderboards/ILeaderboardsService.h"
#include "backend/leaderboards/LeaderboardData.h"
#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendLeaderboardsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<RankingUserData>("Halvoran.GameBackend.RankingUserData", AssemblyName);
    registry.Class<LeaderboardData>("Halvoran.GameBackend.LeaderboardData", AssemblyName);

    registry.Interface<ILeaderboardsService>("Halvoran.GameBackend.ILeaderboardsService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabLeaderboardsService>("Halvoran.GameBackend.PlayFabLeaderboardsService", AssemblyName)
        .Base<CoreService>()
        .Implements<ILeaderboardsService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService>())
        .Factory([] {
            // sendFunction is left empty, which selects PlayFab's function execution. The backend
            // service fetched next is the one named in the RequiredServices mark, so a further
            // dependency has to be added in both places.
            PlayFabLeaderboardsService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            return std::make_shared<PlayFabLeaderboardsService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
