#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server {

// The mystery rewards: an extra reward for a video, drawn by the title within the limits of its
// intervals, with a chance of extra gold within limits of its own.
namespace MysteryRewards {

inline constexpr std::string_view MysteryRewardsGetReward = "MysteryRewardsGetReward";
inline constexpr std::string_view MysteryRewardsCancelReward = "MysteryRewardsCancelReward";
inline constexpr std::string_view DebugMysteryRewardsReset = "DebugMysteryRewardsReset";
// The title-only record of the player, in the client's `MysteryRewardsUserData` terms; only the
// debug reset answers it.
inline constexpr const char* TitleRecordKey = "mysteryRewardsTitleData";
inline constexpr std::string_view RewardSource = "mystery_rewards";

nlohmann::json NewRecord();
// The index in rewardsData of the reward a draw gives: the forced one when first (and the table
// has one), otherwise one by its chance. The title's generator draws it; the table must be Defined.
std::size_t DrawRewardIndex(const MysteryRewardsTable& table, bool first);
// The record with both intervals rolled over to the title's clock (their counts start again).
nlohmann::json Roll(const MysteryRewardsTable& table, Ticks now, nlohmann::json record);

// One mystery reward for a video while the interval's limit allows: the first of all is the
// forced one, later ones are drawn by chance, and extra gold may come with it. Answers the
// granted list (a chest as its contents, each with the chest id as its source).
FunctionResult GetReward(const FunctionCall& call);
// A pending reward is given up; answers the record's pending reward (empty).
FunctionResult CancelReward(const FunctionCall& call);
// Debug: the player's mystery rewards as new; answers the record.
FunctionResult DebugReset(const FunctionCall& call);

}  // namespace MysteryRewards

}  // namespace Server
