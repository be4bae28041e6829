#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"
#include "server/title/TitleTables.h"

namespace Server {

// The title's server state: the trees the client's modules read by key, as the start-up call
// and the periodic refresh answer them, and the maintenance flag.
namespace ServerState {

inline constexpr std::string_view ApplicationStartClient = "ApplicationStartClient";
inline constexpr std::string_view ApplicationIntervalDataRefresh = "ApplicationIntervalDataRefresh";
inline constexpr std::string_view CheckMaintenanceStatus = "CheckMaintenanceStatus";

inline constexpr std::string_view ApplicationDataKey = "applicationData";
inline constexpr std::string_view UserDataKey = "userData";
inline constexpr std::string_view TitlePublisherDataKey = "titlePublisherData";

// Every key of the title's application data, one per module that reads one.
inline constexpr std::array<std::string_view, 7> ApplicationDataKeys = {
    "currencyConfig", "matchmakingData", "trophyRoadConfig", "freeRewardsConfig",
    "shopConfig",     "leagueStatusData", "seasonsData",
};
// Every key of a player's user data, one per module record.
inline constexpr std::array<std::string_view, 14> UserDataKeys = {
    "matchmakingUserData", "inventoryUserData",     "battlePassUserData", "dailyRewardsUserData",
    "luckyWheelUserData",  "leagueUserData",        "shopUserData",       "freeRewardsUserData",
    "chestsUserData",      "trophyRoadUserData",    "upsellingUserData",  "specialOffersUserData",
    "SS_UD",               "PlayerProfileServerData",
};

// The refresh is answered once per this spacing per player at most (on the title's clock); the
// others in between are refused with ResponseMessages::TooManyRequests. The client's own
// interval is 10 s: only a client that forces refreshes meets the limit.
inline constexpr Ticks IntervalDataRefreshSpacing = 2 * TicksPerSecond;

// The refresh's flags: "UserData" asks for the user data, the other three for the application data.
inline constexpr std::string_view FlagUserData = "UserData";
inline constexpr std::array<std::string_view, 3> ApplicationDataFlags = {"LeagueStatusData", "SeasonsData",
                                                                         "ApplicationData"};

// What a module gives the server state for its user-data record: a new player's record and,
// for a stored one, what it lacks. Modules register theirs with their functions (explicitly,
// from RegisterTitleFunctions); a key without one starts as {}.
struct UserRecordSource {
    std::function<nlohmann::json(const TitleTables&)> NewRecord;
    // The stored record with what it lacks filled in, nothing when it lacks nothing. Without
    // one, a stored placeholder {} becomes the new record.
    std::function<std::optional<nlohmann::json>(const TitleTables&, const nlohmann::json& stored)> Fill;
    // The record with its periods rolled over to the title's clock (a season that ended, tokens
    // regenerated), nothing when nothing rolled. Runs on every read, after Fill, and on a new
    // player's record before it is stored; it may keep title-only records of its own.
    std::function<std::optional<nlohmann::json>(ITitleStore&, const std::string& playerId, const TitleTables&,
                                                const nlohmann::json& stored)>
        Roll = nullptr;
};
void SetUserRecordSource(std::string_view key, UserRecordSource source);
// A module's application record from the title's tables; a key without one answers {}.
void SetApplicationRecordSource(std::string_view key, std::function<nlohmann::json(const TitleTables&)> source);
// The same for a record that follows the title's clock (the running season).
void SetApplicationRecordSourceAt(std::string_view key,
                                  std::function<nlohmann::json(const TitleTables&, Ticks now)> source);
// A step "ApplicationStartClient" takes for the player before it answers (a wallet the player
// never had is filled); a second step of the same name replaces the first.
void SetStartStep(std::string_view name, std::function<void(ITitleStore&, const std::string& playerId)> step);

// The record a new player starts with under a user-data key, from the title's tables: the
// module's whole record where the title builds one (starters, venue 0), else empty but readable.
nlohmann::json DefaultUserRecord(const TitleTables& tables, std::string_view key);
// The title's record under an application-data key at the title's time now.
nlohmann::json ApplicationRecord(const TitleTables& tables, std::string_view key, Ticks now = 0);

// The whole "applicationData" tree.
nlohmann::json ApplicationData(ITitleStore& store);
// The whole "userData" tree of the player; missing records are created first (stored as the
// title's defaults), and a record an older title stored as a placeholder gets what it lacks.
nlohmann::json UserData(ITitleStore& store, const std::string& playerId);
// The "titlePublisherData" tree.
nlohmann::json TitlePublisherData(ITitleStore& store);

FunctionResult StartClient(const FunctionCall& call);
FunctionResult IntervalDataRefresh(const FunctionCall& call);
FunctionResult MaintenanceStatus(const FunctionCall& call);

}  // namespace ServerState

// Registers the three server-state functions.
void RegisterServerStateFunctions(FunctionHost& host);

}  // namespace Server
