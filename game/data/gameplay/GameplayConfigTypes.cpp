/*
 * Registers the gameplay enums, records and configuration nodes with the reflection registry, each
 * under a text name and the game's assembly name. Types held as fields come before the records
 * that hold them, and a node follows its own records. Types derived from ConfigNode also declare
 * that base, while plain records do not.
 */
#include "game/data/gameplay/GameplayConfigTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/gameplay/BallStatData.h"
#include "game/data/gameplay/CameraShakeConfig.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "game/data/match/ThrowResult.h"

namespace Game {

void RegisterGameplayConfigTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Config::ConfigNode;
    // The registered name is a separate string, so renaming the C++ class does not change it; the
    // two have to be kept in step by hand.
    registry.Class<GameplayParametersConfig>("Game.GameplayParametersConfig", GameAssemblyName).Base<ConfigNode>();

    // BallParameters holds this enum and BallStatData, and GameplayBallsConfig holds a list of
    // BallParameters, hence the order from the smallest part up to the node.
    registry.Enum<BowlingBallType>("Game.BowlingBallType", GameAssemblyName);
    registry.Class<BallStatData>("Game.BallStatData", GameAssemblyName);
    registry.Class<BallParameters>("Game.BallParameters", GameAssemblyName);
    registry.Class<BallParametersData>("Game.BallParametersData", GameAssemblyName);
    registry.Class<GameplayBallsConfig>("Game.GameplayBallsConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Enum<GameplayModes>("Game.GameplayModes", GameAssemblyName);
    registry.Class<TrajectoryData>("Game.TrajectoryData", GameAssemblyName);
    registry.Class<GameplayTrajectoryConfig>("Game.GameplayTrajectoryConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<PinArenaParams>("Game.PinArenaParams", GameAssemblyName);
    registry.Class<GameplayPinsConfig>("Game.GameplayPinsConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Class<ForceMeterParametersConfig>("Game.ForceMeterParametersConfig", GameAssemblyName)
        .Base<ConfigNode>();
    registry.Class<ScoreAnnouncerConfig>("Game.ScoreAnnouncerConfig", GameAssemblyName).Base<ConfigNode>();

    registry.Enum<ComponentStat>("Game.ComponentStat", GameAssemblyName);
    registry.Class<EquipmentStatisticsData>("Game.EquipmentStatisticsData", GameAssemblyName);

    registry.Enum<ThrowResult>("Game.ThrowResult", GameAssemblyName);
    registry.Class<CustomGradient>("Game.CustomGradient", GameAssemblyName);
    // Registered without the ConfigNode base, unlike the other configs here;
    // GameplayConfigsProviderService loads it through SettingsAsset instead of reading it as a
    // node.
    registry.Class<GameplayGradientsConfig>("Game.GameplayGradientsConfig", GameAssemblyName);

    // Both shake records have a BowlingBallType field, whose enum is registered above with the
    // balls.
    registry.Class<BallRollingShakeData>("Game.BallRollingShakeData", GameAssemblyName);
    registry.Class<CameraBallHitShakeData>("Game.CameraBallHitShakeData", GameAssemblyName);
    registry.Class<CameraShakeConfig>("Game.CameraShakeConfig", GameAssemblyName).Base<ConfigNode>();
}

}  // namespace Game
