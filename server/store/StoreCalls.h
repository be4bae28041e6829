#pragma once

#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/api/ClientModels.h"
#include "server/title/Title.h"

namespace Server {

namespace Store {

inline constexpr std::string_view GetCatalogItemsCall = "GetCatalogItems";
inline constexpr std::string_view GetUserInventoryCall = "GetUserInventory";
inline constexpr std::string_view PurchaseItemCall = "PurchaseItem";
inline constexpr std::string_view ConsumeItemCall = "ConsumeItem";

// The title's side of the device's store calls, each one transaction of the
// caller's session. PurchaseItem takes the catalogue's price only (WrongPrice
// otherwise) and at most the balance (InsufficientFunds); ConsumeItem uses up
// the caller's own instances only (ItemNotFound for another's) while uses are
// left (NoRemainingUses).
TitleOutcome<PlayFab::ClientModels::GetCatalogItemsResult>
GetCatalogItems(const std::string &sessionTicket,
                const PlayFab::ClientModels::GetCatalogItemsRequest &request);
TitleOutcome<PlayFab::ClientModels::GetUserInventoryResult>
GetUserInventory(const std::string &sessionTicket,
                 const PlayFab::ClientModels::GetUserInventoryRequest &request);
TitleOutcome<PlayFab::ClientModels::PurchaseItemResult>
PurchaseItem(const std::string &sessionTicket,
             const PlayFab::ClientModels::PurchaseItemRequest &request);
TitleOutcome<PlayFab::ClientModels::ConsumeItemResult>
ConsumeItem(const std::string &sessionTicket,
            const PlayFab::ClientModels::ConsumeItemRequest &request);

} // namespace Store

// Registers the four calls on the title's host of PlayFab calls.
void RegisterStoreCalls(FunctionHost &host);

} // namespace Server
