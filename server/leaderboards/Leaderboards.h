#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"

namespace Server {

// The title's boards: players ranked by a statistic the title keeps (never a client's claim),
// worldwide or within the country the title keeps for each account. Positions are 0-based.
namespace Leaderboards {

inline constexpr std::string_view GetGlobalLeaderboard = "GetGlobalLeaderboard";
inline constexpr std::string_view GetLocalLeaderboard = "GetLocalLeaderboard";
inline constexpr std::string_view TrophiesStatistic = "Trophies";
// "MaxCount" of a page: 1 to this.
inline constexpr int MaxPageRows = 100;

// One row of a ranking (`RankingUserData`): what every player may see of another, nothing more.
nlohmann::json RankingRow(ITitleStore& store, const std::string& playerId, std::int64_t value, int position);
// `LeaderboardData`: the page of the ranking from start and the player's own row on it (null
// when he holds no place there). country empty: every player.
nlohmann::json LeaderboardData(ITitleStore& store, const std::string& statistic, const std::string& country,
                               int start, int count, const std::string& playerId);

// The board's value of the player's trophies; every change of his total goes through here.
void SetTrophies(ITitleStore& store, const std::string& playerId, std::int64_t total);

FunctionResult GlobalLeaderboard(const FunctionCall& call);
FunctionResult LocalLeaderboard(const FunctionCall& call);

}  // namespace Leaderboards

// Registers both boards, and the start step that puts a player who never played on them.
void RegisterLeaderboardFunctions(FunctionHost& host);

}  // namespace Server
