#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "meta/chests/ArenaChestData.h"

// The chest records of the configuration model. The chests the game shows and opens come from
// the title's chests module; these records stand beside them and no flow reads them.
namespace Game::Config {

struct ChestPredefinedComponentData {
    // An item id.
    std::string Name;
    int Amount = 0;

    HALVORAN_FIELDS(ChestPredefinedComponentData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(Amount);
    }
};

struct ChestData {
    std::string Name;
    std::string IconName;
    float OpeningTime = 0.0F;
    std::string LocaleKey;
    std::vector<ArenaChestData> PerArenaData;
    std::vector<ChestPredefinedComponentData> PredefinedComponents;
    // The resource path of the chest's model template.
    std::string TemplatePath;

    HALVORAN_FIELDS(ChestData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(IconName);
        HALVORAN_FIELD(OpeningTime);
        HALVORAN_FIELD(LocaleKey);
        HALVORAN_FIELD(PerArenaData);
        HALVORAN_FIELD(PredefinedComponents);
        HALVORAN_FIELD(TemplatePath);
    }
};

struct ComingBackChestRewardData {
    std::string ChestName;
    float chestMultipler = 0.0F;
    float backAfterHours = 0.0F;

    HALVORAN_FIELDS(ComingBackChestRewardData) {
        HALVORAN_FIELD(ChestName);
        HALVORAN_FIELD(chestMultipler);
        HALVORAN_FIELD(backAfterHours);
    }
};

struct MysteryReward {
    std::string Reward;
    int minAmount = 0;
    int maxAmount = 0;
    float Chance = 0.0F;

    HALVORAN_FIELDS(MysteryReward) {
        HALVORAN_FIELD(Reward);
        HALVORAN_FIELD(minAmount);
        HALVORAN_FIELD(maxAmount);
        HALVORAN_FIELD(Chance);
    }
};

}  // namespace Game::Config
