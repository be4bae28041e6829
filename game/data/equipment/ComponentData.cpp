#include "game/data/equipment/ComponentData.h"

#include <algorithm>

namespace Game {

std::int32_t ComponentData::MaxLevel() const {
    return std::max(0, static_cast<std::int32_t>(ItemUpgradeData.size()) - 2);
}

const ItemStatsData& ComponentData::Stats() const {
    static const ::Game::ItemStatsData NoTable{};
    return ItemStatsData ? *ItemStatsData : NoTable;
}

}  // namespace Game
