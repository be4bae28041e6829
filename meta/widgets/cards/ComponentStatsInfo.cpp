/*
 * Sets every assigned icon on or off, so a reused card keeps no icon from its previous item.
 */
#include "meta/widgets/cards/ComponentStatsInfo.h"

namespace Game {

void ComponentStatsInfo::SetData(const std::optional<ItemStatsData>& itemStatsData, int level) {
    for (auto& entry : icons) {
        if (!entry.icon) continue;
        entry.icon->SetActive(itemStatsData && itemStatsData->GetStatValue(entry.statisticType, level) > 0);
    }
}

}  // namespace Game
