#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Application-data part "freeRewardsConfig".
struct FreeRewardsConfig {
    static constexpr const char* ApplicationDataKey = "freeRewardsConfig";

    // Minutes of a free-rewards cycle.
    std::int32_t freeRewardsResetTime = 0;
    std::int32_t videosForVideoChest = 0;
    std::string videoChestId;

    HALVORAN_FIELDS(FreeRewardsConfig) {
        HALVORAN_FIELD(freeRewardsResetTime);
        HALVORAN_FIELD(videosForVideoChest);
        HALVORAN_FIELD(videoChestId);
    }
};

// User-data part "freeRewardsUserData". The empty record (no videos, cycle 0, the smallest
// date-time, nothing claimed, no rewards) stands for one the server has not sent.
struct FreeRewardsUserData {
    static constexpr const char* UserDataKey = "freeRewardsUserData";

    // Videos counted toward the video chest.
    std::int32_t videosWatched = 0;
    // Sent with every claim.
    std::int32_t currentFreeRewardsCycle = 0;
    // The cycle's start, UTC.
    DateTime lastFreeRewardsResetTime;
    // Claimed in this cycle; also the index of the next one to claim.
    std::int32_t claimedRewards = 0;
    std::vector<RewardData> freeRewards;

    HALVORAN_FIELDS(FreeRewardsUserData) {
        HALVORAN_FIELD(videosWatched);
        HALVORAN_FIELD(currentFreeRewardsCycle);
        HALVORAN_FIELD(lastFreeRewardsResetTime);
        HALVORAN_FIELD(claimedRewards);
        HALVORAN_FIELD(freeRewards);
    }
};

// The answer of both free-reward calls: what was granted and the player's whole new record.
struct FreeRewardsResponse {
    std::vector<RewardData> rewards;
    std::optional<FreeRewardsUserData> freeRewardsUserData;

    HALVORAN_FIELDS(FreeRewardsResponse) {
        HALVORAN_FIELD(rewards);
        HALVORAN_FIELD(freeRewardsUserData);
    }
};

}  // namespace Halvoran::GameBackend
