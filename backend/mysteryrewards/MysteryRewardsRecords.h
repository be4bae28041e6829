#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The title's mystery-reward state of a player, as its debug reset answers it.
struct MysteryRewardsUserData {
    // A drawn reward not yet granted.
    RewardData pendingReward;
    // Mystery rewards drawn so far.
    int mysteryCounter = 0;
    // Starts of the current intervals, in date-time ticks.
    std::int64_t mysteryIntervalStartTicks = 0;
    int mysteryRewardsThisInterval = 0;
    std::int64_t extraGoldIntervalStartTicks = 0;
    int extraGoldThisInterval = 0;

    HALVORAN_FIELDS(MysteryRewardsUserData) {
        HALVORAN_FIELD(pendingReward);
        HALVORAN_FIELD(mysteryCounter);
        HALVORAN_FIELD(mysteryIntervalStartTicks);
        HALVORAN_FIELD(mysteryRewardsThisInterval);
        HALVORAN_FIELD(extraGoldIntervalStartTicks);
        HALVORAN_FIELD(extraGoldThisInterval);
    }
};

// One reward a mystery draw may give.
struct MysteryRewardData {
    // Given as the first mystery reward of all.
    bool forcedFirst = false;
    std::string rewardType;
    // What is granted: a currency code, a chest id...
    std::string reward;
    float chance = 0.0f;
    int minAmount = 0;
    int maxAmount = 0;

    HALVORAN_FIELDS(MysteryRewardData) {
        HALVORAN_FIELD(forcedFirst);
        HALVORAN_FIELD(rewardType);
        HALVORAN_FIELD(reward);
        HALVORAN_FIELD(chance);
        HALVORAN_FIELD(minAmount);
        HALVORAN_FIELD(maxAmount);
    }
};

// The tuning of the title's mystery draw; intervals in seconds.
struct MysteryRewardsConfig {
    float extraGoldRandomValue = 0.0f;
    std::vector<std::string> mysteryChests;
    int mysteryRewardsInterval = 0;
    int mysteryRewardsPerInterval = 0;
    std::vector<MysteryRewardData> rewardsData;
    std::vector<std::string> goldChests;
    int extraGoldInterval = 0;
    int extraGoldPerInterval = 0;

    HALVORAN_FIELDS(MysteryRewardsConfig) {
        HALVORAN_FIELD(extraGoldRandomValue);
        HALVORAN_FIELD(mysteryChests);
        HALVORAN_FIELD(mysteryRewardsInterval);
        HALVORAN_FIELD(mysteryRewardsPerInterval);
        HALVORAN_FIELD(rewardsData);
        HALVORAN_FIELD(goldChests);
        HALVORAN_FIELD(extraGoldInterval);
        HALVORAN_FIELD(extraGoldPerInterval);
    }
};

}  // namespace Halvoran::GameBackend
