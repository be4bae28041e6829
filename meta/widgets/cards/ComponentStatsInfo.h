#pragma once

#include <optional>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "game/data/equipment/ItemStatsData.h"

namespace Game {

// The statistic icon row of an item card: an icon for each statistic the item has at a level.
class ComponentStatsInfo : public ::Engine::Behaviour {
public:
    struct StatInfoIcon {
        ComponentStat statisticType = ComponentStat::Speed;
        ::Engine::Ref<::Engine::GameObject> icon;

        HALVORAN_FIELDS(StatInfoIcon) {
            HALVORAN_FIELD(statisticType);
            HALVORAN_FIELD(icon);
        }
    };

    std::vector<StatInfoIcon> icons;

    // Shows the icons of the statistics above 0 at the level; without statistics none.
    void SetData(const std::optional<ItemStatsData>& itemStatsData, int level);

    HALVORAN_FIELDS(ComponentStatsInfo) { HALVORAN_FIELD(icons); }
};

}  // namespace Game
