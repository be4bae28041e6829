#include "server/rewards/DailyRewards.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "base/time/DateTime.h"
#include "server/battlepass/BattlePassRecords.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"

namespace Server::DailyRewards {

namespace {

using nlohmann::json;

std::vector<std::int64_t> History(const json& record) {
    std::vector<std::int64_t> days;
    const auto found = record.find("CurrentClaimHistory");
    if (found == record.end() || !found->is_array()) return days;
    for (const json& day : *found)
        if (day.is_number_integer()) days.push_back(day.get<std::int64_t>());
    return days;
}

std::optional<std::int64_t> VariantCycle(const json& own) {
    const auto found = own.find("variantCycle");
    if (found == own.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

json Load(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    if (record.empty()) record = NewUserRecord();
    return Roll(store, playerId, tables, std::move(record));
}

// The variant of this cycle decided again, as at its start (after a change to the history).
json RollAnew(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    store.RemoveRecord(playerId, TitleRecordKey);
    return Roll(store, playerId, tables, std::move(record));
}

FunctionResult UserDataAnswer(const json& record, bool compress) {
    return ResponseData::Answer(json{{"UserData", record}}, compress);
}

}  // namespace

std::optional<CalendarDay> DayAt(const DailyRewardsTable& table, Ticks now) {
    if (!table.Defined()) return std::nullopt;
    const Halvoran::DateTime at(now, Halvoran::DateTimeKind::Utc);
    const std::int64_t seconds = at.ToUnixTimeSeconds();
    // Days before the start lie outside the calendar; the content starts it in the past.
    if (seconds < table.startOffset) return std::nullopt;
    CalendarDay day;
    day.day = (seconds - table.startOffset) / table.dayDuration;
    day.cycle = day.day / table.days;
    day.index = static_cast<int>(day.day - day.cycle * table.days);
    return day;
}

int VariantAtCycleStart(const DailyRewardsTable& table, const json& claimHistory, std::int64_t cycle) {
    const std::int64_t start = cycle * table.days;
    bool claimedBefore = false;
    bool claimedInPrevious = false;
    for (const std::int64_t day : History(json{{"CurrentClaimHistory", claimHistory}})) {
        claimedBefore = claimedBefore || day < start;
        claimedInPrevious = claimedInPrevious || (day < start && day >= start - table.days);
    }
    const int variant = claimedBefore && !claimedInPrevious ? 1 : 0;
    const bool listed = std::find(table.variants.begin(), table.variants.end(), variant) != table.variants.end();
    return listed || table.variants.empty() ? variant : table.variants.front();
}

json NewUserRecord() { return json{{"CurrentVariant", 0}, {"CurrentClaimHistory", json::array()}}; }

json Roll(ITitleStore& store, const std::string& playerId, const TitleTables& tables, json record) {
    const auto today = DayAt(tables.dailyRewards, store.Now());
    if (!today || !record.is_object()) return record;
    json own = Economy::LoadRecord(store, playerId, TitleRecordKey);
    if (VariantCycle(own) == today->cycle) return record;
    record["CurrentVariant"] = VariantAtCycleStart(tables.dailyRewards, record.value("CurrentClaimHistory", json::array()),
                                                   today->cycle);
    own["variantCycle"] = today->cycle;
    BattlePass::KeepRolled(store, playerId, TitleRecordKey, own);
    return record;
}

FunctionResult ClaimReward(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const DailyRewardsTable& calendar = tables->dailyRewards;
    const auto today = DayAt(calendar, call.Store.Now());
    if (!today) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, *tables);
    std::vector<std::int64_t> history = History(record);
    if (std::find(history.begin(), history.end(), today->day) != history.end()) return ResponseData::InvalidParameters();

    const int variant = Economy::IntField(record, "CurrentVariant");
    std::vector<Economy::RewardData> rewards;
    for (const DailyReward& entry : calendar.rewards)
        if (entry.day == today->index && entry.variant == variant) rewards.push_back(Economy::RewardOf(entry.reward));
    const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, std::move(rewards), RewardSource);

    history.push_back(today->day);
    const auto keep = static_cast<std::size_t>(std::max(calendar.historyLength, 1));
    if (history.size() > keep) history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(keep));
    record["CurrentClaimHistory"] = history;
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return ResponseData::Answer(json{{"Rewards", granted}, {"UserData", record}},
                                std::get<CommonParameters>(common).RespComp);
}

FunctionResult ResetUserData(const FunctionCall& call) {
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const json record = RollAnew(call.Store, call.PlayerId, *tables, NewUserRecord());
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return UserDataAnswer(record, std::get<CommonParameters>(common).RespComp);
}

FunctionResult ForceLastLoginDaysAgo(const FunctionCall& call) {
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto common = ReadParameters(call.Parameter, {"daysAgo"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const auto daysAgo = ReadInteger(call.Parameter, "daysAgo");
    const auto today = DayAt(tables->dailyRewards, call.Store.Now());
    if (!daysAgo || *daysAgo < 0 || *daysAgo > tables->dailyRewards.maxDaysAgo || !today)
        return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, *tables);
    std::vector<std::int64_t> history = History(record);
    const std::int64_t latest = today->day - *daysAgo;
    if (history.empty()) {
        history.push_back(latest);
    } else {
        const std::int64_t shift = latest - *std::max_element(history.begin(), history.end());
        for (auto& day : history) day += shift;
    }
    record["CurrentClaimHistory"] = history;
    record = RollAnew(call.Store, call.PlayerId, *tables, std::move(record));
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return UserDataAnswer(record, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::DailyRewards
