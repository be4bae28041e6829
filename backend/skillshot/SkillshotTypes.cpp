/*
 * Describes the skillshot records, config node, interface and service to the type registry under
 * fixed full names, and gives the registry a way to build the service. The service entry carries
 * its interface, the services it depends on and a factory. The factory collects the collaborators
 * from Core into an Environment and moves that into a new PlayFabSkillshotService, so no service
 * is looked up while the types are being registered.
 */
#include "backend/skillshot/SkillshotTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/skillshot/ISkillshotService.h"
#include "backend/skillshot/PlayFabSkillshotConfigNode.h"
#include "backend/skillshot/PlayFabSkillshotService.h"
#include "backend/skillshot/SkillshotRecords.h"
#include "backend/store/IBackendStoreService.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendSkillshotTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The name is a literal, independent of the C++ identifier: renaming the struct leaves the
    // registered name as it is, and a lookup by text depends on the literal.
    registry.Class<SkillshotRewardData>("Halvoran.GameBackend.SkillshotRewardData", AssemblyName);
    registry.Class<SkillshotModeData>("Halvoran.GameBackend.SkillshotModeData", AssemblyName);
    registry.Class<SkillshotConfig>("Halvoran.GameBackend.SkillshotConfig", AssemblyName);
    registry.Class<SkillshotStartResponse>("Halvoran.GameBackend.SkillshotStartResponse", AssemblyName);
    registry.Class<SkillshotReportScoreResponse>("Halvoran.GameBackend.SkillshotReportScoreResponse", AssemblyName);
    registry.Class<SkillshotRewardResponse>("Halvoran.GameBackend.SkillshotRewardResponse", AssemblyName);
    registry.Class<SkillshotClaimedRewards>("Halvoran.GameBackend.SkillshotClaimedRewards", AssemblyName);
    registry.Class<SkillshotUserData>("Halvoran.GameBackend.SkillshotUserData", AssemblyName);
    registry.Class<PlayFabSkillshotConfigNode>("Halvoran.GameBackend.PlayFabSkillshotConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<ISkillshotService>("Halvoran.GameBackend.ISkillshotService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabSkillshotService>("Halvoran.GameBackend.PlayFabSkillshotService", AssemblyName)
        .Base<CoreService>()
        .Implements<ISkillshotService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService, ServerDateTimeService>())
        // The store sells the charges and describes the packs when it runs; the module works without it.
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<IBackendStoreService>())
        .Factory([] {
            // sendFunction is left unset, so it stays empty and the module calls through PlayFab's
            // function execution.
            PlayFabSkillshotService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            environment.serverDateTime = Core::GetService<ServerDateTimeService>();
            // The store is not among the required services, so this may be null; every pack then
            // counts DefaultPackCount, that is 3 charges.
            environment.storeService = Core::GetService<IBackendStoreService>();
            return std::make_shared<PlayFabSkillshotService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
