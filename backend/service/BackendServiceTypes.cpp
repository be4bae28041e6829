/*
 * Enters the backend interface and its PlayFab implementation in the type registry, with a factory
 * that builds the service from what Core offers. The factory takes the frame host, data service
 * and config once, as values, while the login, game-services, localization and UI services become
 * lambdas that query Core at each call.
 */
#include "backend/service/BackendServiceTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/records/BackendClientConfig.h"
#include "backend/service/PlayFabBackendService.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

void RegisterBackendServiceTypes(Reflection::TypeRegistry& registry) {
    using namespace Initialization;
    constexpr const char* AssemblyName = "Halvoran.GameBackend";
    registry.Interface<IBackendService>("Halvoran.GameBackend.IBackendService", AssemblyName)
        .Implements<ICoreService>()
        .Mark<ServiceIdentifyingTypeAttribute>();
    registry.Class<PlayFabBackendService>("Halvoran.GameBackend.PlayFabBackendService", AssemblyName)
        .Base<CoreService>()
        .Implements<IBackendService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Engine::IFrameHostService, Data::IDataService>())
        // The frame host and the data service are required services, so they exist when this one
        // is made; the others are asked for when used.
        .Factory([] {
            PlayFabBackendService::Environment environment;
            environment.loginService = [] { return Core::GetService<IGameBackendLoginService>(); };
            environment.gameServicesService = [] { return Core::GetService<GameServices::IGameServicesService>(); };
            environment.dataService = Core::Data();
            environment.frameHost = Core::FrameHost();
            environment.localizationService = [] { return Core::Localization(); };
            environment.uiService = [] { return Core::UI(); };
            // Without a config service the pointer stays null, and the service then works with
            // server version 0, no compression and the default refresh interval.
            if (const auto config = Core::Config())
                environment.config = config->GetDeserializedPropertyTree<BackendClientConfig>(BackendClientConfig::DefaultConfigKey);
            // The new start is passed to Deinitialize as its callback instead of being called
            // after it. The lambda captures nothing, so it does not refer to the service being
            // torn down.
            environment.restartCore = [] { Core::Deinitialize([] { Core::Initialize(); }); };
            environment.isCoreRunning = [] { return Core::IsInitialized() && !Core::IsDeinitializing(); };
            // The call hooks left empty here make the service use the real PlayFab calls.
            return std::make_shared<PlayFabBackendService>(std::move(environment));
        });
}

}  // namespace Halvoran::GameBackend
