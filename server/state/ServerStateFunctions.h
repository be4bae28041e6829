#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/FunctionHost.h"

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

// The record a new player starts with under a user-data key: empty but readable by its module.
nlohmann::json DefaultUserRecord(std::string_view key);
// The title's record under an application-data key.
nlohmann::json ApplicationRecord(std::string_view key);

// The whole "applicationData" tree.
nlohmann::json ApplicationData(ITitleStore& store);
// The whole "userData" tree of the player; missing records are created first (stored as the
// title's defaults).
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
