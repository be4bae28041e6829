#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's free rewards: each cycle's list, claimed in order, each for a video; and the video
// chest, opened once enough videos were watched, whatever for.
namespace FreeRewards {

inline constexpr std::string_view FreeRewardsVideoWatchedForFreeReward = "FreeRewardsVideoWatchedForFreeReward";
inline constexpr std::string_view FreeRewardsClaimVideoChest = "FreeRewardsClaimVideoChest";
inline constexpr const char* ApplicationRecordKey = "freeRewardsConfig";
inline constexpr const char* UserRecordKey = "freeRewardsUserData";
inline constexpr std::string_view RewardSource = "free_rewards";
inline constexpr std::string_view VideoChestSource = "video_chest";

// The cycle at the title's time (cycles of freeRewardsResetTime minutes from the origin).
std::int64_t CycleAt(const FreeRewardsTable& table, Ticks now);

// The application record "freeRewardsConfig"; {} without free rewards.
nlohmann::json ApplicationRecord(const FreeRewardsTable& table);
nlohmann::json NewUserRecord();
// The record in the running cycle: a new cycle deals the list again and clears the claims (the
// videos counted toward the chest stay).
nlohmann::json Roll(const TitleTables& tables, Ticks now, nlohmann::json record);

// One more video counted toward the video chest, as the client's callers of its local count
// count them (an ad chest, a shop video, a video deal, a paid refresh of the deals, a pass token
// refresh). Call it within the handler's transaction, after its own checks; the free reward
// counts its own.
void AddVideoWatched(ITitleStore& store, const std::string& playerId, const TitleTables& tables);

// "cycle" is the running one and "rewardId" the next in order: that reward, for a video; answers
// {rewards, freeRewardsUserData}.
FunctionResult VideoWatchedForFreeReward(const FunctionCall& call);
// Enough videos watched: the video chest's contents, and the count starts again; answers
// {rewards, freeRewardsUserData}.
FunctionResult ClaimVideoChest(const FunctionCall& call);

}  // namespace FreeRewards

}  // namespace Server
