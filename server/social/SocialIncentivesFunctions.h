#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/FunctionHost.h"

namespace Server {

// The one-time social rewards: liking the game's page and logging in with Facebook.
namespace SocialIncentives {

inline constexpr std::string_view ClaimSocialIncentive = "ClaimSocialIncentive";
inline constexpr std::string_view RewardSource = "social_incentive";
inline constexpr std::string_view AlreadyClaimed = "Incentive already claimed";

// The title's own record of the ids a player was paid ({"claimed": [ids]}), never in an answer.
inline constexpr const char* TitleRecordKey = "socialIncentivesTitleData";

// "incentiveId": an id of the title's table that is payable, else "Invalid parameters"; paid once
// per player and id, a repeat answers "Incentive already claimed" and grants nothing. Neither
// action can be proven, so once per id is the only limit; amount and currency come from the
// table. Answers the granted list.
FunctionResult Claim(const FunctionCall& call);

// The ids the player was paid, in the order of the claims, as this process's title store keeps
// them (the embedded title); empty when none, or when the store cannot be read (logged).
std::vector<std::string> ClaimedIncentives(const std::string& playerId);

}  // namespace SocialIncentives

void RegisterSocialIncentivesFunctions(FunctionHost& host);

}  // namespace Server
