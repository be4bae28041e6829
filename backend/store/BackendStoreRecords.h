#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/records/RewardData.h"
#include "backend/store/CatalogItemData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

struct BackendStoreServiceDefines {
    static constexpr const char* PREMIUM_PASS_KEY = "premiumPass";
    static constexpr const char* SKILLSHOT_KEY = "skillshot";
    static constexpr const char* COUNT_KEY = "count";
};

struct PlayFabBackendStoreDefinedStrings {
    static constexpr const char* SOFT_CURRENCY_KEY = "SC";
    static constexpr const char* HARD_CURRENCY_KEY = "HC";
    static constexpr const char* REAL_CURRENCY_KEY = "RM";
};

// One bought item instance awaiting its delivery, as the pending-delivery map stores it.
struct PurchaseItemData {
    std::string itemInstanceID;
    // The catalogue item id.
    std::string itemID;
    ConsumeTypes consumeType = ConsumeTypes::AUTO_LOCAL;
    // "SC", "HC", "RM"; empty when the item came without a price.
    std::string unitCurrency;
    std::uint32_t unitPrice = 0;
    std::int32_t count = 0;

    PurchaseItemData() = default;
    PurchaseItemData(std::string instanceId, std::string itemId, ConsumeTypes way)
        : itemInstanceID(std::move(instanceId)), itemID(std::move(itemId)), consumeType(way) {}
    PurchaseItemData(std::string instanceId, std::string itemId, ConsumeTypes way, std::string currency,
                     std::uint32_t price, std::int32_t units)
        : itemInstanceID(std::move(instanceId)),
          itemID(std::move(itemId)),
          consumeType(way),
          unitCurrency(std::move(currency)),
          unitPrice(price),
          count(units) {}

    bool operator==(const PurchaseItemData&) const = default;

    HALVORAN_FIELDS(PurchaseItemData) {
        HALVORAN_FIELD(itemInstanceID);
        HALVORAN_FIELD(itemID);
        HALVORAN_FIELD(consumeType);
        HALVORAN_FIELD(unitCurrency);
        HALVORAN_FIELD(unitPrice);
        HALVORAN_FIELD(count);
    }
};

// The payload of "ConsumeViaServer".
struct ConsumeViaServerResponse {
    std::vector<RewardData> Rewards;
    // A whole user-data JSON text, when the consumption changed it.
    std::optional<std::string> UserData;

    HALVORAN_FIELDS(ConsumeViaServerResponse) {
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(UserData);
    }
};

}  // namespace Halvoran::GameBackend
