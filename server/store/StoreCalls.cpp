/*
 * Serves the store's catalogue, inventory, purchase and consume calls, from both ends. The typed
 * functions turn a request into JSON text, run it by call name for a session ticket and read the
 * answer back into a result type. The handlers registered under those same names work on the JSON
 * parameter, the title's tables and the player's stored items and wallet. Purchase and Consume
 * make all their checks before they change anything, so a refused call leaves no partial change of
 * theirs behind.
 */
#include "server/store/StoreCalls.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/api/WireCodecs.h"
#include "server/economy/Wallet.h"
#include "server/store/StoreItems.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Store {

namespace {

using nlohmann::json;
using PlayFab::PlayFabErrorCode;
using namespace PlayFab::ClientModels;

// Every refusal here is a 400, so callers tell them apart by the error code. The error's name is
// derived from that code, which keeps the two in step.
FunctionResult CallError(PlayFabErrorCode code, std::string message) {
  return FunctionResult::Error(MakeFunctionError(
      400, "BadRequest", static_cast<int>(code),
      std::string(PlayFab::PlayFabErrorCodeName(code)), std::move(message)));
}

FunctionResult InvalidParams(std::string message) {
  return CallError(PlayFabErrorCode::InvalidParams, std::move(message));
}

// The call's request in its wire form, its answer read back by the wire codecs.
template <typename Result, typename Request>
TitleOutcome<Result> Run(std::string_view call,
                         const std::string &sessionTicket,
                         const Request &request) {
  nlohmann::ordered_json parameter = request;
  std::string text;
  // dump() throws on a string that is not valid UTF-8. Catching it here gives the caller an
  // ordinary InvalidParams error, and the call is never executed.
  try {
    text = parameter.dump();
  } catch (const nlohmann::json::exception &) {
    return PlayFab::PlayFabError{400,
                                 "BadRequest",
                                 PlayFabErrorCode::InvalidParams,
                                 "The request is not UTF-8.",
                                 {},
                                 {}};
  }
  auto outcome =
      SqliteTitleStore::ExecuteCall(sessionTicket, std::string(call), text);
  // The outcome holds either an error, passed on unchanged, or the answer's JSON text.
  if (auto *error = std::get_if<PlayFab::PlayFabError>(&outcome))
    return std::move(*error);
  return nlohmann::ordered_json::parse(std::get<std::string>(outcome))
      .get<Result>();
}

// Gives null both for a missing key and for a value that is not a string, so callers need one
// check. The pointer refers into parameter and is valid only while that object lives unchanged.
const json *TextMember(const json &parameter, const char *key) {
  const auto found = parameter.find(key);
  return found != parameter.end() && found->is_string() ? &*found : nullptr;
}

// A request for another catalogue than the title's one.
bool OtherCatalogue(const json &parameter, const TitleTables &tables) {
  // A missing, null or empty version means the title's own catalogue. Any other type, such as the
  // number 1, counts as another catalogue.
  const auto version = parameter.find("CatalogVersion");
  if (version == parameter.end() || version->is_null())
    return false;
  // The type test must come first, because get<std::string>() throws on a value that is not a
  // string.
  return !version->is_string() || (!version->get<std::string>().empty() &&
                                   *version != tables.store.catalogVersion);
}

FunctionResult Catalogue(const FunctionCall &call) {
  const auto tables = call.Store.Tables();
  if (OtherCatalogue(call.Parameter, *tables))
    return InvalidParams("The title has no such catalogue version.");
  json catalog = json::array();
  for (const StoreItem &item : tables->store.items) {
    // CustomData is sent as JSON text inside a string, not as a nested object, so the reader has
    // to parse it separately.
    json entry{{"ItemId", item.itemId},
               {"CatalogVersion", tables->store.catalogVersion},
               {"DisplayName", item.displayName},
               {"VirtualCurrencyPrices", item.prices},
               {"Tags", item.tags},
               {"CustomData", item.customData.dump()},
               {"Consumable", json{{"UsageCount", item.usageCount}}}};
    // An item without bundled currencies has no "Bundle" key at all, rather than a null one.
    if (item.bundledCurrencies)
      entry["Bundle"] =
          json{{"BundledVirtualCurrencies", *item.bundledCurrencies}};
    catalog.push_back(std::move(entry));
  }
  return FunctionResult::Answer(json{{"Catalog", std::move(catalog)}});
}

FunctionResult Inventory(const FunctionCall &call) {
  const auto tables = call.Store.Tables();
  json record = LoadItems(call.Store, call.PlayerId);
  json inventory = json::array();
  // Consume lowers an instance to 0 uses without erasing it, so used-up instances are skipped
  // here. One with no "RemainingUses" counts as 0 and is left out too.
  for (const json &instance : record.value("instances", json::array()))
    if (instance.value("RemainingUses", 0) > 0)
      inventory.push_back(Answered(instance));
  json wallet = json::object();
  // The new-account table serves as the list of the title's currencies, so a currency is answered
  // even when its balance is 0. Purchase accepts the same set.
  for (const auto &[code, amount] : tables->wallet.newAccount) {
    const std::int64_t balance =
        Economy::Wallet::Balance(call.Store, call.PlayerId, code);
    // Balances are 64-bit but the answer carries 32-bit numbers. A balance of 3000000000 is shown
    // as 2147483647, where a bare cast would give -1294967296. Only the shown number is limited;
    // the stored balance is not touched.
    wallet[code] = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(balance, INT32_MIN, INT32_MAX));
  }
  return FunctionResult::Answer(json{{"Inventory", std::move(inventory)},
                                     {"VirtualCurrency", std::move(wallet)}});
}

// The checks run from the request's shape through catalogue, item, currency and price to the
// balance, and the first that fails decides the error code. Charge is the first step that changes
// the player's state, so new checks belong before it.
FunctionResult Purchase(const FunctionCall &call) {
  const json *itemId = TextMember(call.Parameter, "ItemId");
  const json *currency = TextMember(call.Parameter, "VirtualCurrency");
  const auto price = call.Parameter.find("Price");
  if (!itemId || !currency || price == call.Parameter.end() ||
      !price->is_number_integer())
    return InvalidParams(
        "ItemId and VirtualCurrency are texts and Price a number.");
  const auto tables = call.Store.Tables();
  if (OtherCatalogue(call.Parameter, *tables))
    return InvalidParams("The title has no such catalogue version.");
  const StoreItem *item = tables->store.Item(itemId->get<std::string>());
  if (!item)
    return CallError(PlayFabErrorCode::ItemNotFound,
                     "The catalogue has no such item.");
  const std::string code = currency->get<std::string>();
  const auto &wallet = tables->wallet.newAccount;
  // Separates a currency the title does not have at all from one it has but does not sell this
  // item for, which is refused below with a different code.
  if (std::none_of(wallet.begin(), wallet.end(),
                   [&](const auto &entry) { return entry.first == code; }))
    return CallError(PlayFabErrorCode::InvalidVirtualCurrency,
                     "The title has no such virtual currency.");
  const auto listed = item->Price(code);
  // A listed price of 0 means not for sale in that currency; it does not make the item free.
  if (!listed || *listed == 0)
    return CallError(PlayFabErrorCode::WrongVirtualCurrency,
                     "The item is not sold for that currency.");
  // The caller's price is only compared, never charged. If the catalogue lists 120 and the client
  // still shows 100, the purchase is refused instead of costing the player more than was
  // displayed.
  if (price->get<std::int64_t>() != static_cast<std::int64_t>(*listed))
    return CallError(PlayFabErrorCode::WrongPrice,
                     "The price is not the catalogue's.");
  // Must stay ahead of GrantItem: a failed charge ends the call here, before any item is granted.
  if (!Economy::Wallet::Charge(call.Store, call.PlayerId, code, *listed))
    return CallError(PlayFabErrorCode::InsufficientFunds,
                     "The balance is lower than the price.");
  json instance =
      GrantItem(call.Store, call.PlayerId, *tables, *item, code, *listed);
  return FunctionResult::Answer(
      json{{"Items", json::array({std::move(instance)})}});
}

FunctionResult Consume(const FunctionCall &call) {
  const json *instanceId = TextMember(call.Parameter, "ItemInstanceId");
  const auto count = call.Parameter.find("ConsumeCount");
  // The lower bound matters for the subtraction below: a count of -5 would add five uses. An
  // unsigned value too large for int64 turns negative when read and is refused by the same test.
  if (!instanceId || count == call.Parameter.end() ||
      !count->is_number_integer() || count->get<std::int64_t>() < 1 ||
      count->get<std::int64_t>() > INT32_MAX)
    return InvalidParams(
        "ItemInstanceId is a text and ConsumeCount a positive number.");
  json record = LoadItems(call.Store, call.PlayerId);
  // The pointer leads into record, so the change made through it is what SaveItems stores. Do not
  // add or remove instances in record while it is in use.
  json *instance = FindInstance(record, instanceId->get<std::string>());
  if (!instance)
    return CallError(PlayFabErrorCode::ItemNotFound,
                     "The player holds no such item instance.");
  // With 3 uses left, a count of 3 succeeds and answers 0, while a count of 4 is refused and
  // nothing is saved.
  const std::int64_t left = instance->value("RemainingUses", std::int64_t{0});
  if (left < count->get<std::int64_t>())
    return CallError(PlayFabErrorCode::NoRemainingUses,
                     "The item instance has not that many uses left.");
  (*instance)["RemainingUses"] = left - count->get<std::int64_t>();
  const json answer{{"ItemInstanceId", *instanceId},
                    {"RemainingUses", (*instance)["RemainingUses"]}};
  SaveItems(call.Store, call.PlayerId, record);
  return FunctionResult::Answer(answer);
}

} // namespace

TitleOutcome<GetCatalogItemsResult>
GetCatalogItems(const std::string &sessionTicket,
                const GetCatalogItemsRequest &request) {
  // The result type appears in no argument, so it has to be named; the request type is deduced.
  return Run<GetCatalogItemsResult>(GetCatalogItemsCall, sessionTicket,
                                    request);
}

TitleOutcome<GetUserInventoryResult>
GetUserInventory(const std::string &sessionTicket,
                 const GetUserInventoryRequest &request) {
  return Run<GetUserInventoryResult>(GetUserInventoryCall, sessionTicket,
                                     request);
}

TitleOutcome<PurchaseItemResult>
PurchaseItem(const std::string &sessionTicket,
             const PurchaseItemRequest &request) {
  return Run<PurchaseItemResult>(PurchaseItemCall, sessionTicket, request);
}

TitleOutcome<ConsumeItemResult> ConsumeItem(const std::string &sessionTicket,
                                            const ConsumeItemRequest &request) {
  return Run<ConsumeItemResult>(ConsumeItemCall, sessionTicket, request);
}

} // namespace Server::Store

namespace Server {

// The names must be the constants that the typed functions above pass to Run, since the name is
// all that links a call to its handler.
void RegisterStoreCalls(FunctionHost &host) {
  host.Register(std::string(Store::GetCatalogItemsCall), Store::Catalogue);
  host.Register(std::string(Store::GetUserInventoryCall), Store::Inventory);
  host.Register(std::string(Store::PurchaseItemCall), Store::Purchase);
  host.Register(std::string(Store::ConsumeItemCall), Store::Consume);
}

} // namespace Server
