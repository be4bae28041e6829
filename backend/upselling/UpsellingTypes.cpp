/*
 * Enters the upselling records, the config node, the service interface and its PlayFab
 * implementation into the reflection registry. Registering creates no service: the factory stored
 * with PlayFabUpsellingService does that when it is run, and only then asks Core for the backend,
 * data and config services. The module receives all three through its environment and the factory
 * hands it back as a shared pointer.
 */
#include "backend/upselling/UpsellingTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/upselling/IUpsellingService.h"
#include "backend/upselling/PlayFabUpsellingConfigNode.h"
#include "backend/upselling/PlayFabUpsellingService.h"
#include "backend/upselling/UpsellingRecords.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"

namespace Halvoran::GameBackend {

void RegisterBackendUpsellingTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    // The registered names are string literals of their own, so renaming a struct in C++ leaves
    // its registered name as it was.
    registry.Class<UpsellingRewards>("Halvoran.GameBackend.UpsellingRewards", AssemblyName);
    registry.Class<UpsellingConfig>("Halvoran.GameBackend.UpsellingConfig", AssemblyName);
    registry.Class<UpsellingUserData>("Halvoran.GameBackend.UpsellingUserData", AssemblyName);
    registry.Class<UpsellingClaimRewardResponse>("Halvoran.GameBackend.UpsellingClaimRewardResponse", AssemblyName);
    registry.Class<UpsellingUpdateUserDataResponse>("Halvoran.GameBackend.UpsellingUpdateUserDataResponse",
                                                    AssemblyName);
    registry.Class<PlayFabUpsellingConfigNode>("Halvoran.GameBackend.PlayFabUpsellingConfigNode", AssemblyName)
        .Base<Config::ConfigNode>();

    registry.Interface<IUpsellingService>("Halvoran.GameBackend.IUpsellingService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    // The service list and the factory are kept in step by hand: a service newly fetched in the
    // factory does not enter the list by itself.
    registry.Class<PlayFabUpsellingService>("Halvoran.GameBackend.PlayFabUpsellingService", AssemblyName)
        .Base<CoreService>()
        .Implements<IUpsellingService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<IBackendService, Data::IDataService>())
        .Factory([] {
            PlayFabUpsellingService::Environment environment;
            environment.module.backendService = Core::GetService<IBackendService>();
            environment.module.dataService = Core::Data();
            environment.config = Core::Config();
            return std::make_shared<PlayFabUpsellingService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
