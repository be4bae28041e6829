/*
 * Pays a one-time reward for a social action and remembers the paid ids in a title record of the
 * player. Claim checks the parameters and the table row, then the record, then marks the id and
 * grants the reward. ClaimedIncentives reads the same record outside a function call, so it takes
 * the title storage's lock and opens its own store on the shared database. The registration at the
 * end binds Claim to its function name.
 */
#include "server/social/SocialIncentivesFunctions.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleTables.h"

namespace Server::SocialIncentives {

namespace {

using nlohmann::json;

// Longer than any id of the table; a longer text is refused before it is looked up.
constexpr std::size_t MaxIncentiveIdLength = 64;

bool WasClaimed(const json& record, const std::string& incentiveId) {
    // A record without a "claimed" array counts as nothing claimed. Entries are compared as JSON
    // values, so one that is not a text matches no id.
    const auto claimed = record.find("claimed");
    if (claimed == record.end() || !claimed->is_array()) return false;
    return std::any_of(claimed->begin(), claimed->end(), [&](const json& id) { return id == incentiveId; });
}

}  // namespace

FunctionResult Claim(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"incentiveId"});
    // The variant holds either the refusal to send back or the common parameters, which the answer
    // needs at the end for respComp.
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto incentiveId = ReadText(call.Parameter, "incentiveId", MaxIncentiveIdLength);
    if (!incentiveId) return ResponseData::InvalidParameters();
    const auto tables = call.Store.Tables();
    // The row pointer comes from the tables, so the local handle has to outlive its last use
    // below.
    const SocialIncentiveRow* row = tables->socialIncentives.Find(*incentiveId);
    if (!row || !row->Payable()) return ResponseData::InvalidParameters();

    json record = Economy::LoadRecord(call.Store, call.PlayerId, TitleRecordKey);
    if (!record.is_object()) record = json::object();
    if (WasClaimed(record, *incentiveId)) return ResponseData::Refusal(std::string(AlreadyClaimed));
    // Indexing adds a null under a missing key, so this one test covers both a missing list and
    // one of the wrong type.
    if (!record["claimed"].is_array()) record["claimed"] = json::array();
    record["claimed"].push_back(*incentiveId);
    // The mark is stored before the grant, so a payment is made only for an id that is already on
    // record.
    Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, record);

    Economy::RewardData reward;
    reward.rewardType = std::string(Economy::RewardTypeCurrency);
    reward.name = row->rewardCurrency;
    reward.count = row->rewardCount;
    const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {reward}, RewardSource);
    return ResponseData::Answer(json(granted), std::get<CommonParameters>(common).RespComp);
}

std::vector<std::string> ClaimedIncentives(const std::string& playerId) {
    auto& state = TitleStorage::State();
    // Held until the return, because the database handle taken from the state is used throughout
    // the read.
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return {};
    std::vector<std::string> ids;
    try {
        SqliteTitleStore store(db);
        const json record = Economy::LoadRecord(store, playerId, TitleRecordKey);
        const auto claimed = record.find("claimed");
        if (claimed != record.end() && claimed->is_array())
            for (const json& id : *claimed)
                if (id.is_string()) ids.push_back(id.get<std::string>());
    } catch (const std::exception& failure) {
        state.LogError(std::string("Title: the claimed social incentives could not be read (") + failure.what() + ").");
        // A failed read gives no ids at all, not the part collected so far.
        return {};
    }
    return ids;
}

}  // namespace Server::SocialIncentives

namespace Server {

void RegisterSocialIncentivesFunctions(FunctionHost& host) {
    host.Register(std::string(SocialIncentives::ClaimSocialIncentive), &SocialIncentives::Claim);
}

}  // namespace Server
