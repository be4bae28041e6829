/*
 * Pays out currency for videos, sells chests and serves the daily deals. The handlers share one
 * frame, ShopCall, which checks the parameters, loads the player's shop rolled to now and passes
 * the body a local copy that is stored only if the body saves it. Bodies check the request first,
 * then take the payment, either a charged price or a counted video, and only then grant or redraw.
 * Currency videos and deal refreshes also add to the video chest's count. The registration at the
 * end binds the handlers and the shop's records to the host.
 */
#include "server/shop/ShopFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <variant>

#include "server/economy/ChestDraws.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/economy/Wallet.h"
#include "server/rewards/FreeRewards.h"
#include "server/shop/ShopRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::Shop {

namespace {

using nlohmann::json;
using Economy::IntField;

// Currency codes and chest ids are short names.
constexpr std::size_t MaxNameLength = 64;

FunctionResult TooManyRequests() { return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests)); }

// Writes the whole record back, including whatever the roll in Load changed. A handler that
// refuses never gets here, so its roll is dropped and simply computed again by the next call.
void Save(const FunctionCall& call, const json& record) {
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
}

// The amount is signed from the player's side: a price of 50 is reported as -50.
json CurrencyChange(const std::string& code, std::int64_t amount) {
    return json{{"currency", code}, {"amount", amount}};
}

// The frame of every shop function: the common keys and only the function's own, a defined
// shop, and the player's shop rolled to now; the body answers or refuses.
template <typename Body>
FunctionResult ShopCall(const FunctionCall& call, std::initializer_list<std::string_view> ownKeys, Body body) {
    const auto common = ReadParameters(call.Parameter, ownKeys);
    // ReadParameters yields either a ready refusal, passed on as it is, or the common parameters,
    // whose RespComp goes to the body as its compress flag.
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto tables = call.Store.Tables();
    if (!tables->shop.Defined()) return ResponseData::InvalidParameters();
    // The record lives in this frame and the body gets a reference to it, so pointers into it,
    // such as DealSlot's, hold only until the body returns.
    json record = Load(call.Store, call.PlayerId, *tables);
    return body(record, *tables, std::get<CommonParameters>(common).RespComp);
}

// The slot a deal call names, of the current cycle; null when the call names none.
json* DealSlot(const FunctionCall& call, json& record) {
    const auto slotId = ReadInteger(call.Parameter, "slotId");
    const auto cycle = ReadInteger(call.Parameter, "cycle");
    // Load has already rolled the record, so a client still showing the last cycle's deals is
    // turned away here instead of getting whatever now lies in the same slot.
    if (!slotId || !cycle || *cycle != IntField(record, "currentDailyDealsCycle", -1)) return nullptr;
    json& deals = record["dailyDeals"];
    if (!deals.is_array() || *slotId < 0 || static_cast<std::size_t>(*slotId) >= deals.size()) return nullptr;
    json& slot = deals[static_cast<std::size_t>(*slotId)];
    // A slot whose item the pool could not fill gives nothing.
    if (!slot["rewardData"].is_object() || slot["rewardData"].value("name", std::string()).empty()) return nullptr;
    // Points into the record itself, so that changes made through it are part of what Save writes.
    return &slot;
}

// A slot is free when its price is 0 or less, or when it has no currency: price 50 with an empty
// currency is free too. The buying call refuses free slots and the video call refuses priced ones,
// so a slot can be taken through just one of them. The string is read only after the type test,
// since get would throw on null.
bool IsFree(const json& slot) {
    return IntField(slot, "price") <= 0 || !slot["currency"].is_string() || slot["currency"].get<std::string>().empty();
}

// The slot's reward granted, the slot taken once more; the answer of both deal calls.
json TakeSlot(const FunctionCall& call, json& record, json& slot, const json& currencyChange) {
    const auto granted =
        Economy::GrantRewards(call.Store, call.PlayerId, {slot["rewardData"].get<Economy::RewardData>()}, DealSource);
    slot["purchasedTimes"] = IntField(slot, "purchasedTimes") + 1;
    // The slot is copied after the count went up, so a first purchase shows purchasedTimes 1 to
    // the client.
    json answer{{"rewards", json(granted)}, {"modifyCurrencyResponse", currencyChange}, {"newRewards", slot}};
    Save(call, record);
    return answer;
}

}  // namespace

FunctionResult VideoForCurrencyWatched(const FunctionCall& call) {
    return ShopCall(call, {"currency"}, [&](json& record, const TitleTables& tables, bool compress) {
        const auto currency = ReadText(call.Parameter, "currency", MaxNameLength);
        // The lookup in the table limits the names that can become keys of videosWatched.
        const ShopVideoCurrency* video = currency ? tables.shop.Video(*currency) : nullptr;
        if (!video) return ResponseData::InvalidParameters();
        json& watched = record["videosWatched"];
        const int seen = IntField(watched, video->currency.c_str());
        // With maxWatchTimes 3, a stored 2 passes and becomes 3, and the next call is refused
        // until a roll clears the counts.
        if (seen >= video->maxWatchTimes) return ResponseData::InvalidParameters();
        // Counted after the other checks, so a request refused by them uses up nothing of the
        // day's cap.
        if (!Economy::CountVideoCall(call.Store, call.PlayerId, tables)) return TooManyRequests();
        Economy::RewardData reward;
        reward.rewardType = std::string(Economy::RewardTypeCurrency);
        reward.name = video->currency;
        reward.count = video->currencyAmount;
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {reward}, VideoSource);
        watched[video->currency] = seen + 1;
        Save(call, record);
        // Works on the store and not on the local record, so the shop answered below is the one
        // just saved.
        FreeRewards::AddVideoWatched(call.Store, call.PlayerId, tables);
        return ResponseData::Answer(json{{"rewardData", json(granted.front())}, {"shopUserData", record}}, compress);
    });
}

// Nothing in the shop record changes with a chest, so the body ignores it and does not save.
FunctionResult BuyChestForHardCurrency(const FunctionCall& call) {
    return ShopCall(call, {"chestId"}, [&](json&, const TitleTables& tables, bool compress) {
        const auto chestId = ReadText(call.Parameter, "chestId", MaxNameLength);
        const ShopChestPrices* prices = chestId ? tables.shop.Chest(*chestId) : nullptr;
        // A chest needs both a price in the shop table and an entry in the chest table; with only
        // the price the player would pay for a chest that has no definition.
        if (!prices || !tables.chests.Chest(*chestId)) return ResponseData::InvalidParameters();
        // The title's own venue prices the chest, as the client's venue does on its side.
        const auto venue = static_cast<std::size_t>(std::max(0, Economy::PlayerVenue(call.Store, call.PlayerId, tables)));
        // With prices 10, 20 and 30, venue 1 pays 20, and venue 7 is cut to the last index, 2, and
        // pays 30. A negative venue was raised to 0 before the cast.
        const int price = prices->prices[std::min(venue, prices->prices.size() - 1)];
        // The charge comes before the grant, so a player who cannot pay leaves with nothing
        // granted.
        if (!Economy::Wallet::Charge(call.Store, call.PlayerId, Economy::HardCurrency, price))
            return ResponseData::InvalidParameters();
        Economy::RewardData chest;
        chest.rewardType = std::string(Economy::RewardTypeChest);
        chest.name = *chestId;
        chest.count = 1;
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, {chest}, ChestSource);
        return ResponseData::Answer(
            json{{"rewards", json(granted)},
                 {"modifyCurrencyResponse", CurrencyChange(std::string(Economy::HardCurrency), -price)},
                 {"newRewards", nullptr}},
            compress);
    });
}

FunctionResult BuyDailyDeal(const FunctionCall& call) {
    return ShopCall(call, {"slotId", "cycle"}, [&](json& record, const TitleTables& tables, bool compress) {
        json* slot = DealSlot(call, record);
        // The null test must stay first, as the other two tests read through the pointer. IsFree
        // being false also ensures that currency is a non-empty string for the reads below.
        if (!slot || IsFree(*slot) || IntField(*slot, "purchasedTimes") >= tables.shop.maxCurrencyBuyTimes)
            return ResponseData::InvalidParameters();
        const std::string currency = (*slot)["currency"].get<std::string>();
        const int price = IntField(*slot, "price");
        if (!Economy::Wallet::Charge(call.Store, call.PlayerId, currency, price)) return ResponseData::InvalidParameters();
        return ResponseData::Answer(TakeSlot(call, record, *slot, CurrencyChange(currency, -price)), compress);
    });
}

FunctionResult VideoForDailyDealWatched(const FunctionCall& call) {
    return ShopCall(call, {"slotId", "cycle"}, [&](json& record, const TitleTables& tables, bool compress) {
        json* slot = DealSlot(call, record);
        if (!slot || !IsFree(*slot) || IntField(*slot, "purchasedTimes") >= tables.shop.maxAdComponentBuyTimes)
            return ResponseData::InvalidParameters();
        if (!Economy::CountVideoCall(call.Store, call.PlayerId, tables)) return TooManyRequests();
        // No currency moved, so modifyCurrencyResponse is null in the answer.
        return ResponseData::Answer(TakeSlot(call, record, *slot, nullptr), compress);
    });
}

FunctionResult RefreshDailyDeals(const FunctionCall& call) {
    return ShopCall(call, {"cycle"}, [&](json& record, const TitleTables& tables, bool compress) {
        const auto cycle = ReadInteger(call.Parameter, "cycle");
        // One refresh a cycle: the flag set below holds until Roll deals a new cycle and clears
        // it.
        if (!cycle || *cycle != IntField(record, "currentDailyDealsCycle", -1) ||
            Economy::BoolField(record, "wasDailyDealsRefreshed"))
            return ResponseData::InvalidParameters();
        if (!Economy::CountVideoCall(call.Store, call.PlayerId, tables)) return TooManyRequests();
        json& deals = record["dailyDeals"];
        // Indexing by the table's slot numbers works because Roll keeps dailyDeals as long as the
        // table's list.
        for (const int slot : tables.shop.refreshedSlots)
            deals[static_cast<std::size_t>(slot)] = DrawSlot(call.Store, call.PlayerId, tables, slot);
        // Covers the slots that were not redrawn as well, so a kept deal already taken up to its
        // limit can be taken again.
        for (json& slot : deals) slot["purchasedTimes"] = 0;
        record["wasDailyDealsRefreshed"] = true;
        Save(call, record);
        FreeRewards::AddVideoWatched(call.Store, call.PlayerId, tables);
        return ResponseData::Answer(record, compress);
    });
}

}  // namespace Server::Shop

namespace Server {

void RegisterShopFunctions(FunctionHost& host) {
    using namespace Shop;
    ServerState::SetApplicationRecordSource("shopConfig", [](const TitleTables& tables) { return tables.shop.ApplicationRecord(); });
    ServerState::UserRecordSource userData;
    userData.NewRecord = [](const TitleTables&) { return NewUserRecord(); };
    userData.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                       const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        // Returns the record whether or not the roll changed it.
        return Roll(store, playerId, tables, stored);
    };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(ShopVideoForCurrencyWatched), &VideoForCurrencyWatched);
    host.Register(std::string(ShopBuyChestForHardCurrency), &BuyChestForHardCurrency);
    host.Register(std::string(ShopBuyDailyDeal), &BuyDailyDeal);
    host.Register(std::string(VideoForDailyWatched), &VideoForDailyDealWatched);
    host.Register(std::string(ShopRefreshDailyDeals), &RefreshDailyDeals);
}

}  // namespace Server
