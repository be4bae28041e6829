#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/inventory/ItemData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The items of one type and the slot that type fills in an equipped set.
struct ItemTypeData {
    std::string type;
    // The index of this type's entry in an equipped set.
    std::int32_t slotId = 0;
    std::vector<ItemData> items;

    HALVORAN_FIELDS(ItemTypeData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(slotId);
        HALVORAN_FIELD(items);
    }
};

// What raising an item by one level takes: entry L + 1 of a table is the price of level L to L + 1.
struct ItemUpgradeData {
    std::int32_t itemsNeeded = 0;
    std::int64_t softCurrencyNeeded = 0;

    HALVORAN_FIELDS(ItemUpgradeData) {
        HALVORAN_FIELD(itemsNeeded);
        HALVORAN_FIELD(softCurrencyNeeded);
    }
};

// The upgrade table of one upgrade type, indexed by level.
struct ItemTypeUpgradeData {
    std::string type;
    std::vector<ItemUpgradeData> upgradeData;

    HALVORAN_FIELDS(ItemTypeUpgradeData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(upgradeData);
    }
};

// The coins paid for each copy of an item of one upgrade type beyond what its upgrades can use.
struct ItemTypeConversionData {
    std::string type;
    std::int32_t scConversion = 0;

    HALVORAN_FIELDS(ItemTypeConversionData) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(scConversion);
    }
};

// The equipment catalogue. The order of typeItems is the search order of every look-up.
struct InventoryConfig {
    std::vector<ItemTypeData> typeItems;
    std::vector<ItemTypeUpgradeData> typesUpgradeData;
    std::vector<ItemTypeConversionData> typesConversionData;

    HALVORAN_FIELDS(InventoryConfig) {
        HALVORAN_FIELD(typeItems);
        HALVORAN_FIELD(typesUpgradeData);
        HALVORAN_FIELD(typesConversionData);
    }
};

}  // namespace Halvoran::GameBackend
