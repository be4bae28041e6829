#pragma once

#include <string>
#include <vector>

#include "backend/inventory/InventoryConfig.h"
#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "PlayFabInventoryConfig": the equipment catalogue. The sheet names are where an
// editor-time import came from; the running game never reads them.
class PlayFabInventoryConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "PlayFabInventoryConfig";

    PlayFabInventoryConfigNode() : ConfigNode("PlayFab Inventory Config") {}
    std::string Key() const override { return ConfigKey; }
    // Slots, arenas, copies, prices and rates are counts: none may be negative.
    void CollectProblems(std::vector<std::string>& problems) const override;

    std::string googleSheetUrl;
    std::string googleSheetItemsDataName;
    std::string googleSheetUpgradesDataName;
    std::string googleSheetConversionDataName;
    InventoryConfig inventory;

    HALVORAN_FIELDS(PlayFabInventoryConfigNode) {
        HALVORAN_FIELD(googleSheetUrl);
        HALVORAN_FIELD(googleSheetItemsDataName);
        HALVORAN_FIELD(googleSheetUpgradesDataName);
        HALVORAN_FIELD(googleSheetConversionDataName);
        HALVORAN_FIELD(inventory);
    }
};

}  // namespace Halvoran::GameBackend
