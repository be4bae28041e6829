/*
 * Keeps one small JSON record per player and answers four named functions from it. Each function
 * runs through UpsellingCall, which makes the shared checks, loads the record and hands it to a
 * lambda. ActivateOffer and CountBoughtGems load and save for themselves, so the debug functions
 * built on them load again for their answer. Progress runs from activation through the free claim
 * of level 0 to a round of counted gems and a claim for each further level. After the last claim
 * the record stays active but counts and pays nothing more.
 */
#include "server/upselling/UpsellingFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::Upselling {

namespace {

using nlohmann::json;

// The player's record with every field of its kind (a stored record an older title wrote may
// lack some).
json Load(ITitleStore& store, const std::string& playerId) {
    const json stored = Economy::LoadRecord(store, playerId, UserRecordKey);
    // Builds a new object from three known fields, so other stored keys are dropped at the next
    // Save. Active, Level and Gems rely on this: const operator[] in nlohmann::json must not be
    // given a missing key.
    return json{{"CurrentGems", Economy::IntField(stored, "CurrentGems")},
                {"RechargeLevel", Economy::IntField(stored, "RechargeLevel")},
                {"UpsellingOfferActive", Economy::BoolField(stored, "UpsellingOfferActive")}};
}

void Save(ITitleStore& store, const std::string& playerId, const json& record) {
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
}

bool Active(const json& record) { return record["UpsellingOfferActive"].get<bool>(); }
int Level(const json& record) { return record["RechargeLevel"].get<int>(); }
int Gems(const json& record) { return record["CurrentGems"].get<int>(); }

// Active with a level left to claim.
bool CanProgress(const json& record, const UpsellingTable& table) {
    // With three levels, 0 to 2 pass and 3 means all are claimed. ClaimNextRewards indexes the
    // levels by this number, so the range check has to come first.
    return Active(record) && Level(record) >= 0 && Level(record) < table.Levels();
}

// The frame of every upselling function: the debug switch for the developer options, the common
// keys and only the function's own, and a ladder to play.
template <typename Body>
FunctionResult UpsellingCall(const FunctionCall& call, std::initializer_list<std::string_view> ownKeys, bool debug,
                             Body body) {
    if (debug && !call.Store.DebugFunctionsEnabled())
        return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto common = ReadParameters(call.Parameter, ownKeys);
    // ReadParameters yields either a ready refusal, passed on unchanged, or the common parameters
    // read below.
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    if (!tables->upselling.Defined()) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId);
    // The body gets a local copy of the record; a change reaches the store only if the body saves
    // it.
    return body(record, *tables, std::get<CommonParameters>(common).RespComp);
}

FunctionResult UserDataAnswer(const FunctionCall& call, const json& record, bool compress) {
    Save(call.Store, call.PlayerId, record);
    return ResponseData::Answer(json{{"UserData", record}}, compress);
}

}  // namespace

json NewUserRecord() { return json{{"CurrentGems", 0}, {"RechargeLevel", 0}, {"UpsellingOfferActive", false}}; }

bool IsOfferItem(const TitleTables& tables, std::string_view itemId) {
    return tables.upselling.Defined() && !itemId.empty() && itemId == tables.upselling.storeKey;
}

bool ActivateOffer(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    if (!tables.upselling.Defined()) return false;
    json record = Load(store, playerId);
    // Refusing here protects progress: going on would set the level and gems of a running offer
    // back to 0.
    if (Active(record)) return false;
    record = NewUserRecord();
    record["UpsellingOfferActive"] = true;
    Save(store, playerId, record);
    return true;
}

bool CountBoughtGems(ITitleStore& store, const std::string& playerId, const TitleTables& tables, std::int64_t gems) {
    if (gems < 1) return false;
    json record = Load(store, playerId);
    if (!CanProgress(record, tables.upselling)) return false;
    // The sum is made in 64 bits and then capped, so it fits the int that Gems reads back:
    // 2147483600 plus 100 is stored as 2147483647.
    record["CurrentGems"] = static_cast<int>(std::min<std::int64_t>(INT32_MAX, Gems(record) + gems));
    Save(store, playerId, record);
    return true;
}

FunctionResult ClaimNextRewards(const FunctionCall& call) {
    return UpsellingCall(call, {}, false, [&](json& record, const TitleTables& tables, bool compress) {
        if (!CanProgress(record, tables.upselling)) return ResponseData::InvalidParameters();
        const int level = Level(record);
        const UpsellingLevel& row = tables.upselling.levels[static_cast<std::size_t>(level)];
        // Level 0 skips the gem check. For a later level that needs 100 gems, 99 is refused and
        // 100 passes.
        if (level > 0 && Gems(record) < row.gemsToRecharge) return ResponseData::InvalidParameters();
        record["RechargeLevel"] = level + 1;
        // Set to 0, not reduced by the price: with 120 gems counted for a level of 100, the extra
        // 20 are not carried over. Gems counted before the claim of level 0 go the same way.
        record["CurrentGems"] = 0;
        // Saved ahead of the grant, so the stored level has already moved on when the rewards are
        // handed out.
        Save(call.Store, call.PlayerId, record);
        std::vector<Economy::RewardData> rewards;
        for (const auto& reward : row.rewards) rewards.push_back(Economy::RewardOf(reward));
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, std::move(rewards), RewardSource);
        return ResponseData::Answer(json{{"Rewards", json(granted)}, {"UserData", record}}, compress);
    });
}

FunctionResult Activate(const FunctionCall& call) {
    // The loaded record is left unnamed because ActivateOffer works on its own copy; the answer
    // loads what that call stored.
    return UpsellingCall(call, {}, true, [&](json&, const TitleTables& tables, bool compress) {
        if (!ActivateOffer(call.Store, call.PlayerId, tables)) return ResponseData::InvalidParameters();
        return ResponseData::Answer(json{{"Rewards", json::array()}, {"UserData", Load(call.Store, call.PlayerId)}},
                                    compress);
    });
}

FunctionResult AddGemsToRecharge(const FunctionCall& call) {
    return UpsellingCall(call, {"gemsCount"}, true, [&](json&, const TitleTables& tables, bool compress) {
        const auto gems = ReadInteger(call.Parameter, "gemsCount");
        if (!gems || *gems < 1 || *gems > MaxDebugGems) return ResponseData::InvalidParameters();
        // A valid count still fails here when the offer is inactive or its levels are all claimed.
        if (!CountBoughtGems(call.Store, call.PlayerId, tables, *gems)) return ResponseData::InvalidParameters();
        return ResponseData::Answer(json{{"UserData", Load(call.Store, call.PlayerId)}}, compress);
    });
}

FunctionResult ResetUserData(const FunctionCall& call) {
    return UpsellingCall(call, {}, true, [&](json& record, const TitleTables&, bool compress) {
        record = NewUserRecord();
        return UserDataAnswer(call, record, compress);
    });
}

}  // namespace Server::Upselling

namespace Server {

void RegisterUpsellingFunctions(FunctionHost& host) {
    using namespace Upselling;
    ServerState::UserRecordSource userData;
    // The starting record does not depend on the tables, and it is the same one ResetUserData
    // writes.
    userData.NewRecord = [](const TitleTables&) { return NewUserRecord(); };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(UpsellingOfferActivate), &Activate);
    host.Register(std::string(UpsellingOfferClaimNextRewards), &ClaimNextRewards);
    host.Register(std::string(UpsellingOfferAddGemsToRecharge), &AddGemsToRecharge);
    host.Register(std::string(UpsellingOfferResetUserData), &ResetUserData);
}

}  // namespace Server
