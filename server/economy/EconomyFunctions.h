#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

// The title's wallet and inventory functions. Prices, rates and limits come from the title's
// tables; the caller is the session's player, whatever the parameters name.
namespace Economy {

inline constexpr std::string_view ExchangeHardCurrencyForSoftCurrency = "CurrenciesExchangeHardCurrencyForSoftCurrency";
inline constexpr std::string_view InventoryUpgradeItem = "InventoryUpgradeItem";
inline constexpr std::string_view InventoryChangeSet = "InventoryChangeSet";
inline constexpr std::string_view InventoryEquipItem = "InventoryEquipItem";
inline constexpr std::string_view InventoryUnlockAllItemsDebug = "InventoryUnlockAllItemsDebug";
inline constexpr std::string_view InventoryGiveAllUnlockedItemsMaxAmountDebug =
    "InventoryGiveAllUnlockedItemsMaxAmountDebug";
inline constexpr std::string_view RevertOwnedComponentsToLevel1Debug = "RevertOwnedComponentsToLevel1Debug";
inline constexpr std::string_view ResetComponentsToOnlyStartersDebug = "ResetComponentsToOnlyStartersDebug";

// 0 < "amount" ≤ the gems held; coins = amount × the title's ratio, refused when it overflows.
FunctionResult ExchangeHardForSoft(const FunctionCall& call);
// The owned item's next level under the upgrade limit, paid in copies and coins in one step.
FunctionResult UpgradeItem(const FunctionCall& call);
FunctionResult ChangeSet(const FunctionCall& call);
// An owned item into its own type's slot of an existing set ("setId" null: the current one).
FunctionResult EquipItem(const FunctionCall& call);
// The developer options' inventory changes, behind the debug switch.
FunctionResult UnlockAllItemsDebug(const FunctionCall& call);
FunctionResult GiveAllUnlockedItemsMaxAmountDebug(const FunctionCall& call);
FunctionResult RevertToLevel1Debug(const FunctionCall& call);
FunctionResult ResetToStartersDebug(const FunctionCall& call);

}  // namespace Economy

void RegisterEconomyFunctions(FunctionHost& host);

}  // namespace Server
