#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

namespace League {

inline constexpr std::string_view GetLeagueRanking = "GetLeagueRanking";
inline constexpr std::string_view ReportLeagueEndShown = "ReportLeagueEndShown";
// The refusal of an end report with no end to show: the reward was paid already.
inline constexpr std::string_view NoLeagueEndToShow = "No league end to show";

// `LeaderboardData` of the caller's group, every member by score.
FunctionResult Ranking(const FunctionCall& call);
// Pays every unshown end reward together, once, and clears the flag.
FunctionResult EndShown(const FunctionCall& call);

}  // namespace League

// Registers both functions, the league's user record (rolled on every read) and its status.
void RegisterLeagueFunctions(FunctionHost& host);

}  // namespace Server
