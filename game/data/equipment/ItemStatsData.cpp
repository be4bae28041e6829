/*
 * Reads an item's statistics by level. The single-statistic getters go through GetArrayElement,
 * and the sum, the choice by kind and the full record are built on those getters, so they share
 * its rules for missing arrays and levels out of range.
 */
#include "game/data/equipment/ItemStatsData.h"

#include <algorithm>

namespace Game {

std::int32_t ItemStatsData::GetArrayElement(const StatArray& array, std::int32_t level) {
    // Must come before the clamp: an empty array would make last -1, and std::clamp needs its
    // lower bound not to exceed the upper.
    if (!array || array->empty()) return 0;
    const auto last = static_cast<std::int32_t>(array->size()) - 1;
    // With three elements last is 2, so level 5 reads element 2 and level -1 reads element 0.
    return (*array)[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

std::int32_t ItemStatsData::GetOverallPower(std::int32_t level) const {
    return GetPowerValue(level) + GetWeightValue(level) + GetImpactValue(level) + GetGuideValue(level) +
           GetHookValue(level) + GetControlValue(level);
}

std::int32_t ItemStatsData::GetStatValue(ComponentStat stat, std::int32_t level) const {
    switch (stat) {
        case ComponentStat::Speed: return GetPowerValue(level);
        case ComponentStat::Weight: return GetWeightValue(level);
        case ComponentStat::Impact: return GetImpactValue(level);
        case ComponentStat::Guide: return GetGuideValue(level);
        case ComponentStat::Hook: return GetHookValue(level);
        case ComponentStat::Control: return GetControlValue(level);
    }
    // Reached only by a value that matches no case, such as a number cast to the enum.
    return 0;
}

// Returns a reference to a member, valid only as long as this table lives. The match is exact, so
// "Hat" would fall through to Power.
const ItemStatsData::StatArray& ItemStatsData::GetMainStatArray(const std::string& type) const {
    if (type == "accurate_ball") return Guide;
    if (type == "heavy_ball") return Impact;
    if (type == "shoes") return Weight;
    if (type == "hat") return Control;
    if (type == "glove") return Hook;
    return Power;
}

EquipmentStatisticsData ItemStatsData::GetStatisticsData(std::int32_t level) const {
    EquipmentStatisticsData data;
    data.TotalPower = GetOverallPower(level);
    data.Power = GetPowerValue(level);
    data.Weight = GetWeightValue(level);
    data.Impact = GetImpactValue(level);
    data.Guide = GetGuideValue(level);
    data.Hook = GetHookValue(level);
    data.Control = GetControlValue(level);
    return data;
}

}  // namespace Game
