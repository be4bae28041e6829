/*
 * Answers a request for the public profile of a player by gathering his name, statistics,
 * balances, trophies, league tier and inventory into one JSON object. The steps run from cheap to
 * costly: the parameters are checked, the caller takes one of his turns, the account is looked up,
 * and only then are the records read. The caller's id serves just for the turns; the data belongs
 * to the player named in the request. Defaults for missing fields go into the answer's copies, and
 * this code saves none of them back.
 */
#include "server/profile/ProfileFunctions.h"

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/economy/InventoryRecord.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/Wallet.h"
#include "server/league/League.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/state/ResponseData.h"
#include "server/title/TitleTables.h"

namespace Server::Profile {

namespace {

using nlohmann::json;

constexpr Ticks Minute = TicksPerMinute;

// A caller's turn among the table's turns a minute: each of them is taken at most once a minute,
// so no minute holds more calls than there are turns, and a burst is answered as long as turns
// are left.
bool TakeProfileTurn(const FunctionCall& call, int turnsPerMinute) {
    // Each turn has its own name, the function's name with "#0", "#1" and so on. With 3 turns,
    // three quick calls take #0, #1 and #2, and a fourth finds none free until the minute of one
    // is over. A setting of zero or less skips the loop and refuses the call.
    for (int turn = 0; turn < turnsPerMinute; ++turn)
        if (call.Store.TakeTurn(call.PlayerId, std::string(GetPlayerProfile) + "#" + std::to_string(turn), Minute))
            return true;
    return false;
}

template <typename T>
T NumberOr(const json& record, const char* key, T fallback) {
    // A value of another type, such as the text "5", gives the fallback instead of throwing. Any
    // JSON number is accepted, and a fraction is cut when T is an integer: 3.7 reads as 3.
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<T>() : fallback;
}

// The statistics as the client's record holds them, every field present.
json ProfileServerData(const json& stored) {
    // Built from a fixed list of keys and not copied from the stored record, so other top-level
    // keys in that record do not reach the answer.
    json data = json::object();
    for (const char* key : {"matchesWon", "matchesLost", "matchesDraw", "bestWinStreak", "currentWinStreak", "maxTrophies"})
        data[key] = NumberOr<int>(stored, key, 0);
    // Amounts spent are read in 64 bits, the type in which PlayerProfile adds the balances to
    // them.
    for (const char* key : {"spentSoft", "spentHard", "spentRealMoney"}) data[key] = NumberOr<std::int64_t>(stored, key, 0);
    const auto unique = stored.find("projectUnique");
    // A projectUnique of another type is replaced by an empty object, so the reader finds an
    // object in either case.
    data["projectUnique"] = unique != stored.end() && unique->is_object() ? *unique : json::object();
    return data;
}

}  // namespace

FunctionResult PlayerProfile(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto id = call.Parameter.find("playerID");
    if (id == call.Parameter.end() || !id->is_string()) return ResponseData::InvalidParameters();
    const auto tables = call.Store.Tables();
    // The turn is taken before the account is looked up, so asking for unknown ids uses up turns
    // too. A malformed request was turned away above and costs none.
    if (!TakeProfileTurn(call, tables->profile.profileCallsPerMinute))
        return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
    const std::string playerId = id->get<std::string>();
    if (!call.Store.AccountExists(playerId)) return ResponseData::Refusal(std::string(PlayerNotFound));

    const PublicProfile profile = call.Store.GetPublicProfile(playerId);
    const json statistics = ProfileServerData(Economy::LoadRecord(call.Store, playerId, Economy::ProfileRecordKey));
    const std::int64_t soft = Economy::Wallet::Balance(call.Store, playerId, Economy::SoftCurrency);
    const std::int64_t hard = Economy::Wallet::Balance(call.Store, playerId, Economy::HardCurrency);
    // Not const, because Fill works on this local copy using the inventory table.
    json inventory = Economy::LoadRecord(call.Store, playerId, Economy::InventoryRecordKey);
    Economy::InventoryRecord::Fill(inventory, tables->inventory);
    // The totals are what was spent plus what is held: with spentSoft 300 and a balance of 120,
    // totalSoft is 420. Reading the spent amounts with [] on a const object relies on
    // ProfileServerData having set those keys, as nlohmann does not allow a missing key there. A
    // player without an avatar is shown with "0".
    const json answer{{"userDisplayName", profile.DisplayName},
                      {"userAvatar", profile.AvatarUrl.empty() ? std::string("0") : profile.AvatarUrl},
                      {"ProfileServerData", statistics},
                      {"currentTrophies", Matchmaking::LoadUserRecord(call.Store, playerId).totalTrophies},
                      {"leagueTierId", League::CurrentTier(call.Store, playerId)},
                      {"totalSoft", statistics["spentSoft"].get<std::int64_t>() + soft},
                      {"currentSoft", soft},
                      {"totalHard", statistics["spentHard"].get<std::int64_t>() + hard},
                      {"currentHard", hard},
                      {"InventoryUserData", inventory}};
    return ResponseData::Answer(answer, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::Profile

namespace Server {

void RegisterProfileFunctions(FunctionHost& host) { host.Register(std::string(Profile::GetPlayerProfile), &Profile::PlayerProfile); }

}  // namespace Server
