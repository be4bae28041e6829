#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"

namespace Game {

// One camera pose. The main camera adds `Position` to its base position.
struct CameraConfigurationData {
    glm::vec3 Position{0.0f};
    // Euler angles in degrees.
    glm::vec3 Rotation{0.0f};
    // Vertical field of view in degrees.
    float FoV = 60.0f;

    HALVORAN_FIELDS(CameraConfigurationData) {
        HALVORAN_FIELD(Position);
        HALVORAN_FIELD(Rotation);
        HALVORAN_FIELD(FoV);
    }
};

// A pose tuned for one screen shape.
struct AspectRatioCameraConfigurationData : CameraConfigurationData {
    // Screen width divided by height.
    float aspectRatio = 0.0f;

    HALVORAN_FIELDS(AspectRatioCameraConfigurationData) { HALVORAN_FIELD(aspectRatio); }
};

// A point of the menu's idle camera loop.
struct AnimatedCameraConfigurationData : CameraConfigurationData {
    // Seconds of the idle step that starts at this point.
    float AnimationTime = 0.0f;

    HALVORAN_FIELDS(AnimatedCameraConfigurationData) { HALVORAN_FIELD(AnimationTime); }
};

// The presets of the camera pose that a lobby window moves the camera to.
struct MenuTransitionCameraConfigurationData {
    std::string windowKey;
    std::vector<AspectRatioCameraConfigurationData> cameraData;

    HALVORAN_FIELDS(MenuTransitionCameraConfigurationData) {
        HALVORAN_FIELD(windowKey);
        HALVORAN_FIELD(cameraData);
    }
};

}  // namespace Game
