/*
 * Registers the chest records, the configuration node, the service interface and its PlayFab
 * implementation with the type registry. The service entry also names the services it depends on
 * and carries a factory, which gathers those services and the configuration into an environment
 * when an instance is made.
 */
#include "backend/chests/ChestsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/chests/ChestData.h"
#include "backend/chests/IChestsService.h"
#include "backend/chests/PlayFabChestService.h"
#include "backend/chests/PlayFabChestsConfigNode.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "framework/Core.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendChestsTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The registered names are literal text, not derived from the C++ types, so renaming a class
    // leaves its registered name as it was.
    registry.Class<ChestDrawData>("Halvoran.GameBackend.ChestDrawData", AssemblyName);
    registry.Class<ChestRarityDrawData>("Halvoran.GameBackend.ChestRarityDrawData", AssemblyName);
    registry.Class<MaxDrawData>("Halvoran.GameBackend.MaxDrawData", AssemblyName);
    registry.Class<ChestData>("Halvoran.GameBackend.ChestData", AssemblyName);
    // Each derived kind lists only its own fields; this base link ties it to ChestData, whose list
    // holds chestId, level and the other shared ones.
    registry.Class<ChestDataWithDraws>("Halvoran.GameBackend.ChestDataWithDraws", AssemblyName).Base<ChestData>();
    registry.Class<ChestDataWithRarityDraws>("Halvoran.GameBackend.ChestDataWithRarityDraws", AssemblyName)
        .Base<ChestData>();
    registry.Class<ChestsUserData>("Halvoran.GameBackend.ChestsUserData", AssemblyName);
    registry.Class<PlayFabChestsConfigNode>("Halvoran.GameBackend.PlayFabChestsConfigNode", AssemblyName)
        .Base<Config::SerializedConfigNode>();

    registry.Interface<IChestsService>("Halvoran.GameBackend.IChestsService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The required services are the two the factory below fetches. Keep both places in step, or a
    // fetched service is no longer declared as a dependency.
    registry.Class<PlayFabChestService>("Halvoran.GameBackend.PlayFabChestService", AssemblyName)
        .Base<CoreService>()
        .Implements<IChestsService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, IFreeRewardsService>())
        .Factory([] {
            // The send function is left unset, so the calls of an instance made here go through
            // PlayFab.
            PlayFabChestService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.config = Core::Config();
            environment.freeRewardsService = Core::GetService<IFreeRewardsService>();
            return std::make_shared<PlayFabChestService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
