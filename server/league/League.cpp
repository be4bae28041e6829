/*
 * Moves a player from league to league by the store's clock, when his record is read and not on a
 * timer. Roll is the centre: End settles the league he was in, Join seats him in the running one,
 * and his score and place are then taken from the group's statistic. The user record holds only a
 * copy of that score, and end rewards wait in a second record until TakePendingRewards empties it.
 * Roll itself never stores the user record, so its result has to be saved.
 */
#include "server/league/League.h"

#include <algorithm>
#include <utility>

#include "base/time/DateTime.h"
#include "server/economy/PlayerRecords.h"

namespace Server::League {

namespace {

using nlohmann::json;

constexpr Ticks TicksPerDay = 24 * 60 * TicksPerMinute;

// A missing key, a null and a value of the wrong type all give the fallback, so one bad field does
// not cost the rest of the record.
template <typename T>
T FieldOr(const json& record, const char* key, T fallback) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return fallback;
    try {
        return found->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

Ticks LeagueLength(const LeagueTable& table) { return static_cast<Ticks>(table.leagueDays) * TicksPerDay; }

// Rewards still to pay, in the order the leagues ended.
std::vector<Economy::RewardData> PendingRewards(ITitleStore& store, const std::string& playerId) {
    const json record = Economy::LoadRecord(store, playerId, TitleRecordKey);
    return FieldOr<std::vector<Economy::RewardData>>(record, "pendingRewards", {});
}

void SavePendingRewards(ITitleStore& store, const std::string& playerId, const std::vector<Economy::RewardData>& rewards) {
    Economy::SaveRecord(store, playerId, TitleRecordKey, json{{"pendingRewards", rewards}});
}

void End(ITitleStore& store, const std::string& playerId, const LeagueTable& table, LeagueUserRecord& record) {
    const std::string group = GroupStatistic(record.RankingId);
    const std::int64_t score = store.GetStatistic(playerId, group).value_or(0);
    // The group no longer changes once its league ended: the place is final.
    const int position = store.StatisticPosition(group, "", playerId).value_or(table.groupSize - 1);
    record.LastTierId = record.CurrentTierId;
    record.CurrentTierId =
        std::clamp(record.CurrentTierId + TierChange(table, position, score), table.LowestTier(), table.HighestTier());
    record.CurrentPosition = position;
    record.CurrentScore = score;
    record.IsLeagueEndToShow = true;
    record.Reward.clear();
    if (const LeagueRewardBand* band = table.RewardAt(position)) {
        Economy::RewardData reward;
        reward.rewardType = band->reward.rewardType;
        reward.name = band->reward.name;
        reward.count = band->reward.count;
        reward.source = std::string(RewardSource);
        // The user record shows only this league's reward; the pending list gathers those of every
        // league ended since the last payment.
        record.Reward = json(reward).dump();
        auto pending = PendingRewards(store, playerId);
        pending.push_back(std::move(reward));
        SavePendingRewards(store, playerId, pending);
    }
}

void Join(ITitleStore& store, const std::string& playerId, const LeagueTable& table, int league,
          LeagueUserRecord& record) {
    // Each league and tier has its own counter, and groupSize seats in a row share a group. With a
    // groupSize of 50 in league 4, tier 2, seat 49 gives "L4-T2-G0" and seat 50 gives "L4-T2-G1".
    const std::string tierLeague = "L" + std::to_string(league) + "-T" + std::to_string(record.CurrentTierId);
    const std::int64_t seat = store.TakeCounter("league/" + tierLeague);
    record.RankingId = tierLeague + "-G" + std::to_string(seat / table.groupSize);
    record.CurrentLeagueId = league;
    record.CurrentScore = 0;
    // Written at once, so the group's statistic has an entry for the player before he wins
    // anything.
    store.SetStatistic(playerId, GroupStatistic(record.RankingId), 0);
}

}  // namespace

// Join divides by groupSize, so this has to hold before a player is seated.
bool HasLeagues(const LeagueTable& table) { return !table.tiers.empty() && table.leagueDays > 0 && table.groupSize > 0; }

std::vector<Economy::RewardData> TakePendingRewards(ITitleStore& store, const std::string& playerId) {
    auto pending = PendingRewards(store, playerId);
    // The list is emptied before the caller pays it, so a repeated call returns nothing.
    if (!pending.empty()) SavePendingRewards(store, playerId, {});
    return pending;
}

void to_json(json& out, const LeagueUserRecord& value) {
    out = json{{"CurrentLeagueId", value.CurrentLeagueId}, {"IsLeagueEndToShow", value.IsLeagueEndToShow},
               {"CurrentScore", value.CurrentScore},       {"CurrentPosition", value.CurrentPosition},
               {"CurrentTierId", value.CurrentTierId},     {"LastTierId", value.LastTierId},
               {"RankingId", value.RankingId},             {"Reward", value.Reward}};
}

void from_json(const json& in, LeagueUserRecord& value) {
    // The struct's own defaults: an empty record reads as league -1 with no RankingId, which Roll
    // takes as not joined.
    const LeagueUserRecord fallback;
    value.CurrentLeagueId = FieldOr(in, "CurrentLeagueId", fallback.CurrentLeagueId);
    value.IsLeagueEndToShow = FieldOr(in, "IsLeagueEndToShow", fallback.IsLeagueEndToShow);
    value.CurrentScore = FieldOr(in, "CurrentScore", fallback.CurrentScore);
    value.CurrentPosition = FieldOr(in, "CurrentPosition", fallback.CurrentPosition);
    value.CurrentTierId = FieldOr(in, "CurrentTierId", fallback.CurrentTierId);
    value.LastTierId = FieldOr(in, "LastTierId", fallback.LastTierId);
    value.RankingId = FieldOr(in, "RankingId", fallback.RankingId);
    value.Reward = FieldOr(in, "Reward", fallback.Reward);
}

// Full lengths since the origin, rounded down: with 7-day leagues, day 15 is in league 2, whose
// LeagueEnd is day 21. The end tick itself already belongs to league 3.
int LeagueAt(const LeagueTable& table, Ticks now) {
    if (table.leagueDays < 1 || now < table.originTicks) return 0;
    return static_cast<int>((now - table.originTicks) / LeagueLength(table));
}

Ticks LeagueEnd(const LeagueTable& table, int league) {
    return table.originTicks + (static_cast<Ticks>(league) + 1) * LeagueLength(table);
}

json StatusRecord(const LeagueTable& table, Ticks now) {
    const int league = LeagueAt(table, now);
    return json{{"LeagueId", league},
                {"LeagueEndTime", Halvoran::DateTime(LeagueEnd(table, league), Halvoran::DateTimeKind::Utc).ToString("s")},
                {"HoursInterval", table.hoursInterval}};
}

std::string GroupStatistic(const std::string& rankingId) { return "league/" + rankingId; }

// The first band holding the place decides, both ends included. With a band of places 0 to 2, 100
// points and a step of 1, place 2 gives 1 with 100 points and -1 with 99. A place in no band gives
// 0.
int TierChange(const LeagueTable& table, int position, std::int64_t score) {
    for (const LeaguePromotionRange& range : table.promotionRanges) {
        if (position < range.fromPos || position > range.toPos) continue;
        // A place that would move up needs the band's points; short of them it moves down.
        return score >= range.minPoints ? range.tierChange : -1;
    }
    return 0;
}

// Only the league the player had joined is settled: with a record at league 3 and the clock in 7,
// league 3 ends, 7 is joined and 4 to 6 leave no trace. End comes first, because it reads the old
// RankingId and Join needs the new tier. If the result were not saved, the next read would settle
// league 3 again and queue its reward twice.
LeagueUserRecord Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                      LeagueUserRecord record) {
    const LeagueTable& table = tables.league;
    if (!HasLeagues(table)) return record;
    const int running = LeagueAt(table, store.Now());
    const bool joined = record.CurrentLeagueId >= 0 && !record.RankingId.empty();
    // A league ahead of the clock is from before the clock was set back: it stays the player's.
    if (joined && record.CurrentLeagueId < running) End(store, playerId, table, record);
    if (!joined || record.CurrentLeagueId < running) Join(store, playerId, table, running, record);
    const std::string group = GroupStatistic(record.RankingId);
    record.CurrentScore = store.GetStatistic(playerId, group).value_or(0);
    // While an end is to show, the place is the ended league's.
    if (!record.IsLeagueEndToShow)
        record.CurrentPosition = store.StatisticPosition(group, "", playerId).value_or(record.CurrentPosition);
    return record;
}

LeagueUserRecord LoadRolled(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    const auto stored = Economy::LoadRecord(store, playerId, UserRecordKey);
    LeagueUserRecord record = Roll(store, playerId, tables, stored.get<LeagueUserRecord>());
    // Skips the write when rolling changed nothing and the stored record had all its fields.
    if (json(record) != stored) Save(store, playerId, record);
    return record;
}

void Save(ITitleStore& store, const std::string& playerId, const LeagueUserRecord& record) {
    Economy::SaveRecord(store, playerId, UserRecordKey, json(record));
}

void AddScore(ITitleStore& store, const std::string& playerId, const TitleTables& tables, std::int64_t trophies) {
    if (trophies <= 0 || !HasLeagues(tables.league)) return;
    // Rolled before scoring, so the trophies do not go to a league that has ended. The second Roll
    // below picks up the new score and place.
    LeagueUserRecord record = LoadRolled(store, playerId, tables);
    const std::string group = GroupStatistic(record.RankingId);
    store.SetStatistic(playerId, group, store.GetStatistic(playerId, group).value_or(0) + trophies);
    Save(store, playerId, Roll(store, playerId, tables, record));
}

int CurrentTier(ITitleStore& store, const std::string& playerId) {
    // Read without a roll, so a league that ended since the last one has not moved this tier yet.
    return Economy::LoadRecord(store, playerId, UserRecordKey).get<LeagueUserRecord>().CurrentTierId;
}

}  // namespace Server::League
