/*
 * Answers the battle pass calls a player makes and supplies the season and player pass data that
 * the server state reads. Each call runs through PassCall, which checks the parameters, loads the
 * player's pass record and hands it to the call's own body. The body tests its conditions, takes
 * payment or grants rewards, changes the record in memory and saves it, so a refusal returns
 * before that save. AddMatchTokens stands outside this frame and feeds match results into the same
 * record. RegisterBattlePassFunctions has to run before the host can find the functions or the
 * state can find the data sources.
 */
#include "server/battlepass/BattlePassFunctions.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "server/battlepass/BattlePassRecords.h"
#include "server/battlepass/BattlePassRules.h"
#include "server/economy/ClaimedSteps.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/economy/Wallet.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::BattlePass {

namespace {

using nlohmann::json;
using Halvoran::DateTime;
using Economy::BoolField;
using Economy::IntField;

void Save(const FunctionCall& call, const json& record) {
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
}

// The PlayFab record of a wallet change the client applies as it is.
json CurrencyChange(std::string_view code, std::int64_t change) {
    // The change is signed, so a price of 50 goes out as -50.
    return json{{"VirtualCurrency", code}, {"BalanceChange", change}};
}

// The frame of every pass function: the common keys and only the function's own, a defined
// pass, and the player's pass rolled to now; the body answers or refuses.
template <typename Body>
FunctionResult PassCall(const FunctionCall& call, std::initializer_list<std::string_view> ownKeys, Body body) {
    const auto common = ReadParameters(call.Parameter, ownKeys);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    // Held for the whole call, because the body gets a reference into these tables and takes both
    // its limits and its rewards from them.
    const auto tables = call.Store.Tables();
    if (!tables->battlePass.Defined()) return ResponseData::InvalidParameters();
    // The body gets this local copy by reference; what it changes is lost unless it calls Save.
    json record = Load(call.Store, call.PlayerId, *tables);
    return body(record, *tables, std::get<CommonParameters>(common).RespComp);
}

}  // namespace

// Grants the reward of one level on the free or premium track, once per level and track. Levels
// count from 0 and any level up to the player's current one may be claimed, in any order: at level
// 3, levels 0 to 3 are open and 4 is refused.
FunctionResult ClaimReward(const FunctionCall& call) {
    return PassCall(call, {"level", "premium"}, [&](json& record, const TitleTables& tables, bool compress) {
        const BattlePassTable& pass = tables.battlePass;
        const auto level = ReadInteger(call.Parameter, "level");
        const auto premium = ReadBool(call.Parameter, "premium");
        // The range test also protects the index into the reward list below, where a negative
        // level would turn into a huge unsigned number.
        if (!level || !premium || *level < 0 || *level >= pass.Levels() || *level > IntField(record, "level"))
            return ResponseData::InvalidParameters();
        if (*premium && !BoolField(record, "isPremiumActive")) return ResponseData::InvalidParameters();
        const char* track = *premium ? "claimedPremiumRewards" : "claimedFreeRewards";
        // Each track keeps its own claimed list, so claiming level 2 for free leaves premium level
        // 2 open.
        if (Economy::IsClaimed(record[track], *level)) return ResponseData::InvalidParameters();
        const TableReward& reward = (*premium ? pass.premiumRewards : pass.freeRewards)[static_cast<std::size_t>(*level)];
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {Economy::RewardOf(reward)}, RewardSource);
        Economy::MarkClaimed(record[track], *level);
        Save(call, record);
        return ResponseData::Answer(json(granted), compress);
    });
}

// Sells one level for hard currency and leaves the experience within the level as it was.
FunctionResult BuyLevel(const FunctionCall& call) {
    return PassCall(call, {}, [&](json& record, const TitleTables& tables, bool compress) {
        const BattlePassTable& pass = tables.battlePass;
        const int level = IntField(record, "level");
        // Levels() - 1 is the last level: with 30 levels, a player at 28 can buy 29, and at 29 is
        // refused before any charge.
        if (level >= pass.Levels() - 1) return ResponseData::InvalidParameters();
        // The charge is the last condition, so no later check can refuse a player who has already
        // paid.
        if (!Economy::Wallet::Charge(call.Store, call.PlayerId, Economy::HardCurrency, pass.hardCurrencyCostForLevel))
            return ResponseData::InvalidParameters();
        record["level"] = level + 1;
        Save(call, record);
        return ResponseData::Answer(CurrencyChange(Economy::HardCurrency, -pass.hardCurrencyCostForLevel), compress);
    });
}

FunctionResult BuyPremium(const FunctionCall& call) {
    return PassCall(call, {}, [&](json& record, const TitleTables& tables, bool compress) {
        const BattlePassTable& pass = tables.battlePass;
        if (!pass.isPremiumForHardCurrency || BoolField(record, "isPremiumActive")) return ResponseData::InvalidParameters();
        if (!Economy::Wallet::Charge(call.Store, call.PlayerId, Economy::HardCurrency, pass.hardCurrencyCostForPremium))
            return ResponseData::InvalidParameters();
        record["isPremiumActive"] = true;
        // Counts activations over time, while isPremiumActive holds only the current state.
        record["premiumActiveTimes"] = IntField(record, "premiumActiveTimes") + 1;
        Save(call, record);
        return ResponseData::Answer(CurrencyChange(Economy::HardCurrency, -pass.hardCurrencyCostForPremium), compress);
    });
}

// Fills the pass tokens up to the cap in return for a watched video, a limited number of times per
// pass day. The day's count lives in a separate record under TitleRecordKey, not in the pass
// record.
FunctionResult AdTokenRefresh(const FunctionCall& call) {
    return PassCall(call, {}, [&](json& record, const TitleTables& tables, bool compress) {
        const BattlePassTable& pass = tables.battlePass;
        const DateTime now(call.Store.Now(), Halvoran::DateTimeKind::Utc);
        const auto today = static_cast<int>(Rules::DayIndex(pass, now));
        json own = Economy::LoadRecord(call.Store, call.PlayerId, TitleRecordKey);
        // A count stored for another day reads as 0, so the limit renews itself without a reset
        // step.
        const int used = IntField(own, "adRefreshDay") == today ? IntField(own, "adRefreshes") : 0;
        // The daily limit is tested first, so a call over it does not reach CountVideoCall.
        if (used >= pass.adTokenRefreshesPerDay || !Economy::CountVideoCall(call.Store, call.PlayerId, tables))
            return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
        own["adRefreshDay"] = today;
        own["adRefreshes"] = used + 1;
        Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, own);
        // The refresh never lowers the tokens: with a cap of 10, a player holding 4 gets 10, and
        // one holding 14 keeps 14.
        const int tokens = std::max(IntField(record, "tokens"), static_cast<int>(Rules::TokenCap(pass, BoolField(record, "isPremiumActive"))));
        record["tokens"] = tokens;
        // The tokens are full now: the next period starts counting from here.
        record["lastTokensCalculationTime"] = TimeText(now);
        Save(call, record);
        return ResponseData::Answer(std::to_string(tokens), compress);
    });
}

FunctionResult MaxLevelDebug(const FunctionCall& call) {
    // Tested ahead of PassCall, so a disabled debug call neither reads its parameters nor loads
    // the record.
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    return PassCall(call, {}, [&](json& record, const TitleTables& tables, bool compress) {
        record["level"] = tables.battlePass.Levels() - 1;
        record["experience"] = 0;
        Save(call, record);
        return ResponseData::Answer(std::string("TRUE"), compress);
    });
}

// An undefined pass gives an empty object. The season index counts from 0 and the id sent from 1,
// so index 0 goes out as seasonId 1.
json SeasonsData(const BattlePassTable& pass, Ticks now) {
    if (!pass.Defined()) return json::object();
    const auto season = Rules::SeasonIndex(pass, DateTime(now, Halvoran::DateTimeKind::Utc));
    return json{{"seasonId", season + 1},
                {"recalc", false},
                {"seasonEndTime", TimeText(Rules::SeasonEnd(pass, season))},
                {"recalcTimeMinutes", 0}};
}

// Turns pass tokens into experience after a match. The first entry of tokensPerPlace is the
// winner's offer and the second everyone else's; a missing or negative entry offers 0.
void AddMatchTokens(ITitleStore& store, const std::string& playerId, const TitleTables& tables, bool won,
                    const std::vector<int>& tokensPerPlace) {
    if (!tables.battlePass.Defined()) return;
    json record = Load(store, playerId, tables);
    const std::size_t index = won ? 0 : 1;
    const int offered = index < tokensPerPlace.size() ? std::max(0, tokensPerPlace[index]) : 0;
    // A player can't spend more than they hold: offered 5 with 3 left, 3 become experience and 0
    // remain.
    const int taken = std::min(offered, std::max(0, IntField(record, "tokens")));
    int level = IntField(record, "level");
    int experience = IntField(record, "experience");
    Rules::AddExperience(tables.battlePass, level, experience, taken);
    record["tokens"] = IntField(record, "tokens") - taken;
    record["level"] = level;
    record["experience"] = experience;
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
}

}  // namespace Server::BattlePass

namespace Server {

void RegisterBattlePassFunctions(FunctionHost& host) {
    using namespace BattlePass;
    // The source is called with the current tables and time, so the season is worked out per read
    // and not stored.
    ServerState::SetApplicationRecordSourceAt(
        "seasonsData", [](const TitleTables& tables, Ticks now) { return SeasonsData(tables.battlePass, now); });
    ServerState::UserRecordSource userData;
    userData.NewRecord = [](const TitleTables& tables) { return NewUserRecord(tables.battlePass); };
    userData.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                       const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        return Roll(store, playerId, tables, stored);
    };
    // This is the key Save writes under, so state reads and the pass functions share one record.
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(BattlePassClaimReward), &ClaimReward);
    host.Register(std::string(BattlePassBuyLevel), &BuyLevel);
    host.Register(std::string(BattlePassBuyPremiumForHardCurrency), &BuyPremium);
    host.Register(std::string(BattlePassAdTokenRefresh), &AdTokenRefresh);
    host.Register(std::string(BattlePassMaxLevelDebug), &MaxLevelDebug);
}

}  // namespace Server
