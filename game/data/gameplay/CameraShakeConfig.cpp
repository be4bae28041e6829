/*
 * Finds the shake for a ball by walking the configured lists from the front, and reports entries
 * whose duration is below zero. Both lookups hand back a copy, so changing the result leaves the
 * configuration as it was.
 */
#include "game/data/gameplay/CameraShakeConfig.h"

#include "framework/config/ConfigProblems.h"

namespace Game {

std::optional<BallRollingShakeData> CameraShakeConfig::GetBallRollingShakeData(BowlingBallType ballType) const {
    for (const auto& entry : ballRollingShakeData)
        if (entry.ballType == ballType) return entry;
    return std::nullopt;
}

std::optional<CameraBallHitShakeData> CameraShakeConfig::GetBallHitShakeData(BowlingBallType ballType,
                                                                             float ballVelocityMag) const {
    // With minimums 8 then 3 for one type, a ball at 5 takes the second entry; listed 3 then 8, a
    // ball at 10 would stop at 3.
    for (const auto& entry : ballHitShakeData)
        if (entry.ballType == ballType && entry.minimumVelocityMag < ballVelocityMag) return entry;
    return std::nullopt;
}


void CameraShakeConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < ballRollingShakeData.size(); ++i)
        check.RequireAtLeast(ConfigProblems::Item("ballRollingShakeData", i, "duration"), ballRollingShakeData[i].duration, 0.0F);
    for (std::size_t i = 0; i < ballHitShakeData.size(); ++i)
        check.RequireAtLeast(ConfigProblems::Item("ballHitShakeData", i, "duration"), ballHitShakeData[i].duration, 0.0F);
}

}  // namespace Game
