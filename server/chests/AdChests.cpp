/*
 * Keeps at most one offered chest per player, from the win that brings it to the call that ends
 * it. OfferVictoryChest writes the chest id into the client's record and counts the offer in the
 * title's own record. OpenAdChest grants the chest, CancelAdChest does not, and both set
 * currentAdChest back to null, which makes room for the next offer.
 */
#include "server/chests/AdChests.h"

#include <variant>

#include "base/time/TimeSpan.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/rewards/FreeRewards.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"

namespace Server::AdChests {

namespace {

using nlohmann::json;

// The offered chest's id; empty when none is offered.
std::string OfferedChest(const json& record) {
    const auto found = record.find("currentAdChest");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

json NewUserRecord() { return json{{"currentAdChest", nullptr}}; }

void OfferVictoryChest(ITitleStore& store, const std::string& playerId, const TitleTables& tables) {
    const std::string& chestId = tables.chests.victoryChestId;
    if (chestId.empty() || !tables.chests.Chest(chestId) || tables.adChest.offersPerDay <= 0) return;
    json record = Economy::LoadRecord(store, playerId, UserRecordKey);
    // An open offer stays as it is and uses up nothing of the day's count.
    if (!OfferedChest(record).empty()) return;
    // The day number is the clock's ticks cut to whole days.
    const auto day = static_cast<int>(store.Now() / Halvoran::TimeSpan::TicksPerDay);
    json offers = Economy::LoadRecord(store, playerId, TitleRecordKey);
    // A count kept under another day is worth 0: with 3 offers a day, 3 stored for day 10 refuse a
    // further one on day 10, and on day 11 the win is saved as offer 1.
    const int today = Economy::IntField(offers, "day", -1) == day ? Economy::IntField(offers, "offers") : 0;
    if (today >= tables.adChest.offersPerDay) return;
    offers["day"] = day;
    offers["offers"] = today + 1;
    Economy::SaveRecord(store, playerId, TitleRecordKey, offers);
    record["currentAdChest"] = chestId;
    Economy::SaveRecord(store, playerId, UserRecordKey, record);
}

FunctionResult OpenAdChest(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    json record = Economy::LoadRecord(call.Store, call.PlayerId, UserRecordKey);
    const std::string chestId = OfferedChest(record);
    // Only the chest the title offered, once: none offered, or already opened, is refused.
    if (chestId.empty() || !tables->chests.Chest(chestId)) return ResponseData::InvalidParameters();
    // Counted only after the offer is known to exist, so a call without one does not use up a
    // video call.
    if (!Economy::CountVideoCall(call.Store, call.PlayerId, *tables))
        return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
    Economy::RewardData chest;
    chest.rewardType = std::string(Economy::RewardTypeChest);
    chest.name = chestId;
    chest.count = 1;
    const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {chest}, RewardSource);
    FreeRewards::AddVideoWatched(call.Store, call.PlayerId, *tables);
    record["currentAdChest"] = nullptr;
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    return ResponseData::Answer(json(granted), std::get<CommonParameters>(common).RespComp);
}

FunctionResult CancelAdChest(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    json record = Economy::LoadRecord(call.Store, call.PlayerId, UserRecordKey);
    // Without an offer nothing is written, and the call still answers with the record.
    if (!OfferedChest(record).empty()) {
        record["currentAdChest"] = nullptr;
        Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
    }
    // For the answer only: a player without a record gets one with currentAdChest null, and it is
    // not stored.
    if (record.empty()) record = NewUserRecord();
    return ResponseData::Answer(record, std::get<CommonParameters>(common).RespComp);
}

}  // namespace Server::AdChests
