/*
 * Draws one mystery reward per accepted call, sometimes with extra gold, and grants it at once.
 * The player's record holds a running counter and, separately for rewards and gold, the start of
 * an interval and the count within it. GetReward loads that record through Roll, so the limits are
 * compared with counts of the current intervals, and saves it after the grant. CancelReward
 * touches only the pending reward, and DebugReset puts a new record in place.
 */
#include "server/chests/MysteryRewards.h"

#include <random>
#include <variant>
#include <vector>

#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/title/TitleRandom.h"

namespace Server::MysteryRewards {

namespace {

using nlohmann::json;

// The stored mark for nothing pending. CancelReward compares with this same JSON form, so both
// must come from here.
json EmptyReward() { return json(Economy::RewardData{}); }

std::int64_t Int64Field(const json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// The start of the interval of that many seconds, counted from the origin, that holds now.
Ticks IntervalStart(Ticks origin, int seconds, Ticks now) {
    const Ticks length = static_cast<Ticks>(seconds) * TicksPerSecond;
    // Division cuts toward zero, so a time before the origin needs one step down: with origin 100,
    // length 60 and now 70, -30 / 60 gives 0 with remainder -30, the index becomes -1 and the
    // interval starts at 40.
    Ticks index = (now - origin) / length;
    if ((now - origin) % length < 0) --index;
    return origin + index * length;
}

json Load(ITitleStore& store, const std::string& playerId, const MysteryRewardsTable& table) {
    json record = Economy::LoadRecord(store, playerId, TitleRecordKey);
    if (record.empty()) record = NewRecord();
    return Roll(table, store.Now(), std::move(record));
}

// The draw is never below 0, so with the strict comparison a chance of 0 never holds.
bool ChanceHolds(float chance) {
    TitleRandom random;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < chance;
}

}  // namespace

std::size_t DrawRewardIndex(const MysteryRewardsTable& table, bool first) {
    const auto& rows = table.rewardsData;
    if (first)
        for (std::size_t index = 0; index < rows.size(); ++index)
            if (rows[index].forcedFirst) return index;
    // Forced rows take no part in the chances. With chances 1 and 3 the total is 4: a draw of 0.5
    // gives the first row, a draw of 2.5 passes 1 and gives the second.
    double total = 0;
    for (const MysteryRewardRow& row : rows)
        if (!row.forcedFirst) total += row.chance;
    TitleRandom random;
    const double drawn = std::uniform_real_distribution<double>(0.0, total)(random);
    double reached = 0;
    std::size_t last = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].forcedFirst || !(rows[index].chance > 0)) continue;
        last = index;
        reached += rows[index].chance;
        if (drawn < reached) return index;
    }
    // Rounding at the top end: the last reward of a chance (the content is refused without one).
    return last;
}

json NewRecord() {
    return json{{"pendingReward", EmptyReward()},      {"mysteryCounter", 0},
                {"mysteryIntervalStartTicks", 0},      {"mysteryRewardsThisInterval", 0},
                {"extraGoldIntervalStartTicks", 0},    {"extraGoldThisInterval", 0}};
}

json Roll(const MysteryRewardsTable& table, Ticks now, json record) {
    // The intervals are divisors in IntervalStart, so an undefined table is turned away before
    // they are used.
    if (!table.Defined() || !record.is_object()) return record;
    const Ticks mystery = IntervalStart(table.originTicks, table.mysteryRewardsInterval, now);
    // The starts are compared, not the time gone by, so a new origin or interval length in the
    // table can also restart the count. mysteryCounter is left alone.
    if (Int64Field(record, "mysteryIntervalStartTicks") != mystery) {
        record["mysteryIntervalStartTicks"] = mystery;
        record["mysteryRewardsThisInterval"] = 0;
    }
    const Ticks gold = IntervalStart(table.originTicks, table.extraGoldInterval, now);
    if (Int64Field(record, "extraGoldIntervalStartTicks") != gold) {
        record["extraGoldIntervalStartTicks"] = gold;
        record["extraGoldThisInterval"] = 0;
    }
    return record;
}

FunctionResult GetReward(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    const MysteryRewardsTable& table = tables->mysteryRewards;
    if (!table.Defined()) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, table);
    const int counter = Economy::IntField(record, "mysteryCounter");
    const int thisInterval = Economy::IntField(record, "mysteryRewardsThisInterval");
    // Checked before the video call is counted, so a call over the limit does not use one up.
    if (thisInterval >= table.mysteryRewardsPerInterval) return ResponseData::InvalidParameters();
    if (!Economy::CountVideoCall(call.Store, call.PlayerId, *tables))
        return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));

    // In a fixed order: the reward, its amount, then the extra gold's chance.
    const MysteryRewardRow& row = table.rewardsData[DrawRewardIndex(table, counter == 0)];
    TitleRandom random;
    std::vector<Economy::RewardData> rewards(1);
    rewards[0].rewardType = row.rewardType;
    rewards[0].name = row.reward;
    rewards[0].count = std::uniform_int_distribution<int>(row.minAmount, row.maxAmount)(random);
    const int extraGold = Economy::IntField(record, "extraGoldThisInterval");
    // Standing first, the chance is drawn even when the interval's gold is used up; the other way
    // round, the limit would skip the draw.
    if (ChanceHolds(table.extraGoldRandomValue) && extraGold < table.extraGoldPerInterval) {
        Economy::RewardData gold;
        gold.rewardType = std::string(Economy::RewardTypeCurrency);
        gold.name = table.extraGoldCurrency;
        gold.count = table.extraGoldAmount;
        rewards.push_back(std::move(gold));
        record["extraGoldThisInterval"] = extraGold + 1;
    }
    // Drawn and granted in the same call: a pending reward never outlives it.
    const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, std::move(rewards), RewardSource);
    record["pendingReward"] = EmptyReward();
    record["mysteryCounter"] = counter + 1;
    record["mysteryRewardsThisInterval"] = thisInterval + 1;
    Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, record);
    return ResponseData::Answer(json(granted), std::get<CommonParameters>(common).RespComp);
}

FunctionResult CancelReward(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    json record = Economy::LoadRecord(call.Store, call.PlayerId, TitleRecordKey);
    // A record without the field reads as null, which differs from the empty reward, so the field
    // is then written. A player with no record gets none.
    if (!record.empty() && record.value("pendingReward", json()) != EmptyReward()) {
        record["pendingReward"] = EmptyReward();
        Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, record);
    }
    return ResponseData::Answer(EmptyReward(), std::get<CommonParameters>(common).RespComp);
}

FunctionResult DebugReset(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto tables = call.Store.Tables();
    // Rolled at once, so the stored starts are those of the running intervals. The counter of 0
    // makes the next reward a first one again.
    const json record = Roll(tables->mysteryRewards, call.Store.Now(), NewRecord());
    Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, record);
    return ResponseData::Answer(record, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::MysteryRewards
