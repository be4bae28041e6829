#include "game/data/gameplay/GameplayBallsConfig.h"

#include "framework/logging/Log.h"

namespace Game {

std::string BowlingBallTypeName(BowlingBallType type) {
    for (const auto& member : HalvoranDescribeEnum(static_cast<BowlingBallType*>(nullptr)).members)
        if (member.value == static_cast<std::int64_t>(type)) return member.name;
    return std::to_string(static_cast<int>(type));
}

const BallParameters* GameplayBallsConfig::GetBallParameters(BowlingBallType type) const {
    if (const BallParameters* parameters = FindBallParameters(type)) return parameters;
    Halvoran::Log::Error("No parameters for ball type: " + BowlingBallTypeName(type));
    return nullptr;
}

const BallParameters* GameplayBallsConfig::FindBallParameters(BowlingBallType type) const {
    for (const auto& parameters : ballParametersList)
        if (parameters.type == type) return &parameters;
    return nullptr;
}

}  // namespace Game
