#include "framework/InitializationTypes.h"

#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/activity/IActivityService.h"
#include "framework/facade/advertisements/IAdvertsService.h"
#include "framework/assets/IAssetsService.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/config/ConfigNode.h"
#include "framework/events/EventMethodAttribute.h"
#include "framework/facade/data/IDataService.h"
#include "framework/datetime/IDateTimeProviderService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/initialization/ServicesFacadeConfigNode.h"
#include "framework/input/IInputService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/loggerconfig/ILoggerConfiguratorService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/FrameworkTypes.h"
#include "framework/services/CoreService.h"
#include "framework/states/IStateService.h"
#include "framework/facade/store/IStoreService.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::Initialization {

namespace {

constexpr const char* ServicesConfigPath = "servicesFacade/servicesConfig/";

// A configurable framework service: its type key under "servicesFacade/servicesConfig", its
// default class and whether its failure stops start-up (absent: the mark without a value).
template <typename I>
void ConfigurableService(Reflection::TypeRegistry& registry, const char* fullName, const char* key,
                         const char* defaultType, bool stopsStartUp) {
    registry.Interface<I>(fullName, FrameworkAssemblyName)
        .template Implements<ICoreService>()
        .template Mark<ServiceTypeKeyAttribute>(std::string(ServicesConfigPath) + key, defaultType)
        .template Mark<ServiceInitializationConfigurationAttribute>(stopsStartUp);
}

void RegisterServiceContract(Reflection::TypeRegistry& registry) {
    registry.Interface<ICoreServiceBase>("Halvoran.ICoreServiceBase", FrameworkAssemblyName);
    registry.Interface<ICoreService>("Halvoran.ICoreService", FrameworkAssemblyName).Implements<ICoreServiceBase>();
    registry.Interface<IAsyncCoreService>("Halvoran.IAsyncCoreService", FrameworkAssemblyName)
        .Implements<ICoreService>();
    registry.Class<CoreService>("Halvoran.CoreService", FrameworkAssemblyName).Implements<ICoreService>();
    registry.Class<AsyncCoreService>("Halvoran.AsyncCoreService", FrameworkAssemblyName)
        .Implements<ICoreService, IAsyncCoreService>();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    registry.Interface<ICoreModule>("Halvoran.ICoreModule", FrameworkAssemblyName)
        .Implements<ICoreService>()
        .Mark<ObsoleteAttribute>("ICoreModule is obsolete. Use ICoreService instead.");
    registry.Class<CoreModule>("Halvoran.CoreModule", FrameworkAssemblyName)
        .Base<CoreService>()
        .Mark<ObsoleteAttribute>("CoreModule is obsolete. Use CoreService instead.");
    registry.Class<AsyncCoreModule>("Halvoran.AsyncCoreModule", FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Mark<ObsoleteAttribute>("AsyncCoreModule is obsolete. Use AsyncCoreService instead.");
#pragma GCC diagnostic pop
}

void RegisterFrameworkServiceInterfaces(Reflection::TypeRegistry& registry) {
    ConfigurableService<IActivityService>(registry, "Halvoran.IActivityService", "activityModuleType",
                                          "Halvoran.ActivityService", true);
    ConfigurableService<IDateTimeProviderService>(registry, "Halvoran.IDateTimeProviderService",
                                                  "dateTimeServiceType", "", false);
    // The store's default class is not part of this program: without a configured class the
    // store service is absent.
    ConfigurableService<Store::IStoreService>(registry, "Halvoran.Store.IStoreService", "storeServiceType",
                                              "Halvoran.Store.StoreService", true);
    ConfigurableService<States::IStateService>(registry, "Halvoran.States.IStateService", "stateServiceType",
                                               "Halvoran.States.StateService", true);
    ConfigurableService<UI::IUIService>(registry, "Halvoran.UI.IUIService", "uiModuleType", "Halvoran.UI.UIService",
                                        true);
    ConfigurableService<Engine::IFrameHostService>(registry, "Halvoran.Engine.IFrameHostService",
                                                   "frameHostServiceType", "Halvoran.Engine.FrameHostService", true);
    ConfigurableService<Logging::ILoggerConfiguratorService>(
        registry, "Halvoran.Logging.ILoggerConfiguratorService", "loggerConfiguratorServiceType",
        "Halvoran.FilteredLoggerConfigurator.LoggerConfiguratorService", true);
    ConfigurableService<Localization::ILocalizationService>(registry, "Halvoran.Localization.ILocalizationService",
                                                            "localizationServiceType",
                                                            "Halvoran.Localization.LocalizationService", true);
    ConfigurableService<Input::IInputService>(registry, "Halvoran.Input.IInputService", "inputServiceType",
                                              "Halvoran.Input.InputService", true);
    ConfigurableService<Audio::IAudioService>(registry, "Halvoran.Audio.IAudioService", "audioServiceType",
                                              "Halvoran.Audio.AudioService", true);
    ConfigurableService<Assets::IAssetsService>(registry, "Halvoran.Assets.IAssetsService", "assetsServiceType",
                                                "Halvoran.Assets.AssetsService", true);
    ConfigurableService<Advertisements::IAdvertsService>(registry, "Halvoran.Advertisements.IAdvertsService",
                                                         "advertsServiceType", "Halvoran.Advertisements.AdvertsService",
                                                         true);
    ConfigurableService<Plugins::IPluginsService>(registry, "Halvoran.Plugins.IPluginsService", "pluginsServiceType",
                                                  "Halvoran.TestPlugins.TestPluginsService", false);
    registry.Interface<Data::IDataService>("Halvoran.Data.IDataService", FrameworkAssemblyName)
        .Implements<IAsyncCoreService>()
        .Mark<ServiceTypeKeyAttribute>(std::string(ServicesConfigPath) + "dataServiceType", "Halvoran.Data.DataService")
        .Mark<ServiceInitializationConfigurationAttribute>(true);

    registry.Interface<Plugins::IConfig>("Halvoran.Plugins.IConfig", FrameworkAssemblyName);
    registry.Interface<Plugins::ITracking>("Halvoran.Plugins.ITracking", FrameworkAssemblyName);
    registry.Interface<Plugins::ISystem>("Halvoran.Plugins.ISystem", FrameworkAssemblyName);
    registry.Interface<UI::IUIElement>("Halvoran.UI.IUIElement", FrameworkAssemblyName);
    registry.Interface<UI::IWindow>("Halvoran.UI.IWindow", FrameworkAssemblyName).Implements<UI::IUIElement>();
    registry.Interface<UI::IBackRequestHandler>("Halvoran.UI.IBackRequestHandler", FrameworkAssemblyName);
    registry.Interface<UI::ILoadingWindow>("Halvoran.UI.ILoadingWindow", FrameworkAssemblyName)
        .Implements<UI::IWindow>();
    registry.Interface<UI::IActivityWindow>("Halvoran.UI.IActivityWindow", FrameworkAssemblyName)
        .Implements<UI::IWindow>();
}

}  // namespace

void RegisterInitializationTypes(Reflection::TypeRegistry& registry) {
    // The facade lives in the global namespace: its full name has no namespace part.
    registry.Class<Core>("Core", FrameworkAssemblyName);
    RegisterServiceContract(registry);
    RegisterFrameworkServiceInterfaces(registry);
    registry.Interface<IRemoteConfigHandler>("Halvoran.Initialization.IRemoteConfigHandler", FrameworkAssemblyName);
    registry.Class<ServicesConfig>("Halvoran.Initialization.ServicesConfig", FrameworkAssemblyName);
    registry.Class<ServicesFacadeConfigNode>("Halvoran.Initialization.ServicesFacadeConfigNode", FrameworkAssemblyName)
        .Base<Config::ConfigNode>();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    registry.Class<ModulesFacadeConfig>("Halvoran.Initialization.ModulesFacadeConfig", FrameworkAssemblyName)
        .Mark<ObsoleteAttribute>("ModulesFacadeConfig is obsolete. User ServicesFacadeConfigNode instead.");
#pragma GCC diagnostic pop
}

void RegisterInitializationCommands(Events::CommandMethodRegistry& registry) {
    registry.Class<Core>().Static("RequestBack", &Core::RequestBack).Mark<Events::EventMethodAttribute>();
}

}  // namespace Halvoran::Initialization
