/*
 * Registers the two trophy road records, the service interface and its implementing class, in that
 * order. The class is marked with three required services, and its factory collects the same three
 * into the Environment from which it builds the service.
 */
#include "backend/trophyroad/TrophyRoadTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/trophyroad/ITrophyRoadService.h"
#include "backend/trophyroad/PlayFabTrophyRoadService.h"
#include "backend/trophyroad/TrophyRoadRecords.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendTrophyRoadTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<TrophyRoadConfig>("Halvoran.GameBackend.TrophyRoadConfig", AssemblyName);
    registry.Class<TrophyRoadUserData>("Halvoran.GameBackend.TrophyRoadUserData", AssemblyName);

    registry.Interface<ITrophyRoadService>("Halvoran.GameBackend.ITrophyRoadService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // Matchmaking is required here, although the class accepts a null one: UpdateLastSeenTrophies
    // then does nothing.
    registry.Class<PlayFabTrophyRoadService>("Halvoran.GameBackend.PlayFabTrophyRoadService", AssemblyName)
        .Base<CoreService>()
        .Implements<ITrophyRoadService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, IMatchmakingService>())
        .Factory([] {
            // sendFunction is not set below, so it stays empty and the claim goes through
            // PlayFab's function execution.
            PlayFabTrophyRoadService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.matchmakingService = Core::GetService<IMatchmakingService>();
            return std::make_shared<PlayFabTrophyRoadService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
