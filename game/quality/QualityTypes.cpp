/*
 * Registers the quality enums, the configuration records and node, a stored-property type and the
 * two quality services under their string names. The records come before the node that contains
 * them. The config provider is made by the shared factory for configuration services, while the
 * performance service has its own factory, which gathers its partners from Core.
 */
#include "game/quality/QualityTypes.h"

#include <memory>

#include "data/properties/SmartPropertyTypes.h"
#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/data/IDataService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/config/ConfigServiceFactory.h"
#include "game/data/services/DataRequiredService.h"
#include "game/framework/bus/EventBus.h"
#include "game/quality/PerformanceQualityConfig.h"
#include "game/quality/PerformanceQualityConfigProviderService.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/quality/QualityLevelTypes.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

void RegisterQualityTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;

    registry.Enum<QualityLevelTypes>("Game.QualityLevelTypes", GameAssemblyName);
    registry.Enum<DevicePlatform>("Game.DevicePlatform", GameAssemblyName);
    registry.Class<PerformanceQualityCheckLimits>("Game.PerformanceQualityCheckLimits", GameAssemblyName);
    registry.Class<PerformanceQualityData>("Game.PerformanceQualityData", GameAssemblyName);
    registry.Class<PerformanceQualityDeviceSpecific>("Game.PerformanceQualityDeviceSpecific", GameAssemblyName);
    registry.Class<PerformanceQualityConfig>("Game.PerformanceQualityConfig", GameAssemblyName)
        .Base<Halvoran::Config::ConfigNode>();
    // PerformanceQualityService keeps the chosen level as a property of this enum, so the property
    // type is registered in addition to the enum itself.
    Halvoran::Data::RegisterSmartPropertyType<QualityLevelTypes>(registry);

    // This provider goes first because the performance service below takes it as a partner and
    // names it among its required services.
    registry.Class<PerformanceQualityConfigProviderService>("Game.PerformanceQualityConfigProviderService",
                                                            GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory(ConfigServiceFactory<PerformanceQualityConfigProviderService>());
    // Its partners start before it (the analytics wrapper by the order of registration).
    registry.Class<Services::PerformanceQualityService>("Services.PerformanceQualityService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The lookups run when the service is made, not while types are being registered. The
            // service copes with absent partners: without analytics the benchmark still fires its
            // event, and without the provider the version of a default-constructed node is used.
            return std::make_shared<Services::PerformanceQualityService>(Services::PerformanceQualityService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .configProviderService = Core::GetService<PerformanceQualityConfigProviderService>(),
                .analytics = Core::GetService<AnalyticsEventsWrapper>(),
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<Halvoran::Data::IDataService, PerformanceQualityConfigProviderService>());
}

}  // namespace Game
