#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/title/ProgressionTables.h"

namespace Server {

struct TitleTables;

// What one video pays in a currency, and how many videos a period takes.
struct ShopVideoCurrency {
    std::string currency;
    int currencyAmount = 0;
    int maxWatchTimes = 0;
};

// A chest's gem price, one entry per venue; never empty.
struct ShopChestPrices {
    std::string chestId;
    std::vector<int> prices;
};

// One deal slot of a cycle: what it gives (an "Item" without a name is drawn from the player's
// pool when the cycle starts) and its price (0 or no currency: taken for a video).
struct ShopDealSlot {
    TableReward reward;
    std::string currency;
    int price = 0;

    bool IsFree() const { return price <= 0 || currency.empty(); }
};

// The shop ("shopConfig" of the application data, whole, and the title's own deal slots).
struct ShopTable {
    // Minutes of a video-for-currency period and of a deals cycle, both counted from originTicks.
    int videoForCurrencyResetTime = 0;
    std::vector<ShopVideoCurrency> videoForCurrencyData;
    std::vector<ShopChestPrices> chestsPrices;
    int dailyDealsResetTime = 0;
    int maxAdComponentBuyTimes = 0;
    int maxCurrencyBuyTimes = 0;
    // Slot i of every cycle.
    std::vector<ShopDealSlot> dailyDeals;
    // The slots a refresh draws again.
    std::vector<int> refreshedSlots;
    std::int64_t originTicks = 0;

    bool Defined() const { return videoForCurrencyResetTime > 0 && dailyDealsResetTime > 0; }
    // Null for a currency no video pays.
    const ShopVideoCurrency* Video(std::string_view currency) const;
    // Null for a chest the shop does not sell.
    const ShopChestPrices* Chest(std::string_view chestId) const;
    // The application record "shopConfig", with the client's field names.
    nlohmann::json ApplicationRecord() const;
};

struct LuckyWheelSlot {
    float Probability = 0.0f;
    TableReward Reward;
    bool IsSpecial = false;
};

// The wheel ("PlayFabLuckyWheelConfig", the client's node) and the title's clock of its intervals.
struct LuckyWheelTable {
    // Seconds of an interval, counted from originTicks.
    int Interval = 0;
    int FreeClaimsPerInterval = 0;
    int TokenCost = 0;
    std::vector<LuckyWheelSlot> Rewards;
    std::int64_t originTicks = 0;
    // What the developer option "reset soon" leaves of the running interval.
    int forceResetSoonSeconds = 0;

    bool Defined() const { return Interval > 0 && !Rewards.empty(); }
};

// Reads the shop (seed "shop") and the wheel (node "PlayFabLuckyWheelConfig", seed "luckyWheel")
// into the tables; a part that is absent leaves its table empty, one that is there and wrong
// throws std::runtime_error naming what is wrong.
void ParseShopWheelTables(const nlohmann::json& config, const nlohmann::json& seed, TitleTables& tables);

}  // namespace Server
