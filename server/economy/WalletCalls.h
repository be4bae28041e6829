#pragma once

#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/api/ClientModels.h"
#include "server/title/Title.h"

namespace Server {

// PlayFab's own wallet calls, answered from the title's wallet. Nothing in the game calls them
// (grants come from the title's functions); a client that does may not mint currency.
namespace Economy {

inline constexpr std::string_view AddUserVirtualCurrencyCall = "AddUserVirtualCurrency";
inline constexpr std::string_view SubtractUserVirtualCurrencyCall = "SubtractUserVirtualCurrency";

// Refused (APINotEnabledForGameClientAccess) unless the title's tables allow adding.
TitleOutcome<PlayFab::ClientModels::ModifyUserVirtualCurrencyResult> AddUserVirtualCurrency(
    const std::string& sessionTicket, const PlayFab::ClientModels::AddUserVirtualCurrencyRequest& request);
// Takes at most the balance (InsufficientFunds beyond it); counted as spent like every charge.
TitleOutcome<PlayFab::ClientModels::ModifyUserVirtualCurrencyResult> SubtractUserVirtualCurrency(
    const std::string& sessionTicket, const PlayFab::ClientModels::SubtractUserVirtualCurrencyRequest& request);

}  // namespace Economy

// Registers the wallet calls on the title's host of PlayFab calls.
void RegisterWalletCalls(FunctionHost& host);

}  // namespace Server
