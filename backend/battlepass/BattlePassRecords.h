#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/records/ClaimedRewards.h"
#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// A named bonus of the premium pass ("currencyBonus": the factor on a venue's coin prize).
struct BattlePassBonusData {
    std::string bonusName;
    float bonusMultiplier = 1.0f;

    HALVORAN_FIELDS(BattlePassBonusData) {
        HALVORAN_FIELD(bonusName);
        HALVORAN_FIELD(bonusMultiplier);
    }
};

// The pass definition; the length of experienceNeeded is the number of levels.
struct BattlePassData {
    std::int32_t hardCurrencyCostForLevel = 0;
    bool isPremiumForHardCurrency = false;
    std::int32_t hardCurrencyCostForPremium = 0;
    std::vector<std::int32_t> experienceNeeded;
    std::vector<RewardData> freeRewards;
    std::vector<RewardData> premiumRewards;
    std::int32_t maxTokens = 0;
    float maxTokensMultiplierPremium = 1.0f;
    std::int32_t tokensRegenerationValue = 0;
    // Seconds of one regeneration period.
    float tokenRegenerationTime = 0.0f;
    std::vector<BattlePassBonusData> bonusMultipliers;

    HALVORAN_FIELDS(BattlePassData) {
        HALVORAN_FIELD(hardCurrencyCostForLevel);
        HALVORAN_FIELD(isPremiumForHardCurrency);
        HALVORAN_FIELD(hardCurrencyCostForPremium);
        HALVORAN_FIELD(experienceNeeded);
        HALVORAN_FIELD(freeRewards);
        HALVORAN_FIELD(premiumRewards);
        HALVORAN_FIELD(maxTokens);
        HALVORAN_FIELD(maxTokensMultiplierPremium);
        HALVORAN_FIELD(tokensRegenerationValue);
        HALVORAN_FIELD(tokenRegenerationTime);
        HALVORAN_FIELD(bonusMultipliers);
    }
};

// User-data part "battlePassUserData".
struct BattlePassUserData {
    static constexpr const char* UserDataKey = "battlePassUserData";

    // Gathered within the current level.
    std::int32_t experience = 0;
    // From 0.
    std::int32_t level = 0;
    bool isPremiumActive = false;
    // One flag per level from 0; past the end counts as not claimed.
    ClaimedRewards::List claimedFreeRewards;
    ClaimedRewards::List claimedPremiumRewards;
    std::int32_t tokens = 0;
    // When the tokens were last brought up to date (UTC).
    DateTime lastTokensCalculationTime;
    // Carried, not read.
    std::int32_t premiumActiveTimes = 0;

    HALVORAN_FIELDS(BattlePassUserData) {
        HALVORAN_FIELD(experience);
        HALVORAN_FIELD(level);
        HALVORAN_FIELD(isPremiumActive);
        HALVORAN_FIELD(claimedFreeRewards);
        HALVORAN_FIELD(claimedPremiumRewards);
        HALVORAN_FIELD(tokens);
        HALVORAN_FIELD(lastTokensCalculationTime);
        HALVORAN_FIELD(premiumActiveTimes);
    }
};

// Server-state part "seasonsData": the running season.
struct SeasonsData {
    static constexpr const char* TreeKey = "seasonsData";

    std::int32_t seasonId = 0;
    // Carried, not read.
    bool recalc = false;
    // The season's end as date-time text (UTC).
    std::string seasonEndTime;
    // Carried, not read.
    std::int32_t recalcTimeMinutes = 0;

    HALVORAN_FIELDS(SeasonsData) {
        HALVORAN_FIELD(seasonId);
        HALVORAN_FIELD(recalc);
        HALVORAN_FIELD(seasonEndTime);
        HALVORAN_FIELD(recalcTimeMinutes);
    }
};

// PlayFab's wallet change record, as the gem purchases of the pass answer it.
struct ModifyUserVirtualCurrencyResult {
    std::string PlayFabId;
    std::string VirtualCurrency;
    std::int32_t BalanceChange = 0;
    std::int32_t Balance = 0;

    HALVORAN_FIELDS(ModifyUserVirtualCurrencyResult) {
        HALVORAN_FIELD(PlayFabId);
        HALVORAN_FIELD(VirtualCurrency);
        HALVORAN_FIELD(BalanceChange);
        HALVORAN_FIELD(Balance);
    }
};

}  // namespace Halvoran::GameBackend
