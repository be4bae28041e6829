#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's daily calendar: the day number by the client's arithmetic on the title's clock,
// one claim a day, the player's variant set at each cycle's start.
namespace DailyRewards {

inline constexpr std::string_view DailyRewardsClaimReward = "DailyRewardsClaimReward";
inline constexpr std::string_view DailyRewardsResetUserData = "DailyRewardsResetUserData";
inline constexpr std::string_view DailyRewardsForceLastLoginDaysAgo = "DailyRewardsForceLastLoginDaysAgo";
// The record the client reads ({"CurrentVariant", "CurrentClaimHistory"}) and the title's own
// beside it: the cycle whose start set the variant ({"variantCycle"}), never in an answer.
inline constexpr const char* UserRecordKey = "dailyRewardsUserData";
inline constexpr const char* TitleRecordKey = "dailyRewardsTitleData";
inline constexpr std::string_view RewardSource = "dailyrewards";

// A moment on the calendar: its day number, its cycle and the day's index within the cycle.
struct CalendarDay {
    std::int64_t day = 0;
    std::int64_t cycle = 0;
    int index = 0;
};

// The day at the title's time as the client computes it: whole seconds since 1970 less the
// start, divided by the day's length. Nothing before the calendar's start or without a calendar.
std::optional<CalendarDay> DayAt(const DailyRewardsTable& table, Ticks now);

// The variant a cycle starts with: 1 for a player who claimed before the cycle but nothing in the
// one before it, else 0 (a variant the calendar lacks becomes its first).
int VariantAtCycleStart(const DailyRewardsTable& table, const nlohmann::json& claimHistory, std::int64_t cycle);

nlohmann::json NewUserRecord();
// The record with the variant set when a cycle began since it was last set.
nlohmann::json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, nlohmann::json record);

// Today's rewards of the player's variant, granted once a day; answers {Rewards, UserData}.
FunctionResult ClaimReward(const FunctionCall& call);
// Debug: the player's calendar as new; answers {UserData}.
FunctionResult ResetUserData(const FunctionCall& call);
// Debug: the claim history moved so that its latest claim lies "daysAgo" days back (one claim
// then when there was none), the variant set anew as at this cycle's start; answers {UserData}.
FunctionResult ForceLastLoginDaysAgo(const FunctionCall& call);

}  // namespace DailyRewards

}  // namespace Server
