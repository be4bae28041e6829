#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"
#include "server/economy/Grants.h"
#include "server/title/TitleTables.h"

// The title's leagues: league n runs the table's leagueDays from its origin + n leagues, and
// rolls over on read, by the title's clock. A player joins a group of his tier in the running
// league at his first read in it (groups fill in join order up to the table's size); his score
// is the trophies he won in it. At its end, on his next read, he gets his place in the group,
// the band's reward (kept until the end is shown, when every unshown reward is paid), and his
// tier moves by the promotion bands.
namespace Server::League {

inline constexpr const char* UserRecordKey = "leagueUserData";
// What the title keeps beside it (the rewards still to pay); never in a user-data answer.
inline constexpr const char* TitleRecordKey = "leagueTitleData";
inline constexpr std::string_view StatusRecordKey = "leagueStatusData";
// The source of the end rewards.
inline constexpr std::string_view RewardSource = "league";

// The player's "leagueUserData" as the client's league module reads it.
struct LeagueUserRecord {
    int CurrentLeagueId = -1;
    bool IsLeagueEndToShow = false;
    std::int64_t CurrentScore = 0;
    int CurrentPosition = 99;
    int CurrentTierId = 0;
    int LastTierId = 0;
    std::string RankingId;
    // The JSON text of the last ended league's reward; empty when it had none.
    std::string Reward;
};

void to_json(nlohmann::json& out, const LeagueUserRecord& value);
void from_json(const nlohmann::json& in, LeagueUserRecord& value);

// Whether the title runs leagues (its content has the tiers and the clock).
bool HasLeagues(const LeagueTable& table);
// The end rewards still to pay, in the order their leagues ended; the title keeps none after.
std::vector<Economy::RewardData> TakePendingRewards(ITitleStore& store, const std::string& playerId);

// The running league at the clock; 0 before the origin and for a table without a clock.
int LeagueAt(const LeagueTable& table, Ticks now);
Ticks LeagueEnd(const LeagueTable& table, int league);
// "leagueStatusData" at the clock.
nlohmann::json StatusRecord(const LeagueTable& table, Ticks now);
// The ranking a group's scores are kept under.
std::string GroupStatistic(const std::string& rankingId);
// The tier step of a final place with that score.
int TierChange(const LeagueTable& table, int position, std::int64_t score);

// The record rolled over to the clock: an ended league settled, the running one joined, the
// place in the group brought up to date.
LeagueUserRecord Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                      LeagueUserRecord record);
// The stored record rolled and saved: what every league function starts from.
LeagueUserRecord LoadRolled(ITitleStore& store, const std::string& playerId, const TitleTables& tables);
void Save(ITitleStore& store, const std::string& playerId, const LeagueUserRecord& record);

// A report's trophies won count as score in the running league.
void AddScore(ITitleStore& store, const std::string& playerId, const TitleTables& tables, std::int64_t trophies);
// The player's tier as stored (0 for a player who has none yet).
int CurrentTier(ITitleStore& store, const std::string& playerId);

}  // namespace Server::League
