/*
 * Runs the wheel: spins paid by a free claim or by tokens, and three debug calls that change the
 * player's record. Each call passes through WheelCall, which checks the request, loads the record
 * rolled to the current interval and hands it to the call's own body. Roll works on a copy in
 * memory, so within these calls its changes are stored only when the body saves. Free claims start
 * over with each interval, while tokens carry over.
 */
#include "server/luckywheel/LuckyWheelFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <random>
#include <variant>

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/TitleRandom.h"

namespace Server::LuckyWheel {

namespace {

using nlohmann::json;
using Halvoran::DateTime;
using Economy::IntField;

std::string TimeText(DateTime value) { return value.ToString("s"); }

// The start of the interval aligned to the origin that holds now.
DateTime AlignedStart(Ticks now, const LuckyWheelTable& wheel) {
    const std::int64_t length = static_cast<std::int64_t>(wheel.Interval) * Halvoran::TimeSpan::TicksPerSecond;
    const std::int64_t since = now - wheel.originTicks;
    // Integer division cuts toward zero, so times before the origin are rounded down by hand. With
    // a length of 10, 25 ticks after the origin gives 2 and a start at +20; 1 tick before it gives
    // -((1 + 9) / 10) = -1 and a start at -10.
    const std::int64_t number = since >= 0 ? since / length : -((-since + length - 1) / length);
    return DateTime(wheel.originTicks + number * length, Halvoran::DateTimeKind::Utc);
}

// A missing, null or unreadable start gives nullopt, which Roll treats as an interval that has run
// out. The text carries no zone, so the kind is set to UTC.
std::optional<DateTime> StartOf(const json& record) {
    const auto found = record.find("IntervalStartTime");
    DateTime parsed;
    if (found == record.end() || !found->is_string() || !DateTime::TryParseExact(found->get<std::string>(), "s", parsed))
        return std::nullopt;
    return DateTime::SpecifyKind(parsed, Halvoran::DateTimeKind::Utc);
}

json NewUserRecord(Ticks now, const LuckyWheelTable& wheel) {
    // The null start makes Roll open the current interval at once; without a defined wheel it
    // stays null.
    json record{{"ConsumedFreeClaims", 0}, {"IntervalStartTime", nullptr}, {"Tokens", 0}};
    return wheel.Defined() ? Roll(now, wheel, std::move(record)) : record;
}

json Load(const FunctionCall& call, const LuckyWheelTable& wheel) {
    json record = Economy::LoadRecord(call.Store, call.PlayerId, UserRecordKey);
    if (record.empty()) return NewUserRecord(call.Store.Now(), wheel);
    return Roll(call.Store.Now(), wheel, std::move(record));
}

void Save(const FunctionCall& call, const json& record) {
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
}

// The frame of every wheel function: the common keys and only the function's own, the debug
// switch for the developer options, a defined wheel, and the player's wheel rolled to now.
template <typename Body>
FunctionResult WheelCall(const FunctionCall& call, std::initializer_list<std::string_view> ownKeys, bool debug, Body body) {
    const auto common = ReadParameters(call.Parameter, ownKeys);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    if (debug && !call.Store.DebugFunctionsEnabled())
        return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto tables = call.Store.Tables();
    if (!tables->luckyWheel.Defined()) return ResponseData::InvalidParameters();
    // The body edits this copy by reference; one that refuses before saving leaves the stored
    // record as it was.
    json record = Load(call, tables->luckyWheel);
    return body(record, tables->luckyWheel, std::get<CommonParameters>(common).RespComp);
}

FunctionResult UserDataAnswer(const FunctionCall& call, const json& record, bool compress) {
    Save(call, record);
    return ResponseData::Answer(json{{"UserData", record}}, compress);
}

}  // namespace

// Probabilities are weights and need not add up to 1; negative ones count as 0. With 1, 0 and 3
// the draw falls between 0 and 4: 0.5 picks slot 0, while 1.0 is not below 1 at slot 0 or slot 1
// and picks slot 2. The wheel must have at least one slot, since the fallback starts at size() -
// 1.
std::size_t DrawSlotIndex(const LuckyWheelTable& wheel) {
    double total = 0;
    for (const auto& slot : wheel.Rewards) total += std::max(0.0, static_cast<double>(slot.Probability));
    TitleRandom random;
    const double drawn = std::uniform_real_distribution<double>(0.0, total)(random);
    double reached = 0;
    for (std::size_t index = 0; index < wheel.Rewards.size(); ++index) {
        reached += std::max(0.0, static_cast<double>(wheel.Rewards[index].Probability));
        if (drawn < reached) return index;
    }
    // The rounding of the sum: the last slot that can be drawn at all.
    std::size_t last = wheel.Rewards.size() - 1;
    while (last > 0 && !(wheel.Rewards[last].Probability > 0)) --last;
    return last;
}

json Roll(Ticks now, const LuckyWheelTable& wheel, json record) {
    if (!wheel.Defined() || !record.is_object()) return record;
    const auto start = StartOf(record);
    const std::int64_t length = static_cast<std::int64_t>(wheel.Interval) * Halvoran::TimeSpan::TicksPerSecond;
    // At exactly start + length the next interval has begun. The new start is aligned to the
    // origin and not to the old start, so a start moved by ForceResetSoon returns to the regular
    // grid.
    if (!start || now >= start->Ticks() + length) {
        record["IntervalStartTime"] = TimeText(AlignedStart(now, wheel));
        record["ConsumedFreeClaims"] = 0;
    }
    // operator[] adds a missing key as null, which fails the integer test and becomes 0.
    if (!record["Tokens"].is_number_integer()) record["Tokens"] = 0;
    if (!record["ConsumedFreeClaims"].is_number_integer()) record["ConsumedFreeClaims"] = 0;
    return record;
}

FunctionResult ClaimReward(const FunctionCall& call) {
    return WheelCall(call, {"free"}, false, [&](json& record, const LuckyWheelTable& wheel, bool compress) {
        const auto free = ReadBool(call.Parameter, "free");
        if (!free) return ResponseData::InvalidParameters();
        if (*free) {
            // With FreeClaimsPerInterval at 1, a count of 0 passes and becomes 1; the next free
            // call is refused until Roll resets the count.
            const int used = IntField(record, "ConsumedFreeClaims");
            if (used >= wheel.FreeClaimsPerInterval) return ResponseData::InvalidParameters();
            record["ConsumedFreeClaims"] = used + 1;
        } else {
            const int tokens = IntField(record, "Tokens");
            if (tokens < wheel.TokenCost) return ResponseData::InvalidParameters();
            record["Tokens"] = tokens - wheel.TokenCost;
        }
        // Kept before the grant: a token the slot pays is added to the stored record.
        Save(call, record);
        const std::size_t index = DrawSlotIndex(wheel);
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId,
                                                   {Economy::RewardOf(wheel.Rewards[index].Reward)}, RewardSource);
        // UserData is read back from the store, since tokens paid by the slot are not in the local
        // record.
        return ResponseData::Answer(json{{"Rewards", json(granted)},
                                         {"RewardIndex", index},
                                         {"UserData", Economy::LoadRecord(call.Store, call.PlayerId, UserRecordKey)}},
                                    compress);
    });
}

FunctionResult ResetUserData(const FunctionCall& call) {
    return WheelCall(call, {}, true, [&](json& record, const LuckyWheelTable& wheel, bool compress) {
        // Replaces the whole record, so the tokens go to 0 along with the free claims.
        record = NewUserRecord(call.Store.Now(), wheel);
        return UserDataAnswer(call, record, compress);
    });
}

FunctionResult UpdateTokens(const FunctionCall& call) {
    return WheelCall(call, {"amount"}, true, [&](json& record, const LuckyWheelTable&, bool compress) {
        const auto amount = ReadInteger(call.Parameter, "amount");
        if (!amount || *amount < -MaxTokensChange || *amount > MaxTokensChange) return ResponseData::InvalidParameters();
        // Summed in 64 bits, so the range test sees the true total. Above INT32_MAX the call is
        // refused, below 0 the total is cut: 3 tokens and an amount of -5 leave 0.
        const std::int64_t tokens = static_cast<std::int64_t>(IntField(record, "Tokens")) + *amount;
        if (tokens > INT32_MAX) return ResponseData::InvalidParameters();
        record["Tokens"] = std::max<std::int64_t>(0, tokens);
        return UserDataAnswer(call, record, compress);
    });
}

FunctionResult ForceResetSoon(const FunctionCall& call) {
    return WheelCall(call, {}, true, [&](json& record, const LuckyWheelTable& wheel, bool compress) {
        // Whole seconds, as the record's text holds them.
        const Ticks now = call.Store.Now() / Halvoran::TimeSpan::TicksPerSecond * Halvoran::TimeSpan::TicksPerSecond;
        // Moves the start back so that the interval ends forceResetSoonSeconds from now. With an
        // Interval of 3600 and 10 seconds, the start is now - 3590 and the end now + 10. Claims
        // and tokens stay as they are.
        const std::int64_t soon =
            static_cast<std::int64_t>(wheel.forceResetSoonSeconds - wheel.Interval) * Halvoran::TimeSpan::TicksPerSecond;
        record["IntervalStartTime"] = TimeText(DateTime(now + soon, Halvoran::DateTimeKind::Utc));
        return UserDataAnswer(call, record, compress);
    });
}

}  // namespace Server::LuckyWheel

namespace Server {

void RegisterLuckyWheelFunctions(FunctionHost& host) {
    using namespace LuckyWheel;
    ServerState::UserRecordSource userData;
    // NewRecord is given no clock, so the start stays null until the Roll source sets it.
    userData.NewRecord = [](const TitleTables&) {
        return nlohmann::json{{"ConsumedFreeClaims", 0}, {"IntervalStartTime", nullptr}, {"Tokens", 0}};
    };
    userData.Roll = [](ITitleStore& store, const std::string&, const TitleTables& tables,
                       const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        return Roll(store.Now(), tables.luckyWheel, stored);
    };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(LuckyWheelClaimReward), &ClaimReward);
    host.Register(std::string(LuckyWheelResetUserData), &ResetUserData);
    host.Register(std::string(LuckyWheelUpdateTokens), &UpdateTokens);
    host.Register(std::string(LuckyWheelForceResetSoon), &ForceResetSoon);
}

}  // namespace Server
