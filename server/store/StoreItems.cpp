/*
 * Keeps each player's bought instances and the purchases awaiting a bind in one JSON record, and
 * applies what a purchase gives. Both grant functions go through NewInstance, which adds the
 * instance, trims the two lists, saves the record and counts real money. GrantItem then adds the
 * effects of the catalogue item, each written to the store by its own step. Loading returns a
 * copy, so a change lasts only once SaveItems has written it.
 */
#include "server/store/StoreItems.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/time/DateTime.h"
#include "server/api/WireCodecs.h"
#include "server/battlepass/BattlePassRecords.h"
#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/skillshot/SkillshotRecords.h"
#include "server/upselling/UpsellingFunctions.h"

namespace Server::Store {

namespace {

using nlohmann::json;

// Purchases awaiting the client's bind call, newest last; the oldest go beyond
// this.
constexpr std::size_t MaxUnboundPurchases = 32;
// Used-up instances kept (their consumption's answer is repeated), newest last.
constexpr std::size_t MaxUsedInstances = 64;

// Puts an empty array in place of a missing or non-array value, so callers can iterate and append
// without checking. This writes to the record, which is why FindInstance needs it mutable.
json &ListOf(json &record, const char *key) {
  if (!record.contains(key) || !record[key].is_array())
    record[key] = json::array();
  return record[key];
}

// The sum stops at INT64_MAX instead of wrapping: with INT64_MAX - 1 spent, a price of 5 stores
// INT64_MAX.
void CountRealMoney(ITitleStore &store, const std::string &playerId,
                    std::uint32_t price) {
  json profile =
      Economy::LoadRecord(store, playerId, Economy::ProfileRecordKey);
  const std::int64_t spent = profile.value("spentRealMoney", std::int64_t{0});
  std::int64_t total = 0;
  if (__builtin_add_overflow(spent, static_cast<std::int64_t>(price), &total))
    total = INT64_MAX;
  profile["spentRealMoney"] = total;
  Economy::SaveRecord(store, playerId, Economy::ProfileRecordKey, profile);
}

json NewInstance(ITitleStore &store, const std::string &playerId,
                 const std::string &itemId, const std::string &displayName,
                 const std::string &catalogVersion, std::uint32_t uses,
                 std::string_view currency, std::uint32_t price) {
  json record = LoadItems(store, playerId);
  // The counter's name holds no player, so all players draw their instance numbers from the same
  // one.
  const std::int64_t number = store.TakeCounter("store.itemInstances");
  char id[24];
  // Sixteen hex digits padded with zeros, so 255 becomes 00000000000000FF; with the terminator
  // that takes 17 of the 24 characters.
  std::snprintf(id, sizeof id, "%016llX",
                static_cast<unsigned long long>(number));
  json instance{
      {"ItemId", itemId},
      {"ItemInstanceId", id},
      {"CatalogVersion", catalogVersion},
      {"DisplayName", displayName},
      {"PurchaseDate", PlayFab::Wire::FormatDateTime(Halvoran::DateTime(
                           store.Now(), Halvoran::DateTimeKind::Utc))},
      {"RemainingUses", uses},
      {"UnitCurrency", currency},
      {"UnitPrice", price}};
  json &instances = ListOf(record, "instances");
  instances.push_back(instance);
  // Used-up instances beyond the bound go, the oldest first.
  std::size_t used = static_cast<std::size_t>(
      std::count_if(instances.begin(), instances.end(), [](const json &entry) {
        return entry.value("RemainingUses", 0) <= 0;
      }));
  // With 66 used-up instances the first two of them go, while those with uses left stay wherever
  // they stand. Once an instance is gone, a repeated ConsumeViaServer for it is refused, as its
  // kept answer went with it.
  for (auto entry = instances.begin();
       used > MaxUsedInstances && entry != instances.end();) {
    if (entry->value("RemainingUses", 0) <= 0) {
      // Erase returns the entry that follows, so only the other branch steps forward.
      entry = instances.erase(entry);
      --used;
    } else {
      ++entry;
    }
  }
  json &unbound = ListOf(record, "unbound");
  unbound.push_back(json{{"currency", currency}, {"amount", price}});
  // The 33rd waiting purchase pushes out the first, which a later bind can then no longer match.
  while (unbound.size() > MaxUnboundPurchases)
    unbound.erase(unbound.begin());
  SaveItems(store, playerId, record);
  if (currency == RealMoney)
    CountRealMoney(store, playerId, price);
  return Answered(instance);
}

} // namespace

json LoadItems(ITitleStore &store, const std::string &playerId) {
  json record = Economy::LoadRecord(store, playerId, ItemsRecordKey);
  // A record of another JSON type is replaced by an empty object, since access by key would throw
  // on it.
  if (!record.is_object())
    record = json::object();
  return record;
}

void SaveItems(ITitleStore &store, const std::string &playerId,
               const json &record) {
  Economy::SaveRecord(store, playerId, ItemsRecordKey, record);
}

json *FindInstance(json &record, std::string_view instanceId) {
  for (json &instance : ListOf(record, "instances"))
    if (instance.is_object() &&
        instance.value("ItemInstanceId", std::string()) == instanceId)
      return &instance;
  return nullptr;
}

// Works on a copy: the kept answer stays in the record, and an instance without one comes back
// unchanged.
json Answered(const json &instance) {
  json answered = instance;
  answered.erase("serverAnswer");
  return answered;
}

// The instance is saved before the currencies, the pass and the charges are given. Nothing here
// takes it back when a later step throws; that is left to the transaction around the call.
json GrantItem(ITitleStore &store, const std::string &playerId,
               const TitleTables &tables, const StoreItem &item,
               std::string_view currency, std::uint32_t price) {
  json instance = NewInstance(store, playerId, item.itemId, item.displayName,
                              tables.store.catalogVersion, item.usageCount,
                              currency, price);
  if (item.bundledCurrencies) {
    std::vector<Economy::RewardData> rewards;
    for (const auto &[code, amount] : *item.bundledCurrencies)
      if (amount > 0)
        rewards.push_back(
            {std::string(Economy::RewardTypeCurrency), code, amount, {}, 0, 0});
    Economy::GrantRewards(store, playerId, std::move(rewards), RewardSource);
    // The lookup relies on IsGemBundle holding only for bundles with an "HC" entry.
    if (item.IsGemBundle())
      Upselling::CountBoughtGems(store, playerId, tables,
                                 item.bundledCurrencies->at("HC"));
  }
  // The two tags exclude each other here: an item carrying both gives the pass and no charges.
  if (item.HasTag("premiumPass")) {
    json pass = BattlePass::Load(store, playerId, tables);
    // Buying the pass while it is active leaves premiumActiveTimes as it was, so the field counts
    // activations and not purchases.
    if (!Economy::BoolField(pass, "isPremiumActive")) {
      pass["isPremiumActive"] = true;
      pass["premiumActiveTimes"] =
          Economy::IntField(pass, "premiumActiveTimes") + 1;
    }
    Economy::SaveRecord(store, playerId, BattlePass::UserRecordKey, pass);
  } else if (item.HasTag("skillshot")) {
    Skillshot::AddPremiumCharges(store, playerId, tables, item.count);
  }
  if (Upselling::IsOfferItem(tables, item.itemId))
    Upselling::ActivateOffer(store, playerId, tables);
  return instance;
}

// The item id doubles as display name, the catalogue version stays empty and the instance has one
// use.
json GrantBareItem(ITitleStore &store, const std::string &playerId,
                   const std::string &itemId, std::string_view currency,
                   std::uint32_t price) {
  return NewInstance(store, playerId, itemId, itemId, {}, 1, currency, price);
}

} // namespace Server::Store
