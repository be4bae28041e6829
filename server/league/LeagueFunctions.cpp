/*
 * Serves the two league calls, the group's ranking and the report that a league's end was shown,
 * and ties the league records into the server state's reads. Both calls start from LoadRolled, so
 * a league that has run out is settled before anything is answered or paid. EndShown then pays
 * what is pending, clears the flag and rolls again. The user record source registered at the end
 * goes through the same Roll, so reading that record also advances it.
 */
#include "server/league/LeagueFunctions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/economy/Grants.h"
#include "server/leaderboards/Leaderboards.h"
#include "server/league/League.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::League {

namespace {

using nlohmann::json;

// Equal rewards of several leagues as one line each, in the order they were first earned.
std::vector<Economy::RewardData> Merged(const std::vector<Economy::RewardData>& rewards) {
    std::vector<Economy::RewardData> merged;
    for (const auto& reward : rewards) {
        // Type and name decide what is equal: gold 100, chest 1, gold 100 becomes gold 200, chest
        // 1. The other fields stay those of the first line.
        auto same = std::find_if(merged.begin(), merged.end(), [&](const Economy::RewardData& line) {
            return line.rewardType == reward.rewardType && line.name == reward.name;
        });
        if (same == merged.end())
            merged.push_back(reward);
        else
            same->count += reward.count;
    }
    return merged;
}

}  // namespace

FunctionResult Ranking(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    if (!HasLeagues(tables->league)) return ResponseData::InvalidParameters();
    const LeagueUserRecord record = LoadRolled(call.Store, call.PlayerId, *tables);
    // Starting at 0 with groupSize rows covers the whole group, so the request needs no paging
    // keys.
    return ResponseData::Answer(Leaderboards::LeaderboardData(call.Store, GroupStatistic(record.RankingId), "", 0,
                                                              tables->league.groupSize, call.PlayerId),
                                std::get<CommonParameters>(common).RespComp);
}

FunctionResult EndShown(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    if (!HasLeagues(tables->league)) return ResponseData::InvalidParameters();
    LeagueUserRecord record = LoadRolled(call.Store, call.PlayerId, *tables);
    if (!record.IsLeagueEndToShow) return ResponseData::Refusal(std::string(NoLeagueEndToShow));
    // The pending list is emptied before the grant, so a later report cannot pay the same rewards.
    // It may be empty here: the flag is also raised for a place that earns nothing.
    const auto granted =
        Economy::GrantRewards(call.Store, call.PlayerId, Merged(TakePendingRewards(call.Store, call.PlayerId)), RewardSource);
    // Cleared before the Roll below, which keeps CurrentPosition at the ended league's place for
    // as long as the flag is set.
    record.IsLeagueEndToShow = false;
    record.Reward.clear();
    Save(call.Store, call.PlayerId, Roll(call.Store, call.PlayerId, *tables, record));
    return ResponseData::Answer(json{{"Rewards", granted}}, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::League

namespace Server {

void RegisterLeagueFunctions(FunctionHost& host) {
    using namespace League;
    host.Register(std::string(GetLeagueRanking), &Ranking);
    host.Register(std::string(ReportLeagueEndShown), &EndShown);
    // Depends on leagueDays alone, so the league clock is answered even for a table without tiers.
    ServerState::SetApplicationRecordSourceAt(StatusRecordKey, [](const TitleTables& tables, Ticks now) {
        return tables.league.leagueDays > 0 ? StatusRecord(tables.league, now) : nlohmann::json::object();
    });
    ServerState::UserRecordSource source;
    // A new record is in no league yet; the Roll source below seats the player.
    source.NewRecord = [](const TitleTables&) { return nlohmann::json(LeagueUserRecord{}); };
    source.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                     const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        if (!HasLeagues(tables.league)) return std::nullopt;
        // A stored value that is not an object is replaced by a fresh record, which Roll then
        // joins to the running league.
        LeagueUserRecord record = stored.is_object() ? stored.get<LeagueUserRecord>() : LeagueUserRecord{};
        return nlohmann::json(Roll(store, playerId, tables, std::move(record)));
    };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(source));
}

}  // namespace Server
