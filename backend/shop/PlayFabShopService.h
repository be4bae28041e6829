#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/shop/IShopService.h"
#include "base/LifetimeGuard.h"
#include "framework/datetime/ServerDateTime.h"

namespace Halvoran::GameBackend {

// The shop module over the title's five shop functions. It sends every call at once (the screens
// check limits and prices, the title decides) and keeps both records whole as the server sent
// them; a tree without one of them keeps the old one.
class PlayFabShopService : public BackendFeatureModule, public IShopService {
public:
    static constexpr const char* VideoForCurrencyFunction = "ShopVideoForCurrencyWatched";
    static constexpr const char* BuyChestFunction = "ShopBuyChestForHardCurrency";
    static constexpr const char* BuyDailyDealFunction = "ShopBuyDailyDeal";
    static constexpr const char* VideoForDailyDealFunction = "VideoForDailyWatched";
    static constexpr const char* RefreshDailyDealsFunction = "ShopRefreshDailyDeals";
    static constexpr const char* VideoSource = "shop_video";
    static constexpr const char* ChestCurrencySource = "buy_chest";
    static constexpr const char* ChestRewardSource = "chest";
    static constexpr const char* DealSource = "daily_deal";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: no period ever runs out.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // None: the wallet changes stay the server's until the next login.
        std::shared_ptr<ICurrencyService> currencyService{};
        // None: the videos are counted by the title alone.
        std::shared_ptr<IFreeRewardsService> freeRewardsService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabShopService(Environment environment);
    PlayFabShopService(const PlayFabShopService&) = delete;
    PlayFabShopService& operator=(const PlayFabShopService&) = delete;

    const ::Halvoran::GameBackend::ShopConfig* ShopConfig() const override { return config_.get(); }
    const ::Halvoran::GameBackend::ShopUserData* ShopUserData() const override { return userData_.get(); }
    Event<bool>& ShopUserDataUpdated() override { return updated_; }

    void VideoWatchedForCurrency(const std::string& currencyKey, VideoForCurrencyCallback callbackFunction) override;
    const VideoForCurrencyData* GetVideoForCurrencyData(const std::string& currencyKey) const override;
    TimeSpan GetVideoForCurrencyResetTimeLeft() const override;
    int GetChestHardCurrencyCost(const std::string& chestId, int currentVenue) const override;
    void BuyChestForHardCurrency(const std::string& chestId, BuyCallback callbackFunction) override;
    TimeSpan GetDailyDealsResetTimeLeft() const override;
    void BuyDailyDeal(int slotId, BuyCallback callbackFunction) override;
    void VideoWatchedForDailyDeal(int slotId, BuyCallback callbackFunction) override;
    void RefreshDailyDeals(RefreshCallback callbackFunction) override;
    int GetMaxAdComponentBuyTimes() const override { return config_ ? config_->maxAdComponentBuyTimes : 0; }
    int GetMaxCurrencyBuyTimes() const override { return config_ ? config_->maxCurrencyBuyTimes : 0; }

    // Every function the module calls, for the check that the title serves them all.
    static std::vector<std::string> FunctionNames();

protected:
    void OnInitializeModule() override;

private:
    // The call's round: an envelope failure gives (false, its message), a transport failure logs
    // the operation's error line and gives (false, empty); otherwise onPayload.
    template <typename T>
    void Send(const std::string& functionName, const CloudFunctionParameters& ownKeys, const std::string& operationName,
              FailCallback fail, std::function<void(std::shared_ptr<T>)> onPayload);
    // Both deal calls: the slot taken once more locally, then the purchase's wallet change and rewards.
    void TakeDailyDeal(const std::string& functionName, const std::string& operationName, int slotId,
                       BuyCallback callbackFunction);
    void NotifyVideoWatched();
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    TimeSpan TimeLeft(int minutes, DateTime start) const;
    int CurrentCycle() const { return userData_ ? userData_->currentDailyDealsCycle : 0; }

    std::shared_ptr<ServerDateTime> serverDateTime_;
    std::shared_ptr<ICurrencyService> currency_;
    std::shared_ptr<IFreeRewardsService> freeRewards_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<::Halvoran::GameBackend::ShopConfig> config_;
    std::shared_ptr<::Halvoran::GameBackend::ShopUserData> userData_;
    Event<bool> updated_;
    std::vector<std::string> intervalDataFlags_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
