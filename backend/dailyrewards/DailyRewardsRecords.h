#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One reward of the calendar: paid on `Day` (from 0, within a cycle) to the players of `Variant`.
// A day may hold several per variant; all of them are that day's rewards.
struct DailyRewardsRewardData {
    RewardData Reward;
    std::int32_t Variant = 0;
    std::int32_t Day = 0;

    HALVORAN_FIELDS(DailyRewardsRewardData) {
        HALVORAN_FIELD(Reward);
        HALVORAN_FIELD(Variant);
        HALVORAN_FIELD(Day);
    }
};

// The calendar: reward days of DayDuration seconds from StartOffset (seconds since 1970-01-01 UTC),
// cut into cycles of Days days. Both lengths must be above 0 for there to be a calendar at all.
struct DailyRewardsConfig {
    std::int64_t StartOffset = 0;
    std::int64_t DayDuration = 0;
    std::int32_t Days = 0;
    std::vector<DailyRewardsRewardData> Rewards;
    std::vector<std::int32_t> Variants;

    bool HasCalendar() const { return DayDuration > 0 && Days > 0; }

    HALVORAN_FIELDS(DailyRewardsConfig) {
        HALVORAN_FIELD(StartOffset);
        HALVORAN_FIELD(DayDuration);
        HALVORAN_FIELD(Days);
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(Variants);
    }
};

// User-data part "dailyRewardsUserData": the variant the server gave the player and the day
// numbers he claimed on.
struct DailyRewardsUserData {
    static constexpr const char* UserDataKey = "dailyRewardsUserData";

    std::int32_t CurrentVariant = 0;
    std::vector<std::int64_t> CurrentClaimHistory;

    HALVORAN_FIELDS(DailyRewardsUserData) {
        HALVORAN_FIELD(CurrentVariant);
        HALVORAN_FIELD(CurrentClaimHistory);
    }
};

// One day of the current cycle as the module builds it.
struct DailyRewardsDayData {
    std::vector<RewardData> Rewards;
    bool Claimed = false;

    HALVORAN_FIELDS(DailyRewardsDayData) {
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(Claimed);
    }
};

// The answer of "DailyRewardsClaimReward".
struct DailyRewardsClaimRewardResponse {
    std::vector<RewardData> Rewards;
    std::optional<DailyRewardsUserData> UserData;

    HALVORAN_FIELDS(DailyRewardsClaimRewardResponse) {
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(UserData);
    }
};

// The answer of the two developer calls.
struct DailyRewardsUpdateUserDataResponse {
    std::optional<DailyRewardsUserData> UserData;

    HALVORAN_FIELDS(DailyRewardsUpdateUserDataResponse) { HALVORAN_FIELD(UserData); }
};

}  // namespace Halvoran::GameBackend
