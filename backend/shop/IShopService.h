#pragma once

#include <functional>
#include <string>

#include "backend/shop/ShopRecords.h"
#include "base/Event.h"
#include "base/time/TimeSpan.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The shop's server side: currency for a rewarded video, chests for gems by venue, and the daily
// deals of each cycle, bought with a currency or taken for a video and refreshable once a cycle
// for a video. It keeps the last "shopConfig" and "shopUserData", answers time-left questions on
// the server clock and asks for fresh user data once a period ran out; the title rolls the
// periods over and decides every call. Reached with Core::GetService<IShopService>(). Main thread
// only.
class IShopService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, failure text: empty for a transport failure).
    using VideoForCurrencyCallback = std::function<void(bool success, const VideoForCurrencyWatchedResponse* response,
                                                        const std::string& failureText)>;
    using BuyCallback =
        std::function<void(bool success, const BuyResponse* response, const std::string& failureText)>;
    using RefreshCallback =
        std::function<void(bool success, const ::Halvoran::GameBackend::ShopUserData* userData,
                           const std::string& failureText)>;

    ~IShopService() override = default;

    // Null until one arrived.
    virtual const ::Halvoran::GameBackend::ShopConfig* ShopConfig() const = 0;
    virtual const ::Halvoran::GameBackend::ShopUserData* ShopUserData() const = 0;
    // (fromServer): true when the record came with a server-state answer, false after the
    // module's own calls changed it.
    virtual Event<bool>& ShopUserDataUpdated() = 0;

    virtual void VideoWatchedForCurrency(const std::string& currencyKey, VideoForCurrencyCallback callbackFunction) = 0;
    // The configured entry of the currency; null when it has none.
    virtual const ::Halvoran::GameBackend::VideoForCurrencyData* GetVideoForCurrencyData(
        const std::string& currencyKey) const = 0;
    // Negative once the period has passed; zero before the records arrived.
    virtual TimeSpan GetVideoForCurrencyResetTimeLeft() const = 0;
    // The price at the venue (the last one past the list); -1 for a chest without prices.
    virtual int GetChestHardCurrencyCost(const std::string& chestId, int currentVenue) const = 0;
    virtual void BuyChestForHardCurrency(const std::string& chestId, BuyCallback callbackFunction) = 0;
    // Negative once the cycle has passed; zero before the records arrived.
    virtual TimeSpan GetDailyDealsResetTimeLeft() const = 0;
    virtual void BuyDailyDeal(int slotId, BuyCallback callbackFunction) = 0;
    virtual void VideoWatchedForDailyDeal(int slotId, BuyCallback callbackFunction) = 0;
    virtual void RefreshDailyDeals(RefreshCallback callbackFunction) = 0;
    // 0 before the config arrived.
    virtual int GetMaxAdComponentBuyTimes() const = 0;
    virtual int GetMaxCurrencyBuyTimes() const = 0;
};

}  // namespace Halvoran::GameBackend
