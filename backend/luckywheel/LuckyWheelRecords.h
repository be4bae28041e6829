#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One slot of the wheel.
struct LuckyWheelRewardData {
    // The slot's weight in the title's draw.
    float Probability = 0.0f;
    RewardData Reward;
    // A big win that the wheel screen celebrates.
    bool IsSpecial = false;

    HALVORAN_FIELDS(LuckyWheelRewardData) {
        HALVORAN_FIELD(Probability);
        HALVORAN_FIELD(Reward);
        HALVORAN_FIELD(IsSpecial);
    }
};

struct LuckyWheelConfig {
    // Seconds of a free-spin interval.
    std::int32_t Interval = 0;
    std::int32_t FreeClaimsPerInterval = 0;
    // Tokens a paid spin costs on the title; the client only needs one to offer the spin.
    std::int32_t TokenCost = 0;
    // In wheel order; a slot index refers to this list.
    std::vector<LuckyWheelRewardData> Rewards;

    HALVORAN_FIELDS(LuckyWheelConfig) {
        HALVORAN_FIELD(Interval);
        HALVORAN_FIELD(FreeClaimsPerInterval);
        HALVORAN_FIELD(TokenCost);
        HALVORAN_FIELD(Rewards);
    }
};

// User-data part "luckyWheelUserData".
struct LuckyWheelUserData {
    static constexpr const char* UserDataKey = "luckyWheelUserData";

    // Free spins used in the current interval.
    std::int32_t ConsumedFreeClaims = 0;
    // The interval's start as the title wrote it.
    std::string IntervalStartTime;
    std::int32_t Tokens = 0;
    // IntervalStartTime read by the client (UTC).
    DateTime IntervalStartDateTime;

    HALVORAN_FIELDS(LuckyWheelUserData) {
        HALVORAN_FIELD(ConsumedFreeClaims);
        HALVORAN_FIELD(IntervalStartTime);
        HALVORAN_FIELD(Tokens);
        HALVORAN_FIELD(IntervalStartDateTime);
    }
};

// The answer of a spin.
struct LuckyWheelClaimRewardResponse {
    std::vector<RewardData> Rewards;
    // The slot drawn.
    std::int32_t RewardIndex = 0;
    std::optional<LuckyWheelUserData> UserData;

    HALVORAN_FIELDS(LuckyWheelClaimRewardResponse) {
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(RewardIndex);
        HALVORAN_FIELD(UserData);
    }
};

// The answer of the developer options.
struct LuckyWheelUpdateUserDataResponse {
    std::optional<LuckyWheelUserData> UserData;

    HALVORAN_FIELDS(LuckyWheelUpdateUserDataResponse) { HALVORAN_FIELD(UserData); }
};

}  // namespace Halvoran::GameBackend
