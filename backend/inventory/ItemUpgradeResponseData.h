#pragma once

#include <optional>
#include <string>

#include "backend/currency/Currency.h"
#include "backend/records/InventoryUserData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The answer of "InventoryUpgradeItem": the item after the upgrade and the wallet change the
// title made for it. An answer that lacks either record is not applied.
struct ItemUpgradeResponseData {
    std::string itemId;
    std::optional<ModifyCurrencyResponse> modifyCurrencyResponse;
    std::optional<OwnedItemData> ownedItemData;

    HALVORAN_FIELDS(ItemUpgradeResponseData) {
        HALVORAN_FIELD(itemId);
        HALVORAN_FIELD(modifyCurrencyResponse);
        HALVORAN_FIELD(ownedItemData);
    }
};

}  // namespace Halvoran::GameBackend
