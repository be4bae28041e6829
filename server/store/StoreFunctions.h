#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

namespace Store {

inline constexpr std::string_view ConsumeViaServerFunction = "ConsumeViaServer";
inline constexpr std::string_view ExternalCurrencyBindFunction =
    "ExternalCurrencyBindToUserData";

// Consumes one of the caller's bought instances of a "server" item: {"Rewards",
// "UserData"}. The instance must be the caller's and of catalogue item
// "itemName"; "currencyKey", "currencyAmount" and "count" must be what the
// title sold it for (its unit currency and price, the item's count). An offer
// item pays its offer's rewards (counting its BuyCount). A repeat for a
// consumed instance answers the first rewards and grants nothing.
FunctionResult ConsumeViaServer(const FunctionCall &call);

// The client's statistics bind after a purchase it delivered itself: matched
// against the caller's purchases not bound yet (same currency and price), which
// it marks bound; else ignored. Never changes a balance or grants (the title
// counted the spending at the purchase).
FunctionResult ExternalCurrencyBindToUserData(const FunctionCall &call);

} // namespace Store

void RegisterStoreFunctions(FunctionHost &host);

} // namespace Server
