#include "game/data/gameplay/CameraShakeConfig.h"

namespace Game {

std::optional<BallRollingShakeData> CameraShakeConfig::GetBallRollingShakeData(BowlingBallType ballType) const {
    for (const auto& entry : ballRollingShakeData)
        if (entry.ballType == ballType) return entry;
    return std::nullopt;
}

std::optional<CameraBallHitShakeData> CameraShakeConfig::GetBallHitShakeData(BowlingBallType ballType,
                                                                             float ballVelocityMag) const {
    for (const auto& entry : ballHitShakeData)
        if (entry.ballType == ballType && entry.minimumVelocityMag < ballVelocityMag) return entry;
    return std::nullopt;
}

}  // namespace Game
