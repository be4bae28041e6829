#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/equipment/ItemStatsData.h"

namespace Game {

// A free name/value pair of an item; the character screens read "C_Age", "C_Height",
// "C_Gender", "C_Desc" and "C_About", and a "C_Gender" of "Male" marks a male character.
struct ComponentAdditionalData {
    std::string name;
    std::string addValue;

    HALVORAN_FIELDS(ComponentAdditionalData) {
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(addValue);
    }
};

// The additional data of one item; the first container with an item's id is that item's.
struct ComponentAdditionalDataContainer {
    std::string ItemId;
    std::vector<ComponentAdditionalData> AdditionalDataList;

    HALVORAN_FIELDS(ComponentAdditionalDataContainer) {
        HALVORAN_FIELD(ItemId);
        HALVORAN_FIELD(AdditionalDataList);
    }
};

// One equipment slot: the views sort the slots by order, the components service walks them in
// the list's order.
struct ComponentOrderDataContainer {
    std::int32_t order = 0;
    std::string itemType;

    HALVORAN_FIELDS(ComponentOrderDataContainer) {
        HALVORAN_FIELD(order);
        HALVORAN_FIELD(itemType);
    }
};

// Node "ComponentsConfig": the statistics tables, additional data and slot order of the
// equipment. The sheet names are where an editor-time import came from; nothing reads them.
class ComponentsConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "ComponentsConfig";

    ComponentsConfig() : ConfigNode("Components Config") {}
    std::string Key() const override { return ConfigKey; }
    // A statistic is an amount: none may be negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetItemStatsName;
    std::vector<ItemStatsData> ItemStatsDataList;
    std::vector<ComponentAdditionalDataContainer> AdditionalData;
    std::vector<ComponentOrderDataContainer> ComponentsOrderData;

    HALVORAN_FIELDS(ComponentsConfig) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetItemStatsName);
        HALVORAN_FIELD(ItemStatsDataList);
        HALVORAN_FIELD(AdditionalData);
        HALVORAN_FIELD(ComponentsOrderData);
    }
};

}  // namespace Game
