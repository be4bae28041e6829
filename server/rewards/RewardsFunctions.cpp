/*
 * Hooks the daily calendar and the free rewards into the host. Each stored record gets a source
 * made of two callbacks, one that builds a new player's record and one that rolls a stored one,
 * and each client function name is bound to its handler. The callbacks capture nothing: store,
 * tables and stored record arrive as arguments on every call.
 */
#include "server/rewards/RewardsFunctions.h"

#include <optional>
#include <string>
#include <utility>

#include "server/rewards/DailyRewards.h"
#include "server/rewards/FreeRewards.h"
#include "server/state/ServerStateFunctions.h"

namespace Server {

void RegisterRewardsFunctions(FunctionHost& host) {
    ServerState::UserRecordSource daily;
    daily.NewRecord = [](const TitleTables&) { return DailyRewards::NewUserRecord(); };
    daily.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                    const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        return DailyRewards::Roll(store, playerId, tables, stored);
    };
    ServerState::SetUserRecordSource(DailyRewards::UserRecordKey, std::move(daily));
    host.Register(std::string(DailyRewards::DailyRewardsClaimReward), &DailyRewards::ClaimReward);
    host.Register(std::string(DailyRewards::DailyRewardsResetUserData), &DailyRewards::ResetUserData);
    host.Register(std::string(DailyRewards::DailyRewardsForceLastLoginDaysAgo), &DailyRewards::ForceLastLoginDaysAgo);

    // Built from the tables passed in at each call, so no copy of the free rewards table is held
    // here.
    ServerState::SetApplicationRecordSource(FreeRewards::ApplicationRecordKey, [](const TitleTables& tables) {
        return FreeRewards::ApplicationRecord(tables.freeRewards);
    });
    ServerState::UserRecordSource freeRewards;
    freeRewards.NewRecord = [](const TitleTables&) { return FreeRewards::NewUserRecord(); };
    freeRewards.Roll = [](ITitleStore& store, const std::string&, const TitleTables& tables,
                   const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        // The list depends on the title's clock and not on the player, hence the unnamed player
        // id. A record comes back on every call, even when the cycle has not changed.
        return FreeRewards::Roll(tables, store.Now(), stored);
    };
    ServerState::SetUserRecordSource(FreeRewards::UserRecordKey, std::move(freeRewards));
    host.Register(std::string(FreeRewards::FreeRewardsVideoWatchedForFreeReward), &FreeRewards::VideoWatchedForFreeReward);
    host.Register(std::string(FreeRewards::FreeRewardsClaimVideoChest), &FreeRewards::ClaimVideoChest);
}

}  // namespace Server
