/*
 * Answers the two catalogue questions that need more than reading a field of the entry.
 */
#include "game/data/equipment/ComponentData.h"

#include "backend/inventory/UpgradeRules.h"

namespace Game {

std::int32_t ComponentData::MaxLevel() const {
    return ::Halvoran::GameBackend::UpgradeRules::MaxLevel(ItemUpgradeData);
}

const ItemStatsData& ComponentData::Stats() const {
    // Static, so the returned reference outlives the call; its absent arrays make each statistic
    // read 0.
    static const ::Game::ItemStatsData NoTable{};
    return ItemStatsData ? *ItemStatsData : NoTable;
}

}  // namespace Game
