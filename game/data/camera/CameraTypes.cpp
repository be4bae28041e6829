/*
 * Enters the camera records and configs into the reflection registry under their "Game." names and
 * the game assembly name. Types that extend another one name it as their base.
 */
#include "game/data/camera/CameraTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/reflection/GameAssembly.h"
#include "game/data/camera/CameraConfig.h"
#include "game/data/camera/CameraConfigurationData.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"

namespace Game {

void RegisterCameraTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<CameraConfigurationData>("Game.CameraConfigurationData", GameAssemblyName);
    // Its own field list holds only the aspect ratio; position, rotation and field of view are
    // listed by the base, so the link to it matters. The animated pose below works the same way.
    registry.Class<AspectRatioCameraConfigurationData>("Game.AspectRatioCameraConfigurationData", GameAssemblyName)
        .Base<CameraConfigurationData>();
    registry.Class<AnimatedCameraConfigurationData>("Game.AnimatedCameraConfigurationData", GameAssemblyName)
        .Base<CameraConfigurationData>();
    // Not a pose itself but a window key with a list of presets, hence no base.
    registry.Class<MenuTransitionCameraConfigurationData>("Game.MenuTransitionCameraConfigurationData",
                                                          GameAssemblyName);
    registry.Class<CameraConfig>("Game.CameraConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();

    registry.Class<GameplayCameraData>("Game.GameplayCameraData", GameAssemblyName);
    registry.Class<GameplayCameraParametersConfig>("Game.GameplayCameraParametersConfig", GameAssemblyName);

    registry.Class<CameraAnimStruct>("Game.CameraAnimStruct", GameAssemblyName);
    registry.Class<GameIntroAnimationConfig>("Game.GameIntroAnimationConfig", GameAssemblyName);
}

}  // namespace Game
