#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's trophy road: the row of steps (application data) and the player's claims.
namespace TrophyRoad {

inline constexpr std::string_view TrophyRoadClaimReward = "TrophyRoadClaimReward";
inline constexpr const char* UserRecordKey = "trophyRoadUserData";
inline constexpr std::string_view RewardSource = "trophy_road";

// A step of the row ("level"), reached by the title's trophy count and not claimed: its reward,
// answered as the granted list.
FunctionResult ClaimReward(const FunctionCall& call);

// The application record "trophyRoadConfig".
nlohmann::json ApplicationRecord(const TrophyRoadTable& road);

}  // namespace TrophyRoad

void RegisterTrophyRoadFunctions(FunctionHost& host);

}  // namespace Server
