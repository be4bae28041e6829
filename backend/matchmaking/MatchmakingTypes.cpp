/*
 * Makes matchmaking known to the type registry: its records, the service interface and the PlayFab
 * class behind it. The factory given for that class fetches the backend service and the frame host
 * through Core when it runs, and the required-services mark names the same two, so a new service
 * dependency has to be added in both places.
 */
#include "backend/matchmaking/MatchmakingTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/matchmaking/MatchmakingTicket.h"
#include "backend/matchmaking/MatchmakingUserData.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/matchmaking/VenueData.h"
#include "framework/Core.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendMatchmakingTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<VenueData>("Halvoran.GameBackend.VenueData", AssemblyName);
    registry.Class<MatchmakingData>("Halvoran.GameBackend.MatchmakingData", AssemblyName);
    // MatchmakingUserData holds a list of these and an optional MatchInProgressData; both are
    // registered as types of their own beside it.
    registry.Class<VenueProgressData>("Halvoran.GameBackend.VenueProgressData", AssemblyName);
    registry.Class<MatchInProgressData>("Halvoran.GameBackend.MatchInProgressData", AssemblyName);
    registry.Class<MatchmakingUserData>("Halvoran.GameBackend.MatchmakingUserData", AssemblyName);
    registry.Class<MatchmakingTicketRequest>("Halvoran.GameBackend.MatchmakingTicketRequest", AssemblyName);
    registry.Class<MatchmakingTicketResult>("Halvoran.GameBackend.MatchmakingTicketResult", AssemblyName);

    registry.Interface<IMatchmakingService>("Halvoran.GameBackend.IMatchmakingService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The class is registered apart from its interface, so callers can ask for IMatchmakingService
    // without naming the implementation.
    registry.Class<PlayFabMatchmakingService>("Halvoran.GameBackend.PlayFabMatchmakingService", AssemblyName)
        .Base<CoreService>()
        .Implements<IMatchmakingService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Engine::IFrameHostService>())
        .Factory([] {
            // Filled by field name; a field not set here keeps the default from Environment.
            PlayFabMatchmakingService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.frameHost = Core::FrameHost();
            return std::make_shared<PlayFabMatchmakingService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
