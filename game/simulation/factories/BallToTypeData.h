#pragma once

#include <cstdint>
#include <string>

#include "game/data/gameplay/GameplayBallsConfig.h"

namespace Game {

// One equipped ball as the ball factory takes it: the item id, which also names its model
// template, the ball type it goes on and the item's rarity level.
struct BallToTypeData {
    std::string name;
    BowlingBallType type = BowlingBallType::HEAVY;
    std::int32_t rarity = 0;
};

}  // namespace Game
