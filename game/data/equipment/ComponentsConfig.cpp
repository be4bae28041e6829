/*
 * Checks each statistic of each item's table on its own, so one pass covers the whole list and
 * does not stop at the first bad value.
 */
#include "game/data/equipment/ComponentsConfig.h"

#include <cstddef>

#include "framework/config/ConfigProblems.h"

namespace Game {

void ComponentsConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < ItemStatsDataList.size(); ++i) {
        const auto& stats = ItemStatsDataList[i];
        const auto checkArray = [&check, i](const char* field, const ItemStatsData::StatArray& array) {
            // An absent array is allowed, as the statistic then reads 0; an empty one passes the
            // loop below without a check.
            if (!array) return;
            const std::string path = ConfigProblems::Item("ItemStatsDataList", i, field);
            // The index in the path is the level, so a bad fourth Power value is reported with a
            // path ending in "[3]".
            for (std::size_t level = 0; level < array->size(); ++level)
                check.RequireAtLeast(path + "[" + std::to_string(level) + "]", (*array)[level], 0);
        };
        checkArray("Power", stats.Power);
        checkArray("Weight", stats.Weight);
        checkArray("Impact", stats.Impact);
        checkArray("Guide", stats.Guide);
        checkArray("Hook", stats.Hook);
        checkArray("Control", stats.Control);
    }
}

}  // namespace Game
