#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/reflection/FieldList.h"

namespace Game {

// One point of the intro camera's flight: the pose reached, and how the move there goes.
struct CameraAnimStruct {
    glm::vec3 targetPos{0.0f};
    // Euler degrees.
    glm::vec3 targetRot{0.0f};
    // Seconds of the move that ends here.
    float animationTime = 0.0f;
    float foV = 0.0f;
    // The tweening library's easing id (1 linear, 5 quadratic in, 6 quadratic out, ...).
    std::int32_t ease = 0;

    HALVORAN_FIELDS(CameraAnimStruct) {
        HALVORAN_FIELD(targetPos);
        HALVORAN_FIELD(targetRot);
        HALVORAN_FIELD(animationTime);
        HALVORAN_FIELD(foV);
        HALVORAN_FIELD(ease);
    }
};

// The arena intro flights and the closing shot of the bowlers; a settings asset. The first point
// of a flight is its start pose; the balls are set up when a flight reaches its third point, so
// a flight a match uses has at least three.
struct GameIntroAnimationConfig {
    std::vector<CameraAnimStruct> animParams;
    std::vector<CameraAnimStruct> longAnimParams;
    // The short flight of the accuracy tutorial.
    std::vector<CameraAnimStruct> animParamsAcc;
    float initialWait = 1.0f;
    // The last move, onto the main camera's pose.
    float finalAnimationTime = 0.0f;
    std::int32_t finalEase = 0;
    // Seconds into the long flight at which the pins glow.
    float pinGlowTimeLong = 0.0f;
    glm::vec3 charAnimTargetPos{0.0f};
    glm::vec3 charAnimTargetRot{0.0f};
    float charAnimFov = 1.0f;
    float charAnimTime = 1.0f;
    float charAnimWait = 1.0f;
    // Seconds into the closing shot at which its caller is called back.
    float charAnimTriggerTime = 1.0f;
    std::int32_t charAnimEase = 0;
    glm::vec3 playerPosition{0.0f};
    glm::vec3 opponentPosition{0.0f};

    HALVORAN_FIELDS(GameIntroAnimationConfig) {
        HALVORAN_FIELD(animParams);
        HALVORAN_FIELD(longAnimParams);
        HALVORAN_FIELD(animParamsAcc);
        HALVORAN_FIELD(initialWait);
        HALVORAN_FIELD(finalAnimationTime);
        HALVORAN_FIELD(finalEase);
        HALVORAN_FIELD(pinGlowTimeLong);
        HALVORAN_FIELD(charAnimTargetPos);
        HALVORAN_FIELD(charAnimTargetRot);
        HALVORAN_FIELD(charAnimFov);
        HALVORAN_FIELD(charAnimTime);
        HALVORAN_FIELD(charAnimWait);
        HALVORAN_FIELD(charAnimTriggerTime);
        HALVORAN_FIELD(charAnimEase);
        HALVORAN_FIELD(playerPosition);
        HALVORAN_FIELD(opponentPosition);
    }
};

}  // namespace Game
