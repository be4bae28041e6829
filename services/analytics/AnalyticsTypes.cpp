/*
 * Describes the analytics types to the type registry and gives each of the three services a
 * factory. A factory looks its partners up through Core when it runs, not at registration, and
 * passes them in as an Environment. The services build on each other: the event wrapper's factory
 * asks Core for the config provider and the devtodev service, so both are registered ahead of it.
 */
#include "services/analytics/AnalyticsTypes.h"

#include <memory>
#include <utility>

#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/league/ILeagueService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Screen.h"
#include "services/analytics/AnalyticsConfig.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/CustomDevToDevSDK.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"
#include "services/consent/IConsentService.h"

namespace Game {

namespace {

// Yields null when Core has no plugins service, so the factories below can pass the result on
// without a check of their own.
std::shared_ptr<Halvoran::Plugins::IConfig> RemoteParameters() {
    const auto plugins = Core::Plugins();
    return plugins ? plugins->Config() : nullptr;
}

}  // namespace

void RegisterAnalyticsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using namespace Halvoran::GameBackend;
    // The log level and the credentials are the types of the two reflected fields of
    // CustomDevToDevSDK, registered just below.
    registry.Enum<DevToDev::LogLevel>("DevToDev.LogLevel", GameAssemblyName);
    registry.Class<DevToDevCredentials>("Game.DevToDevCredentials", GameAssemblyName);
    registry.Class<CustomDevToDevSDK>("Game.CustomDevToDevSDK", GameAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<AnalyticsConfig>("Game.AnalyticsConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    // The factories take their partners from Core: the backend modules and the consent service
    // are registered, and so made, before these.
    registry.Class<AnalyticsConfigsProviderService>("Game.AnalyticsConfigsProviderService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            return std::make_shared<AnalyticsConfigsProviderService>(
                AnalyticsConfigsProviderService::Environment{.config = Core::Config()});
        });
    registry.Class<DevToDevAnalyticsService>("Game.DevToDevAnalyticsService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            // The service keeps the pointers found at this moment; a partner registered with Core
            // later is not picked up by an instance already made.
            return std::make_shared<DevToDevAnalyticsService>(DevToDevAnalyticsService::Environment{
                .currencyService = Core::GetService<ICurrencyService>(),
                .consentService = Core::GetService<Halvoran::Consent::IConsentService>(),
                .config = RemoteParameters()});
        });
    registry.Class<AnalyticsEventsWrapper>("Game.AnalyticsEventsWrapper", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            // The provider is needed only to reach its config, which is read once here. Without a
            // provider the wrapper gets a null config, which its Environment permits.
            const auto configs = Core::GetService<AnalyticsConfigsProviderService>();
            // Designated initialisers must follow the order in which Environment declares its
            // fields, so a new partner goes at the same place in both. The screen size is passed
            // as a function rather than a pair, so each call reads the current width and height:
            // after a turn from 1080 by 1920, the next call gives 1920 by 1080.
            return std::make_shared<AnalyticsEventsWrapper>(AnalyticsEventsWrapper::Environment{
                .config = configs ? configs->config() : nullptr,
                .inventoryService = Core::GetService<IInventoryService>(),
                .currencyService = Core::GetService<ICurrencyService>(),
                .matchmakingService = Core::GetService<IMatchmakingService>(),
                .leagueService = Core::GetService<ILeagueService>(),
                .backendService = Core::GetService<IBackendService>(),
                .playerProfileService = Core::GetService<IPlayerProfileService>(),
                .devToDevAnalyticsService = Core::GetService<DevToDevAnalyticsService>(),
                .firebaseService = Core::GetService<Halvoran::Firebase::IFirebaseService>(),
                .remoteConfig = RemoteParameters(),
                .firebaseWrapperConfigProvider = Core::GetService<FirebaseWrapperConfigProviderService>(),
                .screenSize = [] { return std::pair<int, int>{::Engine::Screen::Width(), ::Engine::Screen::Height()}; }});
        });
}

}  // namespace Game
