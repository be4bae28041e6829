/*
 * Describes the mystery-rewards records, config node, service interface and service class to the
 * type registry, and supplies the factory that builds the service. The factory connects the
 * service to the backend when it runs, not at registration.
 */
#include "backend/mysteryrewards/MysteryRewardsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/mysteryrewards/IMysteryRewardsService.h"
#include "backend/mysteryrewards/MysteryRewardsRecords.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsConfigNode.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendMysteryRewardsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    // Shared by the registrations below, so the types are all filed under the same assembly name.
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Class<MysteryRewardsUserData>("Halvoran.GameBackend.MysteryRewardsUserData", AssemblyName);
    registry.Class<MysteryRewardData>("Halvoran.GameBackend.MysteryRewardData", AssemblyName);
    registry.Class<MysteryRewardsConfig>("Halvoran.GameBackend.MysteryRewardsConfig", AssemblyName);
    registry.Class<PlayfabMysteryRewardsConfigNode>("Halvoran.GameBackend.PlayfabMysteryRewardsConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IMysteryRewardsService>("Halvoran.GameBackend.IMysteryRewardsService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The backend service is declared as required because the factory fetches it from Core;
    // dropping the mark would leave that dependency undeclared.
    registry.Class<PlayfabMysteryRewardsService>("Halvoran.GameBackend.PlayfabMysteryRewardsService", AssemblyName)
        .Base<CoreService>()
        .Implements<IMysteryRewardsService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService>())
        .Factory([] {
            // Only the backend service is filled in here; the other environment fields, if any,
            // keep their defaults.
            PlayfabMysteryRewardsService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            return std::make_shared<PlayfabMysteryRewardsService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
