/*
 * Reads one statistic by its kind and adds two sets of statistics field by field.
 */
#include "game/data/gameplay/EquipmentStatisticsData.h"

namespace Game {

std::int32_t EquipmentStatisticsData::GetStatValue(ComponentStat stat) const {
    switch (stat) {
        case ComponentStat::Speed: return Power;
        case ComponentStat::Weight: return Weight;
        case ComponentStat::Impact: return Impact;
        case ComponentStat::Guide: return Guide;
        case ComponentStat::Hook: return Hook;
        case ComponentStat::Control: return Control;
    }
    // No default case above, so a compiler can warn when a new kind lacks one.
    return TotalPower;
}

EquipmentStatisticsData operator+(const EquipmentStatisticsData& a, const EquipmentStatisticsData& b) {
    EquipmentStatisticsData sum;
    // Totals are added as they stand, not recomputed from the other six; a new field left out here
    // would stay 0 in the sum.
    sum.TotalPower = a.TotalPower + b.TotalPower;
    sum.Power = a.Power + b.Power;
    sum.Weight = a.Weight + b.Weight;
    sum.Impact = a.Impact + b.Impact;
    sum.Guide = a.Guide + b.Guide;
    sum.Hook = a.Hook + b.Hook;
    sum.Control = a.Control + b.Control;
    return sum;
}

}  // namespace Game
