/*
 * Reads the title's shop from the seed's store node and answers lookups on it. ParseStoreTable
 * first fills the items, throwing on entries that break its rules, and then uses the client's
 * configuration to tie platform product ids to those items. The second step searches the items, so
 * it must stay after the first. Lookups return pointers into the table's item list, which hold
 * only while that list is not changed.
 */
#include "server/title/StoreTables.h"

#include <algorithm>
#include <stdexcept>

#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

bool StoreItem::HasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A currency the item has no price in gives nullopt, which is not the same as a price of 0.
std::optional<std::uint32_t> StoreItem::Price(std::string_view currency) const {
  const auto found = prices.find(std::string(currency));
  if (found == prices.end())
    return std::nullopt;
  return found->second;
}

// True only when HC is the sole bundled currency; HC together with a second one gives false, as
// does an item without a bundle. The amount plays no part.
bool StoreItem::IsGemBundle() const {
  return bundledCurrencies && bundledCurrencies->size() == 1 &&
         bundledCurrencies->count("HC") == 1;
}

const StoreItem *StoreTable::Item(std::string_view itemId) const {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const StoreItem &item) {
        return item.itemId == itemId;
      });
  return found == items.end() ? nullptr : &*found;
}

// Goes from product id to item id to item, and gives null when either step finds nothing.
const StoreItem *
StoreTable::ItemOfStoreProduct(std::string_view storeProductId) const {
  const auto found = storeProducts.find(storeProductId);
  return found == storeProducts.end() ? nullptr : Item(found->second);
}

void ParseStoreTable(const nlohmann::json &config, const nlohmann::json &seed,
                     TitleTables &tables) {
  using Content::Member;
  using Content::Value;
  using Content::ValueOr;
  const auto node = seed.find("store");
  // Without the node the table stays as it was, and the product ids are not read either.
  if (node == seed.end())
    return;
  const std::string where = "Title/TitleSeed store";
  StoreTable &table = tables.store;
  table.catalogVersion = Value<std::string>(*node, "catalogVersion", where);
  const std::string itemsAt = where + ".items";
  for (const nlohmann::json &entry : Member(*node, "items", where)) {
    StoreItem item;
    item.itemId = Value<std::string>(entry, "ItemId", itemsAt);
    const std::string at = itemsAt + " " + item.itemId;
    // Each item joins the table at the end of its round, so this lookup sees exactly the earlier
    // entries and catches a repeated id.
    if (item.itemId.empty() || table.Item(item.itemId))
      throw std::runtime_error(itemsAt + " holds an empty or repeated ItemId");
    item.displayName = ValueOr<std::string>(entry, "DisplayName", "");
    item.tags = ValueOr<std::vector<std::string>>(entry, "Tags", {});
    item.prices = ValueOr<std::map<std::string, std::uint32_t>>(
        entry, "VirtualCurrencyPrices", {});
    if (item.prices.empty())
      throw std::runtime_error(at + " has no price");
    item.customData =
        ValueOr<nlohmann::json>(entry, "CustomData", nlohmann::json::object());
    if (!item.customData.is_object())
      throw std::runtime_error(at + ".CustomData is not an object");
    item.count = ValueOr<std::int32_t>(item.customData, "count", 0);
    // A missing or null Bundle leaves the currencies unset.
    if (const auto bundle = entry.find("Bundle");
        bundle != entry.end() && !bundle->is_null())
      item.bundledCurrencies = ValueOr<std::map<std::string, std::uint32_t>>(
          *bundle, "BundledVirtualCurrencies", {});
    item.usageCount = ValueOr<std::uint32_t>(
        ValueOr<nlohmann::json>(entry, "Consumable", nlohmann::json::object()),
        "UsageCount", 1);
    // An item without a usage count gets 1, so only an explicit 0 ends up here.
    if (item.usageCount == 0)
      throw std::runtime_error(at + ".Consumable.UsageCount is 0");
    // The count falls back to 0 above, so an item with one of these tags is refused for a missing
    // count as well as for a negative one.
    if ((item.HasTag("premiumPass") || item.HasTag("skillshot")) &&
        item.count <= 0)
      throw std::runtime_error(
          at + " grants units but its CustomData.count is not positive");
    table.items.push_back(std::move(item));
  }
  // The platform's product ids of the items sold for real money, as the
  // client's store names them.
  const auto store = config.find("iapsAndroidGooglePlayStore");
  if (store == config.end())
    return;
  for (const nlohmann::json &product :
       ValueOr<nlohmann::json>(*store, "products", nlohmann::json::array())) {
    const auto productId = ValueOr<std::string>(product, "productId", "");
    const auto storeProductId =
        ValueOr<std::string>(product, "storeProductId", "");
    if (productId.empty() || storeProductId.empty())
      continue;
    // The client's productId is compared with the item's display name, not its id, and the item
    // needs an RM price above 0. The first match wins, and a product without one is skipped
    // without an error.
    const auto item =
        std::find_if(table.items.begin(), table.items.end(),
                     [&](const StoreItem &candidate) {
                       return candidate.displayName == productId &&
                              candidate.Price("RM").value_or(0) > 0;
                     });
    if (item != table.items.end())
      table.storeProducts.emplace(storeProductId, item->itemId);
  }
}

} // namespace Server
