#pragma once

#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/AnimationCurve.h"

namespace Game {

// How the match camera follows the rolling ball in one stage of its roll.
struct GameplayCameraData {
    // Added to the ball's position while the ball is far from the pins; the camera's own
    // position near them.
    glm::vec3 cameraStartOffset{0.0f};
    // Over the ball's z.
    ::Engine::AnimationCurve fovCurve;
    ::Engine::AnimationCurve cameraXOffsetCurve;
    ::Engine::AnimationCurve cameraYOffsetCurve;
    ::Engine::AnimationCurve cameraZOffsetCurve;
    // Over the ball's forward speed: the smoothing time of the follow; its value at 0 is also the
    // time of a tween to the stage's pose.
    ::Engine::AnimationCurve smoothCurve;
    // Euler degrees.
    glm::vec3 cameraRotation{0.0f};
    float rotationTime = 0.0f;
    float cameraFOV = 0.0f;
    float fovTime = 0.0f;

    HALVORAN_FIELDS(GameplayCameraData) {
        HALVORAN_FIELD(cameraStartOffset);
        HALVORAN_FIELD(fovCurve);
        HALVORAN_FIELD(cameraXOffsetCurve);
        HALVORAN_FIELD(cameraYOffsetCurve);
        HALVORAN_FIELD(cameraZOffsetCurve);
        HALVORAN_FIELD(smoothCurve);
        HALVORAN_FIELD(cameraRotation);
        HALVORAN_FIELD(rotationTime);
        HALVORAN_FIELD(cameraFOV);
        HALVORAN_FIELD(fovTime);
    }
};

// The follow camera of a match, by stage of the ball's roll; a settings asset.
struct GameplayCameraParametersConfig {
    // Seconds of the sideways follow while the ball is positioned.
    float positioningSmoothTime = 0.3f;
    GameplayCameraData initialCameraData;
    GameplayCameraData onTrackCameraData;
    GameplayCameraData nearPinsCameraData;
    // World z beyond which the ball starts its roll, is on its track, is near the pins.
    float CameraToBallStartZ = 48.0f;
    float CameraToBallMidZ = 48.0f;
    float CameraToBallPinsZ = 48.0f;

    HALVORAN_FIELDS(GameplayCameraParametersConfig) {
        HALVORAN_FIELD(positioningSmoothTime);
        HALVORAN_FIELD(initialCameraData);
        HALVORAN_FIELD(onTrackCameraData);
        HALVORAN_FIELD(nearPinsCameraData);
        HALVORAN_FIELD(CameraToBallStartZ);
        HALVORAN_FIELD(CameraToBallMidZ);
        HALVORAN_FIELD(CameraToBallPinsZ);
    }
};

}  // namespace Game
