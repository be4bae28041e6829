#pragma once

#include <cstdint>
#include <vector>

#include "backend/records/ClaimedRewards.h"
#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Application-data part "trophyRoadConfig": step i is reached at trophiesNeeded[i] and pays rewards[i].
struct TrophyRoadConfig {
    static constexpr const char* ApplicationDataKey = "trophyRoadConfig";

    std::vector<std::int32_t> trophiesNeeded;
    std::vector<RewardData> rewards;

    HALVORAN_FIELDS(TrophyRoadConfig) {
        HALVORAN_FIELD(trophiesNeeded);
        HALVORAN_FIELD(rewards);
    }
};

// User-data part "trophyRoadUserData": one flag per step from step 0; past the end counts as not claimed.
struct TrophyRoadUserData {
    static constexpr const char* UserDataKey = "trophyRoadUserData";

    ClaimedRewards::List claimedRewards;

    HALVORAN_FIELDS(TrophyRoadUserData) { HALVORAN_FIELD(claimedRewards); }
};

}  // namespace Halvoran::GameBackend
