#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/currency/Currency.h"
#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// What one video pays in a currency, and how many videos a period takes.
struct VideoForCurrencyData {
    std::int32_t currencyAmount = 0;
    std::int32_t maxWatchTimes = 0;

    HALVORAN_FIELDS(VideoForCurrencyData) {
        HALVORAN_FIELD(currencyAmount);
        HALVORAN_FIELD(maxWatchTimes);
    }
};

// Application-data part "shopConfig".
struct ShopConfig {
    static constexpr const char* ApplicationDataKey = "shopConfig";

    // Minutes of a video-for-currency period, counted from ShopUserData::lastCurrencyResetTime.
    std::int32_t videoForCurrencyResetTime = 0;
    // By currency code.
    std::map<std::string, VideoForCurrencyData> videoForCurrencyData;
    // Gem prices by chest id, one per venue index.
    std::map<std::string, std::vector<std::int32_t>> chestsPrices;
    // Minutes of a deals cycle, counted from ShopUserData::lastDailyDealsResetTime.
    std::int32_t dailyDealsResetTime = 0;
    // How often a slot taken for a video, and a priced slot, may be taken in a cycle.
    std::int32_t maxAdComponentBuyTimes = 0;
    std::int32_t maxCurrencyBuyTimes = 0;

    HALVORAN_FIELDS(ShopConfig) {
        HALVORAN_FIELD(videoForCurrencyResetTime);
        HALVORAN_FIELD(videoForCurrencyData);
        HALVORAN_FIELD(chestsPrices);
        HALVORAN_FIELD(dailyDealsResetTime);
        HALVORAN_FIELD(maxAdComponentBuyTimes);
        HALVORAN_FIELD(maxCurrencyBuyTimes);
    }
};

// One deal slot of the current cycle.
struct ShopUserDailyDealSlotData {
    RewardData rewardData;
    // The price's currency code; empty for a slot taken for a video.
    std::string currency;
    std::int32_t price = 0;
    // Taken in this cycle.
    std::int32_t purchasedTimes = 0;

    // Taking the slot costs nothing but a video.
    bool IsFree() const { return price <= 0 || currency.empty(); }

    HALVORAN_FIELDS(ShopUserDailyDealSlotData) {
        HALVORAN_FIELD(rewardData);
        HALVORAN_FIELD(currency);
        HALVORAN_FIELD(price);
        HALVORAN_FIELD(purchasedTimes);
    }
};

// User-data part "shopUserData".
struct ShopUserData {
    static constexpr const char* UserDataKey = "shopUserData";

    // Videos watched this period by currency code; a missing code counts as 0.
    std::map<std::string, std::int32_t> videosWatched;
    // Starts of the current video period and deals cycle (UTC).
    DateTime lastCurrencyResetTime;
    DateTime lastDailyDealsResetTime;
    // Sent with every deal call.
    std::int32_t currentDailyDealsCycle = 0;
    // A slot id is the index here.
    std::vector<ShopUserDailyDealSlotData> dailyDeals;
    bool wasDailyDealsRefreshed = false;

    HALVORAN_FIELDS(ShopUserData) {
        HALVORAN_FIELD(videosWatched);
        HALVORAN_FIELD(lastCurrencyResetTime);
        HALVORAN_FIELD(lastDailyDealsResetTime);
        HALVORAN_FIELD(currentDailyDealsCycle);
        HALVORAN_FIELD(dailyDeals);
        HALVORAN_FIELD(wasDailyDealsRefreshed);
    }
};

// The answer of "ShopVideoForCurrencyWatched".
struct VideoForCurrencyWatchedResponse {
    RewardData rewardData;
    ShopUserData shopUserData;

    HALVORAN_FIELDS(VideoForCurrencyWatchedResponse) {
        HALVORAN_FIELD(rewardData);
        HALVORAN_FIELD(shopUserData);
    }
};

// The answer of a chest or deal purchase.
struct BuyResponse {
    std::vector<RewardData> rewards;
    // None when the purchase took no currency (a video deal).
    std::optional<ModifyCurrencyResponse> modifyCurrencyResponse;
    // The deal slot after a deal purchase; none after a chest.
    std::optional<ShopUserDailyDealSlotData> newRewards;

    HALVORAN_FIELDS(BuyResponse) {
        HALVORAN_FIELD(rewards);
        HALVORAN_FIELD(modifyCurrencyResponse);
        HALVORAN_FIELD(newRewards);
    }
};

}  // namespace Halvoran::GameBackend
