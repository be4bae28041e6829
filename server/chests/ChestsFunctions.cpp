/*
 * Registers the chest functions with the host under their names and gives the server-state trees
 * the source of a new chest record.
 */
#include "server/chests/ChestsFunctions.h"

#include <string>
#include <utility>

#include "server/chests/AdChests.h"
#include "server/chests/MysteryRewards.h"
#include "server/state/ServerStateFunctions.h"

namespace Server {

void RegisterChestsFunctions(FunctionHost& host) {
    ServerState::UserRecordSource chests;
    // The tables are not used, since a new chest record is the same for every player: no chest
    // offered.
    chests.NewRecord = [](const TitleTables&) { return AdChests::NewUserRecord(); };
    ServerState::SetUserRecordSource(AdChests::UserRecordKey, std::move(chests));
    host.Register(std::string(AdChests::ChestsOpenAdChest), &AdChests::OpenAdChest);
    host.Register(std::string(AdChests::ChestsCancelAdChest), &AdChests::CancelAdChest);
    host.Register(std::string(MysteryRewards::MysteryRewardsGetReward), &MysteryRewards::GetReward);
    host.Register(std::string(MysteryRewards::MysteryRewardsCancelReward), &MysteryRewards::CancelReward);
    host.Register(std::string(MysteryRewards::DebugMysteryRewardsReset), &MysteryRewards::DebugReset);
}

}  // namespace Server
