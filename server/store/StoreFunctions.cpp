/*
 * Answers two calls about a player's bought items: one uses up an instance and pays its rewards,
 * the other ticks a purchase off the list awaiting its bind. Both check the parameters first, then
 * load the player's item record, change it in memory and write it back whole. StoreItems adds the
 * instances and unbound entries that are looked up here. A refusal returns before the save, so the
 * stored item record keeps its former state.
 */
#include "server/store/StoreFunctions.h"

#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/economy/Grants.h"
#include "server/specialoffers/SpecialOffersFunctions.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"
#include "server/store/StoreItems.h"
#include "server/title/TitleTables.h"

namespace Server::Store {

namespace {

using nlohmann::json;

// No price of the catalogue comes near it; a bind beyond it is no purchase.
constexpr int MaxBoundAmount = 1'000'000;
constexpr std::size_t MaxTextLength = 64;

// UserData goes in as dumped text, a JSON string inside the JSON answer. It is read from the store
// at this moment, so a grant must be made and the record saved before this runs.
json Answer(json rewards, ITitleStore &store, const std::string &playerId) {
  return json{{"Rewards", std::move(rewards)},
              {"UserData", ServerState::UserData(store, playerId).dump()}};
}

} // namespace

FunctionResult ConsumeViaServer(const FunctionCall &call) {
  const auto common =
      ReadParameters(call.Parameter, {"itemInstanceId", "currencyKey",
                                      "currencyAmount", "itemName", "count"});
  if (const auto *refusal = std::get_if<FunctionResult>(&common))
    return *refusal;
  const bool compress = std::get<CommonParameters>(common).RespComp;
  const auto instanceId =
      ReadText(call.Parameter, "itemInstanceId", MaxTextLength);
  const auto itemName = ReadText(call.Parameter, "itemName", MaxTextLength);
  const auto amount = ReadInteger(call.Parameter, "currencyAmount");
  const auto count = ReadInteger(call.Parameter, "count");
  // A purchase without a currency sends none.
  std::optional<std::string> currency;
  // Only an explicit null becomes the empty currency; a key that is absent goes through ReadText
  // like the other texts.
  if (const auto key = call.Parameter.find("currencyKey");
      key != call.Parameter.end() && key->is_null())
    currency = std::string();
  else
    currency = ReadText(call.Parameter, "currencyKey", MaxTextLength);
  if (!instanceId || !itemName || !amount || !count || !currency)
    return ResponseData::InvalidParameters();

  const auto tables = call.Store.Tables();
  json record = LoadItems(call.Store, call.PlayerId);
  // The pointer leads into record, so the writes through it below are what SaveItems stores.
  // Record must stay alive and its instance list unchanged in size while the pointer is in use.
  json *instance = FindInstance(record, *instanceId);
  const StoreItem *item = tables->store.Item(*itemName);
  if (!instance || !item || !item->HasTag("server") ||
      instance->value("ItemId", std::string()) != *itemName ||
      instance->value("UnitCurrency", std::string()) != *currency ||
      instance->value("UnitPrice", std::int64_t{-1}) != *amount ||
      *count != item->count)
    return ResponseData::InvalidParameters();
  // This stands before the check of uses left: after its consumption a single-use instance has 0
  // left and would be refused there instead of getting its first answer again. An instance with
  // several uses also ends here on a repeat, so this function takes at most one use from it.
  if (const auto kept = instance->find("serverAnswer"); kept != instance->end())
    return ResponseData::Answer(Answer(*kept, call.Store, call.PlayerId),
                                compress);
  const std::int64_t left = instance->value("RemainingUses", std::int64_t{0});
  if (left <= 0)
    return ResponseData::InvalidParameters();

  json rewards = json::array();
  // An item without an offer is consumed all the same and answers an empty reward list.
  if (tables->specialOffers.Offer(item->itemId)) {
    const auto paid = SpecialOffers::GrantOfferPurchase(
        call.Store, call.PlayerId, *tables, item->itemId);
    // The offer is not for sale to the player now: the instance stays
    // unconsumed.
    if (!paid)
      return ResponseData::InvalidParameters();
    rewards = *paid;
  }
  (*instance)["RemainingUses"] = left - 1;
  (*instance)["serverAnswer"] = rewards;
  // Writes back the record loaded before the grant. A step between load and save that stored the
  // items record by another route would have its change overwritten here.
  SaveItems(call.Store, call.PlayerId, record);
  return ResponseData::Answer(
      Answer(std::move(rewards), call.Store, call.PlayerId), compress);
}

FunctionResult ExternalCurrencyBindToUserData(const FunctionCall &call) {
  const auto common = ReadParameters(
      call.Parameter, {"currency", "amount", "rewardName", "rewardCount"});
  if (const auto *refusal = std::get_if<FunctionResult>(&common))
    return *refusal;
  const bool compress = std::get<CommonParameters>(common).RespComp;
  const auto currency = ReadText(call.Parameter, "currency", MaxTextLength);
  const auto amount = ReadInteger(call.Parameter, "amount");
  // Amounts from 1 to 1,000,000 inclusive pass.
  if (!currency ||
      (*currency != "SC" && *currency != "HC" && *currency != RealMoney) ||
      !amount || *amount <= 0 || *amount > MaxBoundAmount)
    return ResponseData::InvalidParameters();
  json record = LoadItems(call.Store, call.PlayerId);
  json &unbound = record["unbound"];
  if (!unbound.is_array())
    unbound = json::array();
  for (auto entry = unbound.begin(); entry != unbound.end(); ++entry) {
    if (entry->value("currency", std::string()) == *currency &&
        entry->value("amount", std::int64_t{-1}) == *amount) {
      // Takes off one entry only, so two purchases at the same currency and price need two binds.
      // The erase invalidates the loop's iterator; the return right after keeps it from being used
      // again.
      unbound.erase(entry);
      SaveItems(call.Store, call.PlayerId, record);
      return ResponseData::Answer(std::string("TRUE"), compress);
    }
  }
  // Matches no purchase: ignored.
  return ResponseData::Answer(std::string("FALSE"), compress);
}

} // namespace Server::Store

namespace Server {

void RegisterStoreFunctions(FunctionHost &host) {
  host.Register(std::string(Store::ConsumeViaServerFunction),
                &Store::ConsumeViaServer);
  host.Register(std::string(Store::ExternalCurrencyBindFunction),
                &Store::ExternalCurrencyBindToUserData);
}

} // namespace Server
