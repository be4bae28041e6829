#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/camera/CameraConfigurationData.h"

namespace Game {

// Node "CameraConfig": the camera poses per screen shape for each use, the menu's idle loop and
// the poses of the lobby windows.
class CameraConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "CameraConfig";

    CameraConfig() : ConfigNode("Camera Config") {}
    std::string Key() const override { return ConfigKey; }

    // A preset this close to the screen's ratio is taken as it is, without blending.
    float aspectRatioThreshold = 0.02f;
    std::vector<AspectRatioCameraConfigurationData> throwerCameraData;
    std::vector<AspectRatioCameraConfigurationData> ballAnimationCameraData;
    std::vector<AspectRatioCameraConfigurationData> pinsCollectorAnimationCameraData;
    // In loop order.
    std::vector<AnimatedCameraConfigurationData> menuPointsData;
    std::vector<MenuTransitionCameraConfigurationData> menuTransitionCameraData;

    HALVORAN_FIELDS(CameraConfig) {
        HALVORAN_FIELD(aspectRatioThreshold);
        HALVORAN_FIELD(throwerCameraData);
        HALVORAN_FIELD(ballAnimationCameraData);
        HALVORAN_FIELD(pinsCollectorAnimationCameraData);
        HALVORAN_FIELD(menuPointsData);
        HALVORAN_FIELD(menuTransitionCameraData);
    }
};

}  // namespace Game
