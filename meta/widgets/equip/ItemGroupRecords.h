/*
 * Plain data records, each pairing its members with a field list that exposes them to reflection
 * by name. They hold no logic: numbers start at zero, flags at false and strings empty, except in
 * FullSetData, whose defaults mean something else. Since member names double as keys, renaming a
 * member changes the format.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Game {

// Records of the item group kept for the configuration's format; no operation of the game reads
// them. Their JSON keys are their field names.

struct CardToGoldConversion {
    std::string ComponentRarity;
    std::int32_t softCurrencyPerCard = 0;
    std::int32_t maxCards = 0;

    HALVORAN_FIELDS(CardToGoldConversion) {
        HALVORAN_FIELD(ComponentRarity);
        HALVORAN_FIELD(softCurrencyPerCard);
        HALVORAN_FIELD(maxCards);
    }
};

struct ComponentSetData {
    std::string SetId;
    std::string Rarity;
    std::int32_t ShopOrder = 0;
    std::int32_t Arena = 0;
    std::int32_t ArenaSpecialOffer = 0;
    bool Required = false;
    std::int32_t CurrentQuality = 0;
    bool Owned = false;

    // Spelling and case are part of the key: this record has SetId and Rarity where FullSetData
    // has setID and rarity, so the two cannot be unified without changing what is read.
    HALVORAN_FIELDS(ComponentSetData) {
        HALVORAN_FIELD(SetId);
        HALVORAN_FIELD(Rarity);
        HALVORAN_FIELD(ShopOrder);
        HALVORAN_FIELD(Arena);
        HALVORAN_FIELD(ArenaSpecialOffer);
        HALVORAN_FIELD(Required);
        HALVORAN_FIELD(CurrentQuality);
        HALVORAN_FIELD(Owned);
    }
};

struct DefaultItemData {
    std::string component;
    std::string defaultValue;

    HALVORAN_FIELDS(DefaultItemData) {
        HALVORAN_FIELD(component);
        HALVORAN_FIELD(defaultValue);
    }
};

struct FullSetData {
    // The largest int: never.
    static constexpr std::int32_t Never = std::numeric_limits<std::int32_t>::max();

    std::string setID;
    std::string rarity;
    // With this default, an arena number such as 12 compares below 2147483647, so a minimum that
    // was not supplied is not reached.
    std::int32_t minArenaChest = Never;
    std::int32_t minArenaSpecialOffer = Never;
    bool shopAvailability = true;

    HALVORAN_FIELDS(FullSetData) {
        HALVORAN_FIELD(setID);
        HALVORAN_FIELD(rarity);
        HALVORAN_FIELD(minArenaChest);
        HALVORAN_FIELD(minArenaSpecialOffer);
        HALVORAN_FIELD(shopAvailability);
    }
};

struct ItemConstructionData {
    std::string positionName;
    std::vector<std::string> types;

    HALVORAN_FIELDS(ItemConstructionData) {
        HALVORAN_FIELD(positionName);
        HALVORAN_FIELD(types);
    }
};

}  // namespace Game
