#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/inventory/InventoryConfig.h"
#include "backend/inventory/ItemData.h"
#include "game/data/equipment/ComponentsConfig.h"
#include "game/data/equipment/ItemStatsData.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"

namespace Game {

// The catalogue entry of one equipment item: its definition, its upgrade steps, its statistics
// table and its additional data. Only the components service makes entries; its properties read
// the definition at the moment of the call, and the statistics forward to the table (an item
// without a table reads zeros).
struct ComponentData {
    ::Halvoran::GameBackend::ItemData ItemData;
    // In level order: element i holds what reaching level i costs.
    std::vector<::Halvoran::GameBackend::ItemUpgradeData> ItemUpgradeData;
    // None when "ComponentsConfig" has no table for the item.
    std::optional<::Game::ItemStatsData> ItemStatsData;
    // None when the node has no container for the item; a fresh entry starts with an empty list.
    std::optional<std::vector<ComponentAdditionalData>> AdditionalDataList = std::vector<ComponentAdditionalData>{};

    const std::string& Type() const { return ItemData.type; }
    const std::string& ItemId() const { return ItemData.itemId; }
    const std::string& NameLocaleKey() const { return ItemData.nameLocaleKey; }
    const std::string& Icon() const { return ItemData.icon; }
    const std::string& Rarity() const { return ItemData.rarity; }
    std::int32_t ArenaSpecialOffers() const { return ItemData.arenaSpecialOffers; }
    std::int32_t ArenaChests() const { return ItemData.arenaChests; }
    const std::string& UpgradeType() const { return ItemData.upgradeType; }
    std::int32_t SortOrder() const { return ItemData.sortOrder; }
    bool ExplicitDropOnly() const { return ItemData.explicitDropOnly; }
    bool Enabled() const { return ItemData.enabled; }
    // The highest level an upgrade reaches: the inventory's upgrade check stops one below the
    // table's last index, so an item at this level counts as fully upgraded.
    std::int32_t MaxLevel() const;

    std::int32_t GetPowerValue(std::int32_t level) const { return Stats().GetPowerValue(level); }
    std::int32_t GetWeightValue(std::int32_t level) const { return Stats().GetWeightValue(level); }
    std::int32_t GetImpactValue(std::int32_t level) const { return Stats().GetImpactValue(level); }
    std::int32_t GetGuideValue(std::int32_t level) const { return Stats().GetGuideValue(level); }
    std::int32_t GetHookValue(std::int32_t level) const { return Stats().GetHookValue(level); }
    std::int32_t GetControlValue(std::int32_t level) const { return Stats().GetControlValue(level); }
    std::int32_t GetOverallPower(std::int32_t level) const { return Stats().GetOverallPower(level); }
    std::int32_t GetStatValue(ComponentStat stat, std::int32_t level) const { return Stats().GetStatValue(stat, level); }
    const ItemStatsData::StatArray& GetMainStatArray(const std::string& type) const {
        return Stats().GetMainStatArray(type);
    }
    std::int32_t GetMainStatValue(const std::string& type, std::int32_t level) const {
        return Stats().GetMainStatValue(type, level);
    }
    EquipmentStatisticsData GetStatisticsData(std::int32_t level) const { return Stats().GetStatisticsData(level); }

private:
    const ::Game::ItemStatsData& Stats() const;
};

// The catalogue entries of one item type; no operation reads it.
struct ComponentTypeData {
    std::string Type;
    std::vector<ComponentData> Components;
};

}  // namespace Game
