#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {

// One item of the title's store catalogue (the seed's "store.items", in
// PlayFab's catalogue shape).
struct StoreItem {
  std::string itemId;
  // For an item sold for real money, the client's product id of the platform
  // store.
  std::string displayName;
  std::vector<std::string> tags;
  // By currency code; "RM" is the real-money price in cents.
  std::map<std::string, std::uint32_t> prices;
  // A JSON object ("nameLocaleKey", "icon", "count", ...).
  nlohmann::json customData = nlohmann::json::object();
  // What a bundle puts in the wallet at its purchase; none when the item is no
  // bundle.
  std::optional<std::map<std::string, std::uint32_t>> bundledCurrencies;
  // Uses of one bought instance.
  std::uint32_t usageCount = 1;
  // The custom data's "count": the units of a "premiumPass" or "skillshot"
  // item, the count a server consumption names.
  std::int32_t count = 0;

  bool HasTag(std::string_view tag) const;
  std::optional<std::uint32_t> Price(std::string_view currency) const;
  // A bundle of gems only.
  bool IsGemBundle() const;
};

struct StoreTable {
  std::string catalogVersion;
  std::vector<StoreItem> items;
  // Store product id ("gp.bowling_gems_1") -> item id, for the items sold for
  // real money: the client's "iapsAndroidGooglePlayStore" products matched to
  // the items' display names.
  std::map<std::string, std::string, std::less<>> storeProducts;

  const StoreItem *Item(std::string_view itemId) const;
  const StoreItem *ItemOfStoreProduct(std::string_view storeProductId) const;
};

struct TitleTables;

// Reads the seed's "store" and the client's store products into the tables; an
// absent node leaves the table empty, one that is there and wrong throws
// std::runtime_error naming what is wrong.
void ParseStoreTable(const nlohmann::json &config, const nlohmann::json &seed,
                     TitleTables &tables);

} // namespace Server
