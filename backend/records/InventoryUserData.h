#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Copies of one item the player holds.
struct OwnedItemData {
    std::string itemId;
    int amount = 0;
    // The upgrade level; 0 for a newly granted item.
    int level = 0;

    HALVORAN_FIELDS(OwnedItemData) {
        HALVORAN_FIELD(itemId);
        HALVORAN_FIELD(amount);
        HALVORAN_FIELD(level);
    }
};

// The player's inventory (user-data key "inventoryUserData"): the sets of equipped items and
// every owned item. A new inventory has no set at all, which differs from an empty one.
struct InventoryUserData {
    static constexpr const char* UserDataKey = "inventoryUserData";

    // The current set's id; absent in a new inventory.
    std::optional<std::string> equippedSet;
    // Per set id, the item id in each slot, indexed by the slot number of the item's type.
    std::optional<std::map<std::string, std::vector<std::string>>> equippedSets;
    std::vector<OwnedItemData> ownedItems;

    HALVORAN_FIELDS(InventoryUserData) {
        HALVORAN_FIELD(equippedSet);
        HALVORAN_FIELD(equippedSets);
        HALVORAN_FIELD(ownedItems);
    }
};

}  // namespace Halvoran::GameBackend
