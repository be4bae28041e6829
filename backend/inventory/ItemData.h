#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One equipment item of the inventory catalogue ("PlayFabInventoryConfig"). The inventory
// module reads only ids, types and upgrade types; the rest travels on to the equipment
// services and screens.
struct ItemData {
    // Unique across all types; copies of the item are granted under this name.
    std::string itemId;
    std::string nameLocaleKey;
    std::string icon;
    // "common", "rare", "epic" or "legendary".
    std::string rarity;
    std::int32_t arenaSpecialOffers = 0;
    // The first arena (0-based) whose chests hold the item.
    std::int32_t arenaChests = 0;
    // Equals the type of the catalogue entry that lists the item.
    std::string type;
    // Names the upgrade table and the conversion rate.
    std::string upgradeType;
    std::int32_t sortOrder = 0;
    bool explicitDropOnly = false;
    bool enabled = false;
    std::string setId;
    // May be null in the data, which differs from no tags only to the reader.
    std::optional<std::vector<std::string>> tags;

    HALVORAN_FIELDS(ItemData) {
        HALVORAN_FIELD(itemId);
        HALVORAN_FIELD(nameLocaleKey);
        HALVORAN_FIELD(icon);
        HALVORAN_FIELD(rarity);
        HALVORAN_FIELD(arenaSpecialOffers);
        HALVORAN_FIELD(arenaChests);
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(upgradeType);
        HALVORAN_FIELD(sortOrder);
        HALVORAN_FIELD(explicitDropOnly);
        HALVORAN_FIELD(enabled);
        HALVORAN_FIELD(setId);
        HALVORAN_FIELD(tags);
    }
};

}  // namespace Halvoran::GameBackend
