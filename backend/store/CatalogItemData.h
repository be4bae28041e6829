#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// How a bought catalogue item is delivered.
enum class ConsumeTypes : std::int32_t {
    // On the client, without a consume call.
    AUTO_LOCAL = -1,
    // PlayFab's consume call.
    PLAYFAB = 0,
    // The cloud function "ConsumeViaServer".
    SERVER = 1,
};

// The custom data of a catalogue item read as its unit count: what one purchase of a
// "premiumPass" or "skillshot" item grants, and the count a server consumption sends.
struct CatalogItemCustomData {
    std::int32_t count = 0;

    HALVORAN_FIELDS(CatalogItemCustomData) { HALVORAN_FIELD(count); }
};

// One item of the PlayFab store catalogue. Its custom data (a JSON object) is read twice: as this
// record, of which "nameLocaleKey", "icon", "content" and "consumeType" remain (the other fields
// come from PlayFab's own), and as CatalogItemCustomData.
struct CatalogItemData {
    std::string itemId;
    // PlayFab's display name; for a real-money item the product id of the platform store.
    std::string itemName;
    std::string nameLocaleKey;
    std::string icon;
    // They select the consume way and the special rewards.
    std::vector<std::string> tags;
    // By currency code: "SC" coins, "HC" gems, "RM" the real-money price.
    std::map<std::string, std::uint32_t> virtualCurrencyPrices;
    // Currency code -> the amount the item grants: a bundle's virtual currencies, else the custom data's.
    std::map<std::string, std::uint32_t> content;
    CatalogItemCustomData customData;
    // Read from the custom data; the store decides the consume way from the tags instead.
    ConsumeTypes consumeType = ConsumeTypes::AUTO_LOCAL;

    HALVORAN_FIELDS(CatalogItemData) {
        HALVORAN_FIELD(itemId);
        HALVORAN_FIELD(itemName);
        HALVORAN_FIELD(nameLocaleKey);
        HALVORAN_FIELD(icon);
        HALVORAN_FIELD(tags);
        HALVORAN_FIELD(virtualCurrencyPrices);
        HALVORAN_FIELD(content);
        HALVORAN_FIELD(customData);
        HALVORAN_FIELD(consumeType);
    }
};

}  // namespace Halvoran::GameBackend
