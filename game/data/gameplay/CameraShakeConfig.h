#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/GameplayBallsConfig.h"

namespace Game {

// The camera's shake when a ball of the type lands on the lane.
struct BallRollingShakeData {
    BowlingBallType ballType = BowlingBallType::HEAVY;
    float duration = 0.0f;
    // World units.
    float strength = 0.0f;

    HALVORAN_FIELDS(BallRollingShakeData) {
        HALVORAN_FIELD(ballType);
        HALVORAN_FIELD(duration);
        HALVORAN_FIELD(strength);
    }
};

// The camera's shake when a ball of the type hits the pins faster than the minimum.
struct CameraBallHitShakeData {
    BowlingBallType ballType = BowlingBallType::HEAVY;
    // World units per second.
    float minimumVelocityMag = 0.0f;
    float duration = 0.0f;
    float strength = 0.0f;

    HALVORAN_FIELDS(CameraBallHitShakeData) {
        HALVORAN_FIELD(ballType);
        HALVORAN_FIELD(minimumVelocityMag);
        HALVORAN_FIELD(duration);
        HALVORAN_FIELD(strength);
    }
};

// Node "CameraShakeConfig": the match camera's shakes. Lookups take the first entry that matches,
// so the order of the lists is part of the tuning (hit shakes from the fastest down).
class CameraShakeConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "CameraShakeConfig";

    CameraShakeConfig() : ConfigNode("Camera Shake Config") {}
    std::string Key() const override { return ConfigKey; }
    // Durations are never negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The first entry of the type; none without one.
    std::optional<BallRollingShakeData> GetBallRollingShakeData(BowlingBallType ballType) const;
    // The first entry of the type whose minimum speed lies strictly below the ball's; none
    // without one.
    std::optional<CameraBallHitShakeData> GetBallHitShakeData(BowlingBallType ballType, float ballVelocityMag) const;

    std::vector<BallRollingShakeData> ballRollingShakeData;
    std::vector<CameraBallHitShakeData> ballHitShakeData;

    HALVORAN_FIELDS(CameraShakeConfig) {
        HALVORAN_FIELD(ballRollingShakeData);
        HALVORAN_FIELD(ballHitShakeData);
    }
};

}  // namespace Game
