/*
 * Fills the reflection registry with the game's data area: configuration nodes, player data values
 * and services, registered under quoted names and the shared assembly name. RegisterGameDataTypes
 * is the one entry point and runs the groups in turn, with the services last. Nothing is
 * constructed for a service at that moment. Its factory is handed over as a callable, and the
 * partners are looked up in Core when the factory runs, so those partners must be up by then.
 * Registration order and the RequiredServicesAttribute marks together provide that, which makes
 * both part of the program's behaviour.
 */
#include "game/data/GameDataTypes.h"

#include <cstdint>
#include <memory>

#include "data/properties/SmartPropertyTypes.h"
#include "framework/config/ConfigNode.h"
#include "framework/Core.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/data/services/DataRequiredService.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/services/TestArenaProgression.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "game/data/ai/AiConfigTypes.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/camera/AspectRatioCameraService.h"
#include "game/data/camera/CameraTypes.h"
#include "game/data/arenas/ArenasTypes.h"
#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/data/config/ConfigServiceFactory.h"
#include "game/data/config/DataConfigExtension.h"
#include "game/data/config/UtilityConfigTypes.h"
#include "game/data/config/WindowsLoaderConfigProviderService.h"
#include "game/data/equipment/EquipmentConfigTypes.h"
#include "game/data/gameplay/GameplayConfigTypes.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/match/EloWinner.h"
#include "game/data/modes/GameModesTypes.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/tutorial/TutorialConfigTypes.h"
#include "game/data/tutorial/TutorialProgressData.h"
#include "game/data/project/ProjectDataTypes.h"
#include "game/framework/bus/EventBus.h"

namespace Game {

namespace {

using Halvoran::Initialization::RequiredServicesAttribute;
using Halvoran::Initialization::ServiceTypes;

// One call per configuration area, each of which registers its own records and nodes;
// DataConfigExtension has no such function and is registered directly. A new area's types reach
// the registry through a further call here.
void RegisterConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    // The base has to be named by hand because C++ offers no run-time list of a class's bases.
    registry.Class<DataConfigExtension>("Game.DataConfigExtension", GameAssemblyName).Base<ConfigNode>();

    RegisterTutorialConfigTypes(registry);

    RegisterArenasTypes(registry);
    RegisterGameModesTypes(registry);

    RegisterGameplayConfigTypes(registry);
    RegisterEquipmentConfigTypes(registry);

    RegisterCameraTypes(registry);
    RegisterUtilityConfigTypes(registry);
    RegisterAiConfigTypes(registry);
}

// The quoted names are independent of the C++ identifiers: renaming a class leaves its registered
// name as it was until the string is edited too. Names beginning with "Services." carry no "Game."
// in front.
void RegisterPlayerDataTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Enum<EloWinner>("Game.EloWinner", GameAssemblyName);
    registry.Class<TutorialScenarioProgressData>("Game.TutorialScenarioProgressData", GameAssemblyName);
    registry.Class<TutorialProgressData>("Game.TutorialProgressData", GameAssemblyName);
    registry.Class<Services::TestArenaProgression>("Services.TestArenaProgression", GameAssemblyName);

    // Each value type needs its own registration, since every template argument makes a separate
    // property type. The tutorial progress is held through a shared_ptr, so the pointer type is
    // what is registered here, in addition to the class itself above.
    Halvoran::Data::RegisterSmartPropertyType<Services::UserSaveDataService::MatchesByArena>(registry);
    Halvoran::Data::RegisterSmartPropertyType<Services::UserSaveDataService::ResultsByArena>(registry);
    Halvoran::Data::RegisterSmartPropertyType<std::shared_ptr<TutorialProgressData>>(registry);
}

// Providers of configuration come first, then DataRequiredService, then the four services that
// name it as their base. DataRequiredService gets no factory here; the registrations that follow
// supply their own.
void RegisterServiceTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    // The six configuration providers derive from CoreService directly and share one factory
    // template. The class is written twice in each entry, in Class and in ConfigServiceFactory,
    // and the two must agree.
    registry.Class<GameModesConfigProviderService>("Game.GameModesConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<GameModesConfigProviderService>());
    registry.Class<GameplayConfigsProviderService>("Game.GameplayConfigsProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<GameplayConfigsProviderService>());
    registry.Class<AspectRatioCameraService>("Game.AspectRatioCameraService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<AspectRatioCameraService>());
    registry.Class<CameraShakeConfigProviderService>("Game.CameraShakeConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<CameraShakeConfigProviderService>());
    registry.Class<WindowsLoaderConfigProviderService>("Game.WindowsLoaderConfigProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<WindowsLoaderConfigProviderService>());
    registry.Class<AiConfigsProviderService>("Game.AiConfigsProviderService", GameAssemblyName)
        .Base<CoreService>()
        .Factory(ConfigServiceFactory<AiConfigsProviderService>());

    // Marks are not inherited: the base's requirement orders nothing by itself, and a subclass
    // without a mark of its own starts after every framework service.
    registry.Class<Services::DataRequiredService>("Services.DataRequiredService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService>());
    // The factories take the partners from Core: the framework's services (data, server time,
    // frame host) and the analytics start before the game's by the order of registration, the
    // others by the marks; the configuration is loaded before any service is made.
    registry.Class<Services::SaveDataService>("Services.SaveDataService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // Designated initialisers must follow the order in which Environment declares its
            // members. A partner left out of the braces takes its default value, so a forgotten
            // line need not stop the build.
            return std::make_shared<Services::SaveDataService>(Services::SaveDataService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .serverDateTime = Core::GetService<Halvoran::ServerDateTime>(),
                .config = Core::Config()});
        });
    // The mark names ServerDateTimeService while the factory asks Core for ServerDateTime. They
    // are separate type names, so a change to one has to be carried over to the other by hand.
    registry.Class<Services::UserSaveDataService>("Services.UserSaveDataService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The analytics partner appears in no mark. It is there in time only because the
            // services area's types are registered before this function is called.
            return std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .serverDateTime = Core::GetService<Halvoran::ServerDateTime>(),
                .analytics = Core::GetService<DevToDevAnalyticsService>(),
                .config = Core::Config()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::ServerDateTimeService>());
    // The mark names UserSaveDataService although the factory never asks for it. It is an ordering
    // rule only, and removing it as unused would lose the guarantee that the user's save service
    // starts first.
    registry.Class<Services::TutorialProgressionService>("Services.TutorialProgressionService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            // The bus does not come from Core: the address of Instance is passed on, so neither
            // registration order nor a mark has to provide for it.
            return std::make_shared<Services::TutorialProgressionService>(Services::TutorialProgressionService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .frameHost = Core::GetService<Halvoran::Engine::IFrameHostService>(),
                .config = Core::Config(),
                .projectBus = &Dalvo::ProjectEventBus::Instance});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<Services::UserSaveDataService>());
    // Here the mark and the lookup name the same type. GameModesConfigProviderService is one of
    // the game's own services, so the start order of the framework does not cover it and the mark
    // has to.
    registry.Class<Services::ArenasManagementService>("Services.ArenasManagementService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Factory([] {
            return std::make_shared<Services::ArenasManagementService>(Services::ArenasManagementService::Environment{
                .dataService = Core::GetService<Halvoran::Data::IDataService>(),
                .gameModes = Core::GetService<GameModesConfigProviderService>(),
                .config = Core::Config()});
        })
        .Mark<RequiredServicesAttribute>(ServiceTypes<GameModesConfigProviderService>());
}

}  // namespace

// Values and nodes go in before the services that work with them, and RegisterProjectDataTypes is
// the one group defined outside this unit.
void RegisterGameDataTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterConfigTypes(registry);
    RegisterPlayerDataTypes(registry);
    RegisterProjectDataTypes(registry);
    RegisterServiceTypes(registry);
}

}  // namespace Game
