/*
 * Makes the free rewards records, interface and service known to the type registry, and tells it
 * how to build the service from Core's services.
 */
#include "backend/freerewards/FreeRewardsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/freerewards/FreeRewardsRecords.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendFreeRewardsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The records describe their own fields through their field lists, so a name is enough here.
    registry.Class<FreeRewardsConfig>("Halvoran.GameBackend.FreeRewardsConfig", AssemblyName);
    registry.Class<FreeRewardsUserData>("Halvoran.GameBackend.FreeRewardsUserData", AssemblyName);
    registry.Class<FreeRewardsResponse>("Halvoran.GameBackend.FreeRewardsResponse", AssemblyName);

    registry.Interface<IFreeRewardsService>("Halvoran.GameBackend.IFreeRewardsService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The required services are the two that the factory fetches below; a new dependency has to be
    // added in both places.
    registry.Class<PlayFabFreeRewardsService>("Halvoran.GameBackend.PlayFabFreeRewardsService", AssemblyName)
        .Base<CoreService>()
        .Implements<IFreeRewardsService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, ServerDateTimeService>())
        .Factory([] {
            // Two members stay at their defaults: an empty sendFunction means PlayFab's own
            // execution, and without a data service OnLocalDataReady is not called, which this
            // module does not override anyway.
            PlayFabFreeRewardsService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            return std::make_shared<PlayFabFreeRewardsService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
