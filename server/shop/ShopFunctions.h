#pragma once

#include <string_view>

#include "server/FunctionHost.h"

namespace Server {

// The title's shop: currency for a video, chests for gems, and the daily deals of each cycle.
// Videos cannot be proven: every video-paid call counts toward the title day's cap, besides the
// table's own limits.
namespace Shop {

inline constexpr std::string_view ShopVideoForCurrencyWatched = "ShopVideoForCurrencyWatched";
inline constexpr std::string_view ShopBuyChestForHardCurrency = "ShopBuyChestForHardCurrency";
inline constexpr std::string_view ShopBuyDailyDeal = "ShopBuyDailyDeal";
inline constexpr std::string_view VideoForDailyWatched = "VideoForDailyWatched";
inline constexpr std::string_view ShopRefreshDailyDeals = "ShopRefreshDailyDeals";

inline constexpr std::string_view VideoSource = "shop_video";
inline constexpr std::string_view ChestSource = "chest";
inline constexpr std::string_view DealSource = "daily_deal";

// "currency" offered and fewer than its maxWatchTimes videos this period: its currencyAmount,
// answered with the whole shop; the video counts toward the video chest.
FunctionResult VideoForCurrencyWatched(const FunctionCall& call);
// "chestId" sold, its price at the player's venue (the last one past the list) in gems held:
// the chest's contents.
FunctionResult BuyChestForHardCurrency(const FunctionCall& call);
// "cycle" current, "slotId" a priced slot taken fewer than maxCurrencyBuyTimes, its price held.
FunctionResult BuyDailyDeal(const FunctionCall& call);
// "cycle" current, "slotId" a free slot taken fewer than maxAdComponentBuyTimes. The video is not
// counted toward the video chest (the client's module does not count it either), only toward the
// title day's cap.
FunctionResult VideoForDailyDealWatched(const FunctionCall& call);
// "cycle" current and not refreshed yet: the refreshed slots drawn anew, every slot untaken;
// the video counts toward the video chest.
FunctionResult RefreshDailyDeals(const FunctionCall& call);

}  // namespace Shop

void RegisterShopFunctions(FunctionHost& host);

}  // namespace Server
