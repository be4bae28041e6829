#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"

namespace Game {

// The per-level statistics of one item, one entry of "ComponentsConfig"'s ItemStatsDataList.
// Element i of an array is the value at level i; the arrays may differ in length or be absent,
// and each is read on its own, so missing statistics read 0 and never fail.
struct ItemStatsData {
    using StatArray = std::optional<std::vector<std::int32_t>>;

    // The item id, matched exactly against the catalogue.
    std::string Name;
    StatArray Power;
    StatArray Weight;
    StatArray Impact;
    StatArray Guide;
    StatArray Hook;
    StatArray Control;

    // The level clamped into the array: an item keeps its last configured values above its
    // table, and a negative level reads the first. An absent or empty array gives 0.
    static std::int32_t GetArrayElement(const StatArray& array, std::int32_t level);

    std::int32_t GetPowerValue(std::int32_t level) const { return GetArrayElement(Power, level); }
    std::int32_t GetWeightValue(std::int32_t level) const { return GetArrayElement(Weight, level); }
    std::int32_t GetImpactValue(std::int32_t level) const { return GetArrayElement(Impact, level); }
    std::int32_t GetGuideValue(std::int32_t level) const { return GetArrayElement(Guide, level); }
    std::int32_t GetHookValue(std::int32_t level) const { return GetArrayElement(Hook, level); }
    std::int32_t GetControlValue(std::int32_t level) const { return GetArrayElement(Control, level); }
    // The six statistics at the level, summed.
    std::int32_t GetOverallPower(std::int32_t level) const;
    // Speed reads Power; a value outside the six kinds gives 0 (unlike the summed record's
    // GetStatValue, which gives the total there).
    std::int32_t GetStatValue(ComponentStat stat, std::int32_t level) const;
    // The statistic an item type is known by: Guide for accurate balls, Impact for heavy balls,
    // Weight for shoes, Control for hats, Hook for gloves, Power for every other type.
    const StatArray& GetMainStatArray(const std::string& type) const;
    std::int32_t GetMainStatValue(const std::string& type, std::int32_t level) const {
        return GetArrayElement(GetMainStatArray(type), level);
    }
    EquipmentStatisticsData GetStatisticsData(std::int32_t level) const;
    const std::string& NameLocaleKey() const { return Name; }

    HALVORAN_FIELDS(ItemStatsData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(Power);
        HALVORAN_FIELD(Weight);
        HALVORAN_FIELD(Impact);
        HALVORAN_FIELD(Guide);
        HALVORAN_FIELD(Hook);
        HALVORAN_FIELD(Control);
    }
};

}  // namespace Game
