/*
 * Answers the client's special-offer calls and pays out bought offers. SetAsSeen and
 * GrantOfferPurchase start from Load, which ends and starts runs by the clock, change the returned
 * record in place and write it back with Save. ResetUserData rolls a new record instead of the
 * stored one. The registration also hands the server state a record source built on the same
 * NewUserRecord and Roll, so both routes to the offers share one set of rules.
 */
#include "server/specialoffers/SpecialOffersFunctions.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "base/time/DateTime.h"
#include "server/economy/ChestDraws.h"
#include "server/economy/PlayerRecords.h"
#include "server/specialoffers/SpecialOffersRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::SpecialOffers {

namespace {

using nlohmann::json;
using Economy::IntField;

// The "s" form is sortable text in whole seconds, such as 2024-05-01T13:00:00; the fraction is
// dropped.
std::string TimeText(Ticks ticks) { return Halvoran::DateTime(ticks, Halvoran::DateTimeKind::Utc).ToString("s"); }
std::string DateText(Ticks ticks) {
    return Halvoran::DateTime(ticks, Halvoran::DateTimeKind::Utc).ToString("yyyy-MM-dd");
}

bool Lists(const json& list, const char* key, const std::string& value) {
    // Entries that are not objects are passed over, and an entry without the key compares as an
    // empty text.
    return std::any_of(list.begin(), list.end(),
                       [&](const json& entry) { return entry.is_object() && entry.value(key, std::string()) == value; });
}

FunctionResult UserDataAnswer(const json& record, bool compress) {
    return ResponseData::Answer(json{{"UserData", record}}, compress);
}

}  // namespace

FunctionResult SetAsSeen(const FunctionCall& call) {
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    json record = Load(call.Store, call.PlayerId, *tables);
    const Ticks now = call.Store.Now();
    // This reference stays valid while ListOf adds other keys below, because nlohmann::json keeps
    // object members in a std::map, whose nodes do not move.
    json& shown = ListOf(record, "offersShown");
    bool any = false;
    for (json& offer : ListOf(record, "currentOffers")) {
        // Roll kept only objects whose id the table knows, so value() meets no other type here.
        const std::string offerId = offer.value("OfferId", std::string());
        offer["WasSeen"] = true;
        any = true;
        // An offer already listed keeps the date of its first showing; a later call does not date
        // it again.
        if (!Lists(shown, "OfferId", offerId)) shown.push_back(json{{"OfferId", offerId}, {"StatusDate", TimeText(now)}});
    }
    if (any) {
        json& dates = ListOf(record, "offersSeenDates");
        const std::string today = DateText(now);
        // Dates are compared as day texts, so two calls on 2024-05-01 leave one entry, while
        // lastSeenOfferDate moves on with each call that finds a running offer.
        if (std::find(dates.begin(), dates.end(), json(today)) == dates.end()) dates.push_back(today);
        record["lastSeenOfferDate"] = TimeText(now);
    }
    // Saved even when no offer is running, since Load may have ended or started runs.
    Save(call.Store, call.PlayerId, record);
    return UserDataAnswer(record, std::get<CommonParameters>(common).RespComp);
}

FunctionResult ResetUserData(const FunctionCall& call) {
    if (!call.Store.DebugFunctionsEnabled()) return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto common = ReadParameters(call.Parameter, {});
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    // The venues count afresh from where the player is now.
    Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey,
                        json{{"highestVenueId", Economy::PlayerVenue(call.Store, call.PlayerId, *tables)}});
    // The venue has to be stored before this call: Roll compares the player's venue with it and
    // would otherwise take the present one for a new arena. The matches offer can start at once,
    // because the new record has no fired triggers and the reported matches are not reset.
    const json record = Roll(call.Store, call.PlayerId, *tables, NewUserRecord());
    Save(call.Store, call.PlayerId, record);
    return UserDataAnswer(record, std::get<CommonParameters>(common).RespComp);
}

std::optional<std::vector<Economy::RewardData>> GrantOfferPurchase(ITitleStore& store, const std::string& playerId,
                                                                   const TitleTables& tables,
                                                                   const std::string& offerId) {
    const SpecialOfferRow* row = tables.specialOffers.Offer(offerId);
    if (!row) return std::nullopt;
    json record = Load(store, playerId, tables);
    json& offers = ListOf(record, "currentOffers");
    // The iterator points into currentOffers and is used until the end, so nothing below may add
    // to or remove from that list.
    const auto run = std::find_if(offers.begin(), offers.end(), [&](const json& offer) {
        return offer.is_object() && offer.value("OfferId", std::string()) == offerId;
    });
    if (run == offers.end() || Economy::BoolField(*run, "Used") || IntField(*run, "BuyCount") >= row->buyLimit)
        return std::nullopt;

    std::vector<Economy::RewardData> rewards;
    for (const auto& reward : row->rewards) rewards.push_back(Economy::RewardOf(reward));
    // Granting comes before the bookkeeping: when it throws, the purchase is not counted and the
    // record is not saved.
    auto granted = Economy::GrantRewards(store, playerId, std::move(rewards), RewardSource);

    const Ticks now = store.Now();
    // With a buyLimit of 2, the first purchase stores BuyCount 1 and Used false; the second stores
    // 2 and true and lists the offer as bought out. The used-up run stays in currentOffers until
    // Roll ends it by its hours.
    const int bought = IntField(*run, "BuyCount") + 1;
    (*run)["BuyCount"] = bought;
    (*run)["Used"] = bought >= row->buyLimit;
    ListOf(record, "purchaseHistory")
        .push_back(json{{"ItemId", offerId}, {"TimeStamp", TimeText(now)}, {"BasePrice", row->price}});
    if (bought >= row->buyLimit)
        ListOf(record, "offersBoughtOut").push_back(json{{"OfferId", offerId}, {"StatusDate", TimeText(now)}});
    Save(store, playerId, record);
    return granted;
}

}  // namespace Server::SpecialOffers

namespace Server {

void RegisterSpecialOffersFunctions(FunctionHost& host) {
    using namespace SpecialOffers;
    ServerState::UserRecordSource userData;
    userData.NewRecord = [](const TitleTables&) { return NewUserRecord(); };
    userData.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                       const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        // Roll takes its record by value, so the stored one is left as it is, and the optional
        // returned here is always filled.
        return Roll(store, playerId, tables, stored);
    };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(SpecialOffersSetAsSeen), &SetAsSeen);
    host.Register(std::string(SpecialOffersResetUserData), &ResetUserData);
}

}  // namespace Server
