#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"
#include "server/title/TitleTables.h"

// The player's bought catalogue items on the title: the item instances
// PlayFab's calls answer, each with its uses left, and the grant that buying an
// item makes.
namespace Server::Store {

// The title's own record of the player's instances ({"instances": [...],
// "unbound": [...]}); never part of a user-data answer.
inline constexpr const char *ItemsRecordKey = "storeItems";
inline constexpr std::string_view RealMoney = "RM";
inline constexpr std::string_view RewardSource = "store";

// An instance as the record keeps it and the calls answer it, PlayFab's field
// names:
// {"ItemId","ItemInstanceId","CatalogVersion","DisplayName","PurchaseDate","RemainingUses",
// "UnitCurrency","UnitPrice"}; the record adds "serverAnswer" once the title
// consumed it.
using Instance = nlohmann::json;

nlohmann::json LoadItems(ITitleStore &store, const std::string &playerId);
void SaveItems(ITitleStore &store, const std::string &playerId,
               const nlohmann::json &record);
// The caller's instance of that id; null when he holds none.
nlohmann::json *FindInstance(nlohmann::json &record,
                             std::string_view instanceId);
// The instance as the calls answer it (without the title's own keys).
nlohmann::json Answered(const nlohmann::json &instance);

// Grants one bought instance of the item, priced (currency, price), and what
// buying it gives: a bundle's currencies, the premium pass ("premiumPass"),
// premium skillshot charges
// ("skillshot", the item's count), the upselling offer's activation (its item),
// a gem-only bundle's gems counted toward an active ladder, and for a
// real-money price its addition to the profile's `spentRealMoney`. An offer
// item pays its offer at its consumption ("ConsumeViaServer"). The purchase
// waits for the client's statistics bind. Returns the instance as answered. A
// grant that cannot be made throws (Economy::GrantError): the call keeps
// nothing.
nlohmann::json GrantItem(ITitleStore &store, const std::string &playerId,
                         const TitleTables &tables, const StoreItem &item,
                         std::string_view currency, std::uint32_t price);

// A bought instance of an item the catalogue does not hold (a product a test
// sells): the instance only, and the real-money statistic.
nlohmann::json GrantBareItem(ITitleStore &store, const std::string &playerId,
                             const std::string &itemId,
                             std::string_view currency, std::uint32_t price);

} // namespace Server::Store
