#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's matchmaking: venues, bot matches, tickets and match reports. Trophies, prizes and
// tokens come from the title's venue table and the recorded match, never from the request.
namespace Matchmaking {

inline constexpr std::string_view RequestMatchmakingTicket = "RequestMatchmakingTicket";
inline constexpr std::string_view CheckMatchmakingStatus = "CheckMatchmakingStatus";
inline constexpr std::string_view RequestMatchmakingWithBot = "RequestMatchmakingWithBot";
inline constexpr std::string_view MatchmakingReportMatchResult = "MatchmakingReportMatchResult";
inline constexpr std::string_view MatchmakingCancelMatch = "MatchmakingCancelMatch";
inline constexpr std::string_view DebugChangeTrophies = "DebugChangeTrophies";

// The application data's "matchmakingData": the venues as the client reads them.
nlohmann::json ApplicationRecord(const MatchmakingTable& settings);
// A new player's "matchmakingUserData".
nlohmann::json NewPlayerRecord(const MatchmakingTable& settings);

// "RequestMatchmakingWithBot": a bot match at a reachable venue, recorded as the match in progress.
FunctionResult RequestWithBot(const FunctionCall& call);
// "MatchmakingReportMatchResult": ends the recorded match with the reported place; answers the
// whole user data.
FunctionResult ReportMatchResult(const FunctionCall& call);
// "MatchmakingCancelMatch": ends the recorded match as a loss.
FunctionResult CancelMatch(const FunctionCall& call);
// "DebugChangeTrophies" (debug): moves the trophies by a bounded amount; answers the whole user data.
FunctionResult ChangeTrophies(const FunctionCall& call);

}  // namespace Matchmaking

// Registers the matchmaking functions.
void RegisterMatchmakingFunctions(FunctionHost& host);

}  // namespace Server
