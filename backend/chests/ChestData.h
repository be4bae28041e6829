#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One possible draw of a chest: a reward kind and name with the range of its amount, weighted.
struct ChestDrawData {
    std::string rewardType;
    std::string rewardName;
    int minValue = 0;
    int maxValue = 0;
    float probability = 0.0f;

    HALVORAN_FIELDS(ChestDrawData) {
        HALVORAN_FIELD(rewardType);
        HALVORAN_FIELD(rewardName);
        HALVORAN_FIELD(minValue);
        HALVORAN_FIELD(maxValue);
        HALVORAN_FIELD(probability);
    }
};

// One rarity a chest draws cards of, in batches, weighted.
struct ChestRarityDrawData {
    std::string rarity;
    int batches = 0;
    float probability = 0.0f;

    HALVORAN_FIELDS(ChestRarityDrawData) {
        HALVORAN_FIELD(rarity);
        HALVORAN_FIELD(batches);
        HALVORAN_FIELD(probability);
    }
};

// The most one chest holds of a reward.
struct MaxDrawData {
    std::string rewardName;
    int maxValue = 0;

    HALVORAN_FIELDS(MaxDrawData) {
        HALVORAN_FIELD(rewardName);
        HALVORAN_FIELD(maxValue);
    }
};

// A chest as the screens show it. The configuration names the kind of each entry with its type
// hint; the draw tables of the two kinds are the ones the title opens chests with.
struct ChestData {
    virtual ~ChestData() = default;

    // The id rewards ("Chest" rewards' name) and shop offers use.
    std::string chestId;
    std::string nameLocaleKey;
    std::string icon;
    // One id may have one definition per level.
    int level = 0;
    std::string templatePath;

    HALVORAN_FIELDS(ChestData) {
        HALVORAN_FIELD(chestId);
        HALVORAN_FIELD(nameLocaleKey);
        HALVORAN_FIELD(icon);
        HALVORAN_FIELD(level);
        HALVORAN_FIELD(templatePath);
    }
};

// A chest of weighted reward draws.
struct ChestDataWithDraws : ChestData {
    int minSoftCurrency = 0;
    int maxSoftCurrency = 0;
    int minItems = 0;
    int maxItems = 0;
    std::string itemName;
    int draws = 0;
    std::vector<ChestDrawData> possibleDraws;
    std::vector<MaxDrawData> maxDrawRewardsValues;

    HALVORAN_FIELDS(ChestDataWithDraws) {
        HALVORAN_FIELD(minSoftCurrency);
        HALVORAN_FIELD(maxSoftCurrency);
        HALVORAN_FIELD(minItems);
        HALVORAN_FIELD(maxItems);
        HALVORAN_FIELD(itemName);
        HALVORAN_FIELD(draws);
        HALVORAN_FIELD(possibleDraws);
        HALVORAN_FIELD(maxDrawRewardsValues);
    }
};

// A chest that draws its cards by rarity.
struct ChestDataWithRarityDraws : ChestData {
    int minSoftCurrency = 0;
    int maxSoftCurrency = 0;
    int cardsCount = 0;
    std::vector<ChestRarityDrawData> possibleDraws;

    HALVORAN_FIELDS(ChestDataWithRarityDraws) {
        HALVORAN_FIELD(minSoftCurrency);
        HALVORAN_FIELD(maxSoftCurrency);
        HALVORAN_FIELD(cardsCount);
        HALVORAN_FIELD(possibleDraws);
    }
};

// User-data part "chestsUserData": the chest the title offers for a video, none when null.
struct ChestsUserData {
    static constexpr const char* UserDataKey = "chestsUserData";

    std::optional<std::string> currentAdChest;

    HALVORAN_FIELDS(ChestsUserData) { HALVORAN_FIELD(currentAdChest); }
};

}  // namespace Halvoran::GameBackend
