#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One level of the recharge offer's ladder.
struct UpsellingRewards {
    // The level's display name key.
    std::string offerName;
    // Gems the player must buy since the last level before this one can be claimed; level 0 is
    // free once the offer is active.
    std::int32_t gemsToRecharge = 0;
    // The value the panel shows for the level.
    std::int32_t offerValue = 0;
    std::vector<RewardData> rewards;

    HALVORAN_FIELDS(UpsellingRewards) {
        HALVORAN_FIELD(offerName);
        HALVORAN_FIELD(gemsToRecharge);
        HALVORAN_FIELD(offerValue);
        HALVORAN_FIELD(rewards);
    }
};

// The ladder, level 0 first.
struct UpsellingConfig {
    std::vector<UpsellingRewards> rewards;

    HALVORAN_FIELDS(UpsellingConfig) { HALVORAN_FIELD(rewards); }
};

// User-data part "upsellingUserData".
struct UpsellingUserData {
    static constexpr const char* UserDataKey = "upsellingUserData";

    // Gems bought toward the current level.
    std::int32_t CurrentGems = 0;
    // The next level to claim; the number of levels once all are claimed.
    std::int32_t RechargeLevel = 0;
    // The offer was bought.
    bool UpsellingOfferActive = false;

    bool operator==(const UpsellingUserData&) const = default;

    HALVORAN_FIELDS(UpsellingUserData) {
        HALVORAN_FIELD(CurrentGems);
        HALVORAN_FIELD(RechargeLevel);
        HALVORAN_FIELD(UpsellingOfferActive);
    }
};

// The answer of the activation and of a claim.
struct UpsellingClaimRewardResponse {
    std::vector<RewardData> Rewards;
    std::optional<UpsellingUserData> UserData;

    HALVORAN_FIELDS(UpsellingClaimRewardResponse) {
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(UserData);
    }
};

// The answer of the gems added and of the reset.
struct UpsellingUpdateUserDataResponse {
    std::optional<UpsellingUserData> UserData;

    HALVORAN_FIELDS(UpsellingUpdateUserDataResponse) { HALVORAN_FIELD(UserData); }
};

}  // namespace Halvoran::GameBackend
