/*
 * Holds plain records for the cost and gain of rarity levels and for a rarity's prices. A rarity
 * owns its level steps by value, so copying it copies the steps as well. Both types list their
 * fields for reflection and can be built empty or from given values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Game {

// One level step of a rarity in the equipment model; no operation reads it.
struct ComponentRarityLevelData {
    std::int32_t cardsNeeded = 0;
    std::int32_t softCurrencyNeeded = 0;
    std::int32_t xpGain = 0;

    // Declared explicitly because the constructor below would otherwise suppress it, and a record
    // could no longer be made first and filled afterwards.
    ComponentRarityLevelData() = default;
    ComponentRarityLevelData(std::int32_t cards, std::int32_t softCurrency, std::int32_t xp)
        : cardsNeeded(cards), softCurrencyNeeded(softCurrency), xpGain(xp) {}

    HALVORAN_FIELDS(ComponentRarityLevelData) {
        HALVORAN_FIELD(cardsNeeded);
        HALVORAN_FIELD(softCurrencyNeeded);
        HALVORAN_FIELD(xpGain);
    }
};

// The prices and level steps of one rarity in the equipment model; no operation reads it.
struct ComponentRarityData {
    std::string Rarity;
    // Starts empty under both constructors, so the steps have to be added after construction or
    // read through the field list.
    std::vector<ComponentRarityLevelData> Levels;
    std::int32_t baseHardCurrencyPrice = 0;
    std::int32_t hardCurrencyAddedWithItemBoughtPrice = 0;
    std::int32_t newPartHardCurrencyPrice = 0;
    // Not a constructor argument: it stays 0 until it is assigned or read through the field list.
    std::int32_t firstLevelValue = 0;
    float chanceForNewComponentInShop = 0.0F;

    ComponentRarityData() = default;
    ComponentRarityData(std::string rarity, std::int32_t basePrice, std::int32_t addedPrice, std::int32_t newPartPrice,
                        float chance)
        : Rarity(std::move(rarity)),
          baseHardCurrencyPrice(basePrice),
          hardCurrencyAddedWithItemBoughtPrice(addedPrice),
          newPartHardCurrencyPrice(newPartPrice),
          chanceForNewComponentInShop(chance) {}

    // A member added to the record needs an entry here too, or code that works through the field
    // list does not see it.
    HALVORAN_FIELDS(ComponentRarityData) {
        HALVORAN_FIELD(Rarity);
        HALVORAN_FIELD(Levels);
        HALVORAN_FIELD(baseHardCurrencyPrice);
        HALVORAN_FIELD(hardCurrencyAddedWithItemBoughtPrice);
        HALVORAN_FIELD(newPartHardCurrencyPrice);
        HALVORAN_FIELD(firstLevelValue);
        HALVORAN_FIELD(chanceForNewComponentInShop);
    }
};

}  // namespace Game
