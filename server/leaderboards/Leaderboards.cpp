/*
 * Answers a page of players ranked by one statistic, worldwide or within a country, together with
 * the caller's own row. Board checks the request and passes its values to LeaderboardData, which
 * asks the store for the page and the caller's place and turns each hit into JSON through
 * RankingRow. Order and country filter come from the store, and a global board is the same query
 * with an empty country. No state is kept here between calls.
 */
#include "server/leaderboards/Leaderboards.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/TitleTables.h"

namespace Server::Leaderboards {

namespace {

using nlohmann::json;

// Only a JSON integer counts: 5.0 and "5" give nullopt. The value is read as 64 bits first, so
// 3000000000 is refused rather than wrapped into a negative int.
std::optional<int> IntKey(const json& parameter, const char* key) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Two capital letters, as the client's country codes are; the code is bound, never spliced.
bool IsCountryCode(const json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

FunctionResult Board(const FunctionCall& call, bool local) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto start = IntKey(call.Parameter, "StartPos");
    const auto count = IntKey(call.Parameter, "MaxCount");
    const auto statistic = call.Parameter.find("StatName");
    // Each value is tested for presence before it is read, so the order of these conditions
    // matters. A MaxCount of 100 passes, 0 and 101 do not; StartPos has no upper bound here.
    if (!start || *start < 0 || !count || *count < 1 || *count > MaxPageRows || statistic == call.Parameter.end() ||
        !statistic->is_string())
        return ResponseData::InvalidParameters();
    const auto& statistics = call.Store.Tables()->profile.statistics;
    // The store keeps other statistics too, such as the league groups' under "league/"; a caller
    // can name only those the profile table lists.
    if (std::find(statistics.begin(), statistics.end(), statistic->get<std::string>()) == statistics.end())
        return ResponseData::InvalidParameters();
    std::string country;
    if (local) {
        const auto code = call.Parameter.find("Country");
        if (code == call.Parameter.end() || !IsCountryCode(*code)) return ResponseData::InvalidParameters();
        country = code->get<std::string>();
    }
    return ResponseData::Answer(
        LeaderboardData(call.Store, statistic->get<std::string>(), country, *start, *count, call.PlayerId),
        std::get<CommonParameters>(common).RespComp);
}

}  // namespace

json RankingRow(ITitleStore& store, const std::string& playerId, std::int64_t value, int position) {
    const PublicProfile profile = store.GetPublicProfile(playerId);
    // The client reads an avatar it was never told as the first one.
    return json{{"statValue", value},
                {"id", playerId},
                {"name", profile.DisplayName},
                {"avatarId", profile.AvatarUrl.empty() ? std::string("0") : profile.AvatarUrl},
                {"position", position}};
}

json LeaderboardData(ITitleStore& store, const std::string& statistic, const std::string& country, int start,
                     int count, const std::string& playerId) {
    // Starts as an array so that a page without rows is answered as [] and not as null.
    json ranking = json::array();
    int position = start;
    // Rows are numbered from start without a lookup: start 20 gives 20, 21, 22.
    for (const StatisticEntry& entry : store.StatisticPage(statistic, country, start, count))
        ranking.push_back(RankingRow(store, entry.PlayerId, entry.Value, position++));
    json own = nullptr;
    // Asked for separately, since the player's place may lie outside the page.
    if (const auto place = store.StatisticPosition(statistic, country, playerId))
        own = RankingRow(store, playerId, store.GetStatistic(playerId, statistic).value_or(0), *place);
    return json{{"ranking", std::move(ranking)}, {"userRanking", std::move(own)}};
}

// Takes the new total, not a difference: the stored value is replaced.
void SetTrophies(ITitleStore& store, const std::string& playerId, std::int64_t total) {
    store.SetStatistic(playerId, std::string(TrophiesStatistic), total);
}

FunctionResult GlobalLeaderboard(const FunctionCall& call) { return Board(call, false); }
FunctionResult LocalLeaderboard(const FunctionCall& call) { return Board(call, true); }

}  // namespace Server::Leaderboards

namespace Server {

void RegisterLeaderboardFunctions(FunctionHost& host) {
    using namespace Leaderboards;
    host.Register(std::string(GetGlobalLeaderboard), &GlobalLeaderboard);
    host.Register(std::string(GetLocalLeaderboard), &LocalLeaderboard);
}

}  // namespace Server
