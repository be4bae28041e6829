#include "server/rewards/FreeRewards.h"

#include <variant>
#include <vector>

#include "base/time/DateTime.h"
#include "server/battlepass/BattlePassRecords.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"

namespace Server::FreeRewards {

namespace {

using nlohmann::json;
using Economy::IntField;

Ticks CycleLength(const FreeRewardsTable& table) { return static_cast<Ticks>(table.freeRewardsResetTime) * TicksPerMinute; }

std::string CycleStartText(const FreeRewardsTable& table, std::int64_t cycle) {
    return BattlePass::TimeText(Halvoran::DateTime(table.originTicks + cycle * CycleLength(table), Halvoran::DateTimeKind::Utc));
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    if (record.empty()) record = NewUserRecord();
    return Roll(tables, store.Now(), std::move(record));
}

FunctionResult Answer(const std::vector<Economy::RewardData>& granted, const json& record, bool compress) {
    return ResponseData::Answer(json{{"rewards", granted}, {"freeRewardsUserData", record}}, compress);
}

}  // namespace

std::int64_t CycleAt(const FreeRewardsTable& table, Ticks now) {
    const Ticks elapsed = now - table.originTicks;
    const Ticks length = CycleLength(table);
    // Whole cycles toward the past, so that a time before the origin is in a cycle of its own too.
    return elapsed >= 0 ? elapsed / length : -((-elapsed + length - 1) / length);
}

json ApplicationRecord(const FreeRewardsTable& table) {
    if (!table.Defined()) return json::object();
    return json{{"freeRewardsResetTime", table.freeRewardsResetTime},
                {"videosForVideoChest", table.videosForVideoChest},
                {"videoChestId", table.videoChestId}};
}

json NewUserRecord() {
    return json{{"videosWatched", 0},
                {"currentFreeRewardsCycle", 0},
                {"lastFreeRewardsResetTime", BattlePass::TimeText(Halvoran::DateTime::MinValue)},
                {"claimedRewards", 0},
                {"freeRewards", json::array()}};
}

json Roll(const TitleTables& tables, Ticks now, json record) {
    const FreeRewardsTable& table = tables.freeRewards;
    if (!table.Defined() || !record.is_object()) return record;
    const std::int64_t cycle = CycleAt(table, now);
    const std::string start = CycleStartText(table, cycle);
    if (record.value("currentFreeRewardsCycle", json()) == json(cycle) &&
        record.value("lastFreeRewardsResetTime", json()) == json(start))
        return record;
    json rewards = json::array();
    for (const TableReward& reward : table.rewards) rewards.push_back(json(Economy::RewardOf(reward)));
    record["videosWatched"] = IntField(record, "videosWatched");
    record["currentFreeRewardsCycle"] = cycle;
    record["lastFreeRewardsResetTime"] = start;
    record["claimedRewards"] = 0;
    record["freeRewards"] = std::move(rewards);
    return record;
}

void AddVideoWatched(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    if (!tables.freeRewards.Defined()) return;
    json record = Load(store, playerId, tables);
    record["videosWatched"] = IntField(record, "videosWatched") + 1;
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
}

FunctionResult VideoWatchedForFreeReward(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"cycle", "rewardId"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const auto cycle = ReadInteger(call.Parameter, "cycle");
    const auto rewardId = ReadInteger(call.Parameter, "rewardId");
    if (!tables->freeRewards.Defined() || !cycle || !rewardId) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, *tables);
    const json& list = record["freeRewards"];
    // Only the running cycle's next reward: an old cycle's, a skipped or a repeated one is refused.
    if (record["currentFreeRewardsCycle"] != json(*cycle) || *rewardId != IntField(record, "claimedRewards") ||
        *rewardId < 0 || !list.is_array() || static_cast<std::size_t>(*rewardId) >= list.size())
        return ResponseData::InvalidParameters();
    if (!Economy::CountVideoCall(call.Store, call.PlayerId, *tables))
        return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
    const auto reward = list[static_cast<std::size_t>(*rewardId)].get<Economy::RewardData>();
    const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {reward}, RewardSource);
    record["claimedRewards"] = *rewardId + 1;
    record["videosWatched"] = IntField(record, "videosWatched") + 1;
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return Answer(granted, record, std::get<CommonParameters>(common).RespComp);
}

FunctionResult ClaimVideoChest(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const FreeRewardsTable& table = tables->freeRewards;
    if (!table.Defined()) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, *tables);
    if (IntField(record, "videosWatched") < table.videosForVideoChest) return ResponseData::InvalidParameters();
    const auto granted = Economy::GrantRewards(
        call.Store, call.PlayerId, {Economy::RewardData{std::string(Economy::RewardTypeChest), table.videoChestId, 1, {}, 0, 0}},
        VideoChestSource);
    record["videosWatched"] = 0;
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return Answer(granted, record, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::FreeRewards
