/*
 * Pays out the trophy road one step at a time and publishes the road as an application record. A
 * claim passes the range, trophy and already-claimed checks before anything is granted, and only
 * then is it marked in the player's record and saved. Registration hooks up the claim function,
 * the new player's record and the application record.
 */
#include "server/trophyroad/TrophyRoadFunctions.h"

#include <variant>

#include "server/economy/ClaimedSteps.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/matchmaking/MatchmakingRecords.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::TrophyRoad {

namespace {

using nlohmann::json;

// Starts with the empty list in which ClaimReward looks up and marks claimed levels.
json NewUserRecord() { return json{{"claimedRewards", json::array()}}; }

}  // namespace

FunctionResult ClaimReward(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {"level"});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto level = ReadInteger(call.Parameter, "level");
    const auto tables = call.Store.Tables();
    const TrophyRoadTable& road = tables->trophyRoad;
    // With three entries in trophiesNeeded, levels 0 to 2 pass and 3 is refused. The same index
    // reads rewards below, so that list must be at least as long.
    if (!level || *level < 0 || *level >= static_cast<int>(road.trophiesNeeded.size()))
        return ResponseData::InvalidParameters();
    const auto step = static_cast<std::size_t>(*level);
    // The title's own count decides, never the client's.
    if (Matchmaking::LoadUserRecord(call.Store, call.PlayerId).totalTrophies < road.trophiesNeeded[step])
        return ResponseData::InvalidParameters();
    json record = Economy::LoadRecord(call.Store, call.PlayerId, UserRecordKey);
    if (Economy::IsClaimed(record["claimedRewards"], *level)) return ResponseData::InvalidParameters();
    const auto granted =
        Economy::GrantRewards(call.Store, call.PlayerId, {Economy::RewardOf(road.rewards[step])}, RewardSource);
    // This changes only the local record; without the save that follows, the step could be claimed
    // again.
    Economy::MarkClaimed(record["claimedRewards"], *level);
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return ResponseData::Answer(json(granted), std::get<CommonParameters>(common).RespComp);
}

json ApplicationRecord(const TrophyRoadTable& road) {
    json rewards = json::array();
    // Goes through the same RewardOf as a claim, so the published reward and the granted one come
    // from one conversion.
    for (const TableReward& reward : road.rewards) rewards.push_back(json(Economy::RewardOf(reward)));
    return json{{"trophiesNeeded", road.trophiesNeeded}, {"rewards", std::move(rewards)}};
}

}  // namespace Server::TrophyRoad

namespace Server {

void RegisterTrophyRoadFunctions(FunctionHost& host) {
    using namespace TrophyRoad;
    ServerState::SetApplicationRecordSource("trophyRoadConfig",
                                            [](const TitleTables& tables) { return ApplicationRecord(tables.trophyRoad); });
    ServerState::UserRecordSource userData;
    userData.NewRecord = [](const TitleTables&) { return NewUserRecord(); };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(TrophyRoadClaimReward), &ClaimReward);
}

}  // namespace Server
