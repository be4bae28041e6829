#include "game/data/GameDataTypes.h"

#include <cstdint>
#include <memory>

#include "data/properties/SmartPropertyTypes.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/data/IDataService.h"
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
#include "game/data/camera/CameraConfig.h"
#include "game/data/camera/CameraConfigurationData.h"
#include "game/data/config/ArenasConfig.h"
#include "game/data/config/DataConfigExtension.h"
#include "game/data/gameplay/GameplayConfigTypes.h"
#include "game/data/match/EloWinner.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/data/tutorial/TutorialProgressData.h"
#include "game/data/tutorial/TutorialScenarioData.h"

namespace Game {

namespace {

using Halvoran::Initialization::RequiredServicesAttribute;
using Halvoran::Initialization::ServiceTypes;

void RegisterConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    registry.Class<DataConfigExtension>("Game.DataConfigExtension", GameAssemblyName).Base<ConfigNode>();

    registry.Class<TutorialStepData>("Game.TutorialStepData", GameAssemblyName);
    registry.Interface<ITutorialScenarioData>("Game.ITutorialScenarioData", GameAssemblyName);
    registry.Class<TutorialScenarioData>("Game.TutorialScenarioData", GameAssemblyName)
        .Implements<ITutorialScenarioData>();
    registry.Class<GameTutorialScenarioData>("Game.GameTutorialScenarioData", GameAssemblyName)
        .Base<TutorialScenarioData>();
    registry.Class<MenuTutorialScenarioData>("Game.MenuTutorialScenarioData", GameAssemblyName)
        .Base<TutorialScenarioData>();
    registry.Class<TutorialConfig>("Game.TutorialConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<ArenaData>("Game.ArenaData", GameAssemblyName);
    registry.Class<ArenasConfig>("Game.ArenasConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Enum<GameModeNames>("Game.GameModeNames", GameAssemblyName);
    registry.Class<GameModeStake::StakeArenaData>("Game.GameModeStake+StakeArenaData", GameAssemblyName);
    registry.Class<GameModeStake>("Game.GameModeStake", GameAssemblyName);
    registry.Class<GameMode>("Game.GameMode", GameAssemblyName);
    registry.Class<GameModesConfig>("Game.GameModesConfig", GameAssemblyName).Base<ConfigNode>();

    RegisterGameplayConfigTypes(registry);

    registry.Class<CameraConfigurationData>("Game.CameraConfigurationData", GameAssemblyName);
    registry.Class<AspectRatioCameraConfigurationData>("Game.AspectRatioCameraConfigurationData", GameAssemblyName)
        .Base<CameraConfigurationData>();
    registry.Class<AnimatedCameraConfigurationData>("Game.AnimatedCameraConfigurationData", GameAssemblyName)
        .Base<CameraConfigurationData>();
    registry.Class<MenuTransitionCameraConfigurationData>("Game.MenuTransitionCameraConfigurationData",
                                                          GameAssemblyName);
    registry.Class<CameraConfig>("Game.CameraConfig", GameAssemblyName).Base<ConfigNode>();
}

void RegisterPlayerDataTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Enum<EloWinner>("Game.EloWinner", GameAssemblyName);
    registry.Class<TutorialScenarioProgressData>("Game.TutorialScenarioProgressData", GameAssemblyName);
    registry.Class<TutorialProgressData>("Game.TutorialProgressData", GameAssemblyName);
    registry.Class<Services::TestArenaProgression>("Services.TestArenaProgression", GameAssemblyName);

    Halvoran::Data::RegisterSmartPropertyType<Services::UserSaveDataService::MatchesByArena>(registry);
    Halvoran::Data::RegisterSmartPropertyType<Services::UserSaveDataService::ResultsByArena>(registry);
    Halvoran::Data::RegisterSmartPropertyType<std::shared_ptr<TutorialProgressData>>(registry);
}

void RegisterServiceTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::CoreService;
    registry.Class<GameModesConfigProviderService>("Game.GameModesConfigProviderService", GameAssemblyName)
        .Base<CoreService>();

    // Marks are not inherited: the base's requirement orders nothing by itself, and a subclass
    // without a mark of its own starts after every framework service.
    registry.Class<Services::DataRequiredService>("Services.DataRequiredService", GameAssemblyName)
        .Base<CoreService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::Data::IDataService>());
    registry.Class<Services::SaveDataService>("Services.SaveDataService", GameAssemblyName)
        .Base<Services::DataRequiredService>();
    registry.Class<Services::UserSaveDataService>("Services.UserSaveDataService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Halvoran::ServerDateTimeService>());
    registry.Class<Services::TutorialProgressionService>("Services.TutorialProgressionService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<Services::UserSaveDataService>());
    registry.Class<Services::ArenasManagementService>("Services.ArenasManagementService", GameAssemblyName)
        .Base<Services::DataRequiredService>()
        .Mark<RequiredServicesAttribute>(ServiceTypes<GameModesConfigProviderService>());
}

}  // namespace

void RegisterGameDataTypes(Halvoran::Reflection::TypeRegistry& registry) {
    RegisterConfigTypes(registry);
    RegisterPlayerDataTypes(registry);
    RegisterServiceTypes(registry);
}

}  // namespace Game
