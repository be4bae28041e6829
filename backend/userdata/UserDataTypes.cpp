/*
 * Enters the profile records and the user-data and player-profile services into the reflection
 * registry, each service as an interface plus its PlayFab implementation. The factories run later
 * than the registration and fetch their services from Core at that point. The profile service
 * takes the user-data service as one of its sources, so the second factory depends on the first
 * service being obtainable through its interface.
 */
#include "backend/userdata/UserDataTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/league/ILeagueService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"
#include "backend/userdata/PlayFabPlayerProfileService.h"
#include "backend/userdata/PlayFabUserDataService.h"
#include "backend/userdata/PlayerProfileRecords.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendUserDataTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<PlayerProfileServerData>("Halvoran.GameBackend.PlayerProfileServerData", AssemblyName);
    registry.Class<PlayerProfileFullData>("Halvoran.GameBackend.PlayerProfileFullData", AssemblyName);

    registry.Interface<IUserDataService>("Halvoran.GameBackend.IUserDataService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabUserDataService>("Halvoran.GameBackend.PlayFabUserDataService", AssemblyName)
        .Base<CoreService>()
        .Implements<IUserDataService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService>())
        .Factory([] {
            // Both update functions stay empty here, which makes the constructor choose PlayFab's
            // own calls.
            PlayFabUserDataService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            return std::make_shared<PlayFabUserDataService>(std::move(environment));
        });

    registry.Interface<IPlayerProfileService>("Halvoran.GameBackend.IPlayerProfileService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The six services listed are the six that the factory fetches; a module added to the profile
    // needs an entry in both places and a member in Environment.
    registry.Class<PlayFabPlayerProfileService>("Halvoran.GameBackend.PlayFabPlayerProfileService", AssemblyName)
        .Base<CoreService>()
        .Implements<IPlayerProfileService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, IUserDataService, IMatchmakingService,
                                                      ICurrencyService, IInventoryService, ILeagueService>())
        .Factory([] {
            // The factory only stores the pointers. The profile reads the modules when it is asked
            // for, so their values need not be loaded yet at this point. The send function stays
            // empty, which selects PlayFab's function execution.
            PlayFabPlayerProfileService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.userDataService = Core::GetService<IUserDataService>();
            environment.matchmakingService = Core::GetService<IMatchmakingService>();
            environment.currencyService = Core::GetService<ICurrencyService>();
            environment.inventoryService = Core::GetService<IInventoryService>();
            environment.leagueService = Core::GetService<ILeagueService>();
            return std::make_shared<PlayFabPlayerProfileService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
