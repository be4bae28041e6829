#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One points threshold of a skillshot mode and what reaching it grants once per period.
struct SkillshotRewardData {
    std::int32_t pointsThreshold = 0;
    RewardData reward;

    HALVORAN_FIELDS(SkillshotRewardData) {
        HALVORAN_FIELD(pointsThreshold);
        HALVORAN_FIELD(reward);
    }
};

// One skillshot mode in one variant (free or premium): where it is played and with what.
struct SkillshotModeData {
    std::string modeName;
    bool premium = false;
    // The equipment of the run, the JSON text of an InventoryUserData; slots it leaves empty are
    // played with the player's own.
    std::string forcedItems;
    std::string arenaId;
    std::vector<SkillshotRewardData> rewards;
    // Carried; the client does not read it.
    std::int32_t minimumTrophies = 0;

    HALVORAN_FIELDS(SkillshotModeData) {
        HALVORAN_FIELD(modeName);
        HALVORAN_FIELD(premium);
        HALVORAN_FIELD(forcedItems);
        HALVORAN_FIELD(arenaId);
        HALVORAN_FIELD(rewards);
        HALVORAN_FIELD(minimumTrophies);
    }
};

// The skillshot event's definition.
struct SkillshotConfig {
    // Seconds of one reset period.
    std::int32_t resetTime = 0;
    std::string skillshotStartTimeUTC;
    std::int32_t skillshotRequiredMatches = 0;
    std::int32_t adCharges = 0;
    std::int32_t freeAdCharges = 0;
    std::int32_t freePremiumCharges = 0;
    std::string forcedFirstMode;
    std::int32_t premiumTabIndex = 0;
    std::int32_t focusedTabIndex = 0;
    std::string singleChargeIAP = "bowling_next_skillshot_1";
    std::string packChargesIAP = "bowling_next_skillshot_2";
    // The points of one pin in a free run and in a premium run, shown before the first throw.
    std::int32_t normalPinPoints = 0;
    std::int32_t premiumPinPoints = 0;
    std::vector<SkillshotModeData> modes;

    HALVORAN_FIELDS(SkillshotConfig) {
        HALVORAN_FIELD(resetTime);
        HALVORAN_FIELD(skillshotStartTimeUTC);
        HALVORAN_FIELD(skillshotRequiredMatches);
        HALVORAN_FIELD(adCharges);
        HALVORAN_FIELD(freeAdCharges);
        HALVORAN_FIELD(freePremiumCharges);
        HALVORAN_FIELD(forcedFirstMode);
        HALVORAN_FIELD(premiumTabIndex);
        HALVORAN_FIELD(focusedTabIndex);
        HALVORAN_FIELD(singleChargeIAP);
        HALVORAN_FIELD(packChargesIAP);
        HALVORAN_FIELD(normalPinPoints);
        HALVORAN_FIELD(premiumPinPoints);
        HALVORAN_FIELD(modes);
    }
};

// The answer to a started run.
struct SkillshotStartResponse {
    bool premium = false;
    std::string modeName;

    HALVORAN_FIELDS(SkillshotStartResponse) {
        HALVORAN_FIELD(premium);
        HALVORAN_FIELD(modeName);
    }
};

// The answer to a reported run: the reward it reached, none when it earned nothing new.
struct SkillshotReportScoreResponse {
    std::string modeName;
    // Into the mode's rewards; -1 without a reward.
    std::int32_t rewardIndex = -1;
    bool premium = false;
    std::shared_ptr<RewardData> reward;

    HALVORAN_FIELDS(SkillshotReportScoreResponse) {
        HALVORAN_FIELD(modeName);
        HALVORAN_FIELD(rewardIndex);
        HALVORAN_FIELD(premium);
        HALVORAN_FIELD(reward);
    }
};

// The answer to a claimed reward: the reward and everything its grant paid.
struct SkillshotRewardResponse {
    std::shared_ptr<RewardData> reward;
    std::vector<RewardData> rewards;

    HALVORAN_FIELDS(SkillshotRewardResponse) {
        HALVORAN_FIELD(reward);
        HALVORAN_FIELD(rewards);
    }
};

// The rewards of one mode and variant claimed in the running period.
struct SkillshotClaimedRewards {
    std::string modeName;
    bool premium = false;
    // Into the mode's rewards.
    std::vector<std::int32_t> rewardsIndexes;

    HALVORAN_FIELDS(SkillshotClaimedRewards) {
        HALVORAN_FIELD(modeName);
        HALVORAN_FIELD(premium);
        HALVORAN_FIELD(rewardsIndexes);
    }
};

// The player's event state, the "SS_UD" part of the user data.
struct SkillshotUserData {
    static constexpr const char* UserDataKey = "SS_UD";

    // The title's current advertisement step, for the developer options' log.
    std::string currentSkillshotAd;
    // The next reset as ticks of the server clock; 0 or less when none is announced.
    std::int64_t nextSkillshotTicks = 0;
    std::int32_t premiumChargesLeft = 0;
    std::int32_t adChargesLeft = 0;
    // Advertisements still to watch in the period, one ad charge each.
    std::int32_t adsLeftToWatch = 0;
    std::vector<SkillshotClaimedRewards> claimedRewards;
    // A reported reward not claimed yet; null when there is none.
    std::shared_ptr<SkillshotReportScoreResponse> pendingReward;

    // The claimed indexes of the first entry of that mode and variant; empty when there is none.
    std::vector<std::int32_t> GetClaimedRewards(const std::string& modeName, bool premium) const {
        for (const auto& claimed : claimedRewards)
            if (claimed.modeName == modeName && claimed.premium == premium) return claimed.rewardsIndexes;
        return {};
    }

    HALVORAN_FIELDS(SkillshotUserData) {
        HALVORAN_FIELD(currentSkillshotAd);
        HALVORAN_FIELD(nextSkillshotTicks);
        HALVORAN_FIELD(premiumChargesLeft);
        HALVORAN_FIELD(adChargesLeft);
        HALVORAN_FIELD(adsLeftToWatch);
        HALVORAN_FIELD(claimedRewards);
        HALVORAN_FIELD(pendingReward);
    }
};

}  // namespace Halvoran::GameBackend
