#pragma once

#include <memory>
#include <vector>

#include "backend/chests/ChestData.h"
#include "game/ui/chests/ChestReward.h"

namespace Game {

// A chest with the reward lines it gave, as the chest screens present it.
struct BoughtChestData {
    // The chest's definition; none for rewards that came from no chest.
    std::shared_ptr<const Halvoran::GameBackend::ChestData> chest;
    std::vector<ChestReward> chestRewards;
    std::vector<ChestReward> bonusRewards;
};

}  // namespace Game
