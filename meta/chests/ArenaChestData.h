#pragma once

#include <string>

#include "framework/reflection/FieldList.h"

namespace Game::Config {

// What a chest holds on one arena, with the draws of its contents. Integer draws include both
// ends; a chance is met by a float draw in [0, 1] at or below it; a float becomes an int by
// dropping its fraction. The draws come from the engine's random source.
struct ArenaChestData {
    int minimumSoftCurrency = 0;
    int maximumSoftCurrency = 0;
    int cards = 0;
    float rareChance = 0.0F;
    float epicChance = 0.0F;
    float legendaryChance = 0.0F;
    int hardCurrencyCost = 0;
    int commonBatches = 0;
    int rareBatches = 0;
    int epicBatches = 0;
    float consumablesChance = 0.0F;
    int minimumConsumables = 0;
    int maximumConsumables = 0;
    float consumableTier2Chance = 0.0F;
    float consumableTier3Chance = 0.0F;
    bool AllowUnreleased = false;

    ArenaChestData() = default;
    ArenaChestData(int minimumSoftCurrency, int maximumSoftCurrency, int cards, int hardCurrencyCost, int commonBatches,
                   int rareBatches, int epicBatches, float rareChance, float epicChance, float legendaryChance,
                   float consumablesChance, float consumableTier2Chance, float consumableTier3Chance,
                   int minimumConsumables, int maximumConsumables);

    HALVORAN_FIELDS(ArenaChestData) {
        HALVORAN_FIELD(minimumSoftCurrency);
        HALVORAN_FIELD(maximumSoftCurrency);
        HALVORAN_FIELD(cards);
        HALVORAN_FIELD(rareChance);
        HALVORAN_FIELD(epicChance);
        HALVORAN_FIELD(legendaryChance);
        HALVORAN_FIELD(hardCurrencyCost);
        HALVORAN_FIELD(commonBatches);
        HALVORAN_FIELD(rareBatches);
        HALVORAN_FIELD(epicBatches);
        HALVORAN_FIELD(consumablesChance);
        HALVORAN_FIELD(minimumConsumables);
        HALVORAN_FIELD(maximumConsumables);
        HALVORAN_FIELD(consumableTier2Chance);
        HALVORAN_FIELD(consumableTier3Chance);
        HALVORAN_FIELD(AllowUnreleased);
    }

    int GetSoftCurrencyCount(float multiplier) const;
    int GetCardsCount(float multiplier) const;
    float GetRareCardChance(float multiplier) const { return rareChance * multiplier; }
    float GetEpicCardChance(float multiplier) const { return epicChance * multiplier; }
    float GetLegendaryCardChance(float multiplier) const { return legendaryChance * multiplier; }
    // "legendary", "epic" and "rare"; any other rarity has no chance.
    float GetChance(const std::string& rarity) const;
    // "legendary" comes in one batch; any rarity not named counts as common.
    int GetBatches(const std::string& rarity) const;
    // Commons fill what is left; another rarity gets the whole part of its chance and one more
    // when a draw falls within the fraction, at most cardsLeft.
    int GetCardsCount(const std::string& rarity, int cardsLeft, float multiplier) const;
    bool CanGetConsumables(float multiplier) const;
    int GetConsumablesCount(float multiplier) const;
    // 3, 2 or 1.
    int GetTierConsumables() const;
};

}  // namespace Game::Config
