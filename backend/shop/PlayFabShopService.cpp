/*
 * Runs the shop's calls as cloud functions and keeps the latest config and user records, which the
 * backend's data events fill. A call goes through Send, which splits failures from payloads; a
 * success handler then applies the wallet change, rewards or new user record locally, raises the
 * update event where that record changed, and calls the caller back last. The time-left getters
 * work out the periods from both records and the server clock, and the refresh flags built on them
 * ask for new user data once a period has run out. Until the records arrive, the getters answer
 * with null, zero or -1.
 */
#include "backend/shop/PlayFabShopService.h"

#include <algorithm>
#include <utility>

#include "backend/cloud/FunctionEnvelope.h"
#include "backend/records/IntervalDataRefreshFlags.h"

namespace Halvoran::GameBackend {

PlayFabShopService::PlayFabShopService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)),
      serverDateTime_(std::move(environment.serverDateTime)),
      currency_(std::move(environment.currencyService)),
      freeRewards_(std::move(environment.freeRewardsService)),
      sendFunction_(std::move(environment.sendFunction)) {}

std::vector<std::string> PlayFabShopService::FunctionNames() {
    return {VideoForCurrencyFunction, BuyChestFunction, BuyDailyDealFunction, VideoForDailyDealFunction,
            RefreshDailyDealsFunction};
}

// Without a backend nothing is subscribed, so the records stay null unless a call's own answer
// brings user data.
void PlayFabShopService::OnInitializeModule() {
    if (!Backend()) return;
    Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
        // A partial tree (a match report's) leaves the shop as it is.
        if (!userData || !userData->GetPropertyTree(ShopUserData::UserDataKey)) return;
        // The record is read into a local first, so one that cannot be read leaves the old one in
        // place and raises no event.
        auto record = ReadRecord<::Halvoran::GameBackend::ShopUserData>(userData, ShopUserData::UserDataKey);
        if (!record) return;
        userData_ = std::move(record);
        // true marks a server-state answer; the handlers of the module's own calls pass false.
        updated_.Invoke(true);
    });
    Listen(Backend()->ApplicationDataReceived(), [this](const TreePtr& applicationData) {
        // A new config raises no event, so screens see it the next time they ask.
        if (auto record =
                ReadRecord<::Halvoran::GameBackend::ShopConfig>(applicationData, ShopConfig::ApplicationDataKey))
            config_ = std::move(record);
    });
    AddRefreshFlagsCallback([this] { return GetIntervalDataRefreshFlags(); });
}

// T is the payload type the answer is parsed into. Exactly one path runs per answer: fail for a
// refused call or a transport error, onPayload otherwise. fail is copied into both lambdas because
// either may need it.
template <typename T>
void PlayFabShopService::Send(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                              const std::string& operationName, FailCallback fail,
                              std::function<void(std::shared_ptr<T>)> onPayload) {
    CloudFunctionOptions options;
    options.operationName = operationName;
    options.send = sendFunction_;
    CloudFunctions::ExecuteFunction(
        functionName, ownKeys,
        [fail, onPayload = std::move(onPayload)](const std::string& functionResult) {
            std::shared_ptr<T> payload;
            // A true result means the failure has been dealt with, so the handler must not run as
            // well. On false, payload may still be null, which is why each handler puts a default
            // object in its place.
            if (FunctionEnvelope::ProcessFunctionFailResponse<T>(functionResult, true, fail, payload)) return;
            if (onPayload) onPayload(std::move(payload));
        },
        [functionName, fail, options](const ::PlayFab::PlayFabError& error) {
            CloudFunctions::LogError(functionName, error, options);
            // A transport failure hands the screens no text of its own.
            if (fail) fail(false, std::string());
        },
        options);
}

void PlayFabShopService::NotifyVideoWatched() {
    if (freeRewards_) freeRewards_->NotifyVideoWasWatched();
}

void PlayFabShopService::VideoWatchedForCurrency(const std::string& currencyKey,
                                                 VideoForCurrencyCallback callbackFunction) {
    // Fits the two-argument failure form to the caller's callback, with null for the response. The
    // caller may pass an empty callback, hence the test.
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("currency", currencyKey);
    Send<VideoForCurrencyWatchedResponse>(
        VideoForCurrencyFunction, ownKeys, "VideoWatchedForCurrency", fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<VideoForCurrencyWatchedResponse> response) {
            // Keeps the promise that a successful callback gets a response that is not null.
            if (!response) response = std::make_shared<VideoForCurrencyWatchedResponse>();
            if (currency_) currency_->AddCurrencyToLocalState(response->rewardData, VideoSource);
            // Copied rather than moved, because the callback below still receives the whole
            // response. The old record is released here, so a pointer taken earlier from
            // ShopUserData() must not be used afterwards.
            userData_ = std::make_shared<::Halvoran::GameBackend::ShopUserData>(response->shopUserData);
            updated_.Invoke(false);
            NotifyVideoWatched();
            // Called last, so the caller already finds the wallet and the user record updated. The
            // response lives as long as this handler does; a caller that needs it later has to
            // copy it.
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }));
}

// The pointer leads into the current config and ends with it: the next config that arrives
// replaces the object, so look the entry up again instead of storing it.
const VideoForCurrencyData* PlayFabShopService::GetVideoForCurrencyData(const std::string& currencyKey) const {
    if (!config_) return nullptr;
    const auto found = config_->videoForCurrencyData.find(currencyKey);
    return found == config_->videoForCurrencyData.end() ? nullptr : &found->second;
}

// The period's length minus the time since its start. With 1440 minutes, a start 5 hours ago
// leaves 19 hours and one 25 hours ago gives minus 1 hour; the result is not clamped to zero.
TimeSpan PlayFabShopService::TimeLeft(int minutes, DateTime start) const {
    if (!config_ || !userData_ || !serverDateTime_) return TimeSpan();
    // Both times are marked as UTC before the subtraction, so they are compared on the same
    // footing.
    const DateTime now = DateTime::SpecifyKind(serverDateTime_->Current(), DateTimeKind::Utc);
    return TimeSpan::FromMinutes(minutes) - (now - DateTime::SpecifyKind(start, DateTimeKind::Utc));
}

TimeSpan PlayFabShopService::GetVideoForCurrencyResetTimeLeft() const {
    // TimeLeft checks the records too, but its arguments are read from them before it runs, so the
    // test is needed here as well.
    return config_ && userData_ ? TimeLeft(config_->videoForCurrencyResetTime, userData_->lastCurrencyResetTime)
                                : TimeSpan();
}

TimeSpan PlayFabShopService::GetDailyDealsResetTimeLeft() const {
    return config_ && userData_ ? TimeLeft(config_->dailyDealsResetTime, userData_->lastDailyDealsResetTime)
                                : TimeSpan();
}

int PlayFabShopService::GetChestHardCurrencyCost(const std::string& chestId, int currentVenue) const {
    if (!config_) return -1;
    const auto found = config_->chestsPrices.find(chestId);
    // An empty list has no last price to fall back on.
    if (found == config_->chestsPrices.end() || found->second.empty()) return -1;
    const auto& prices = found->second;
    // The venue is held within the list: with prices 100, 200 and 300, venue 1 costs 200, venue 7
    // costs 300 and venue -2 costs 100. An empty list must have returned before this, since size()
    // - 1 would wrap around to a huge index.
    const auto index = std::min(static_cast<std::size_t>(std::max(currentVenue, 0)), prices.size() - 1);
    return prices[index];
}

// A chest leaves the user record alone, so unlike the other calls this one raises no update event.
// The wallet change is optional in the answer, while the rewards are handed on each time.
void PlayFabShopService::BuyChestForHardCurrency(const std::string& chestId, BuyCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("chestId", chestId);
    Send<BuyResponse>(BuyChestFunction, ownKeys, "BuyChestForHardCurrency", fail,
                      lifetime_.Guard([this, callbackFunction](std::shared_ptr<BuyResponse> response) {
                          if (!response) response = std::make_shared<BuyResponse>();
                          if (response->modifyCurrencyResponse && currency_)
                              currency_->AddCurrencyToLocalState(response->modifyCurrencyResponse->currency,
                                                                 response->modifyCurrencyResponse->amount,
                                                                 ChestCurrencySource);
                          if (Backend()) Backend()->HandleRewards(response->rewards, ChestRewardSource);
                          if (callbackFunction) callbackFunction(true, response.get(), "");
                      }));
}

// slotId doubles as the index into dailyDeals: with three deals, slot 2 is counted and slot 3 is
// skipped. The record is changed in place, so pointers from ShopUserData() remain valid and show
// the new count.
void PlayFabShopService::TakeDailyDeal(const std::string& functionName, const std::string& operationName, int slotId,
                                       BuyCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    // The cycle goes along so the title can tell which set of deals the slot belongs to. It is 0
    // before the user record arrived.
    ownKeys.Add("slotId", slotId).Add("cycle", CurrentCycle());
    Send<BuyResponse>(
        functionName, ownKeys, operationName, fail,
        lifetime_.Guard([this, slotId, callbackFunction](std::shared_ptr<BuyResponse> response) {
            if (!response) response = std::make_shared<BuyResponse>();
            // An answer for a slot the local list does not hold (a cycle that rolled over meanwhile)
            // has nothing to count; the next record brings the slots as they are.
            if (userData_ && slotId >= 0 && static_cast<std::size_t>(slotId) < userData_->dailyDeals.size())
                ++userData_->dailyDeals[static_cast<std::size_t>(slotId)].purchasedTimes;
            if (response->modifyCurrencyResponse && currency_)
                currency_->AddCurrencyToLocalState(response->modifyCurrencyResponse->currency,
                                                   response->modifyCurrencyResponse->amount, DealSource);
            if (Backend()) Backend()->HandleRewards(response->rewards, DealSource);
            // Raised after the count and the wallet change, so listeners read the new state. It
            // comes even when no slot was counted.
            updated_.Invoke(false);
            if (callbackFunction) callbackFunction(true, response.get(), "");
        }));
}

void PlayFabShopService::BuyDailyDeal(int slotId, BuyCallback callbackFunction) {
    TakeDailyDeal(BuyDailyDealFunction, "BuyDailyDeal", slotId, std::move(callbackFunction));
}

void PlayFabShopService::VideoWatchedForDailyDeal(int slotId, BuyCallback callbackFunction) {
    // The deal screen counts this video toward the video chest itself.
    TakeDailyDeal(VideoForDailyDealFunction, "VideoWatchedForDailyDeal", slotId, std::move(callbackFunction));
}

// The answer is a whole user record that replaces the stored one, so nothing is merged or counted
// here, and pointers to the old record end with it.
void PlayFabShopService::RefreshDailyDeals(RefreshCallback callbackFunction) {
    const FailCallback fail = [callbackFunction](bool success, const std::string& text) {
        if (callbackFunction) callbackFunction(success, nullptr, text);
    };
    CloudFunctionParameters ownKeys;
    ownKeys.Add("cycle", CurrentCycle());
    Send<::Halvoran::GameBackend::ShopUserData>(
        RefreshDailyDealsFunction, ownKeys, "RefreshDailyDeals", fail,
        lifetime_.Guard([this, callbackFunction](std::shared_ptr<::Halvoran::GameBackend::ShopUserData> record) {
            if (!record) record = std::make_shared<::Halvoran::GameBackend::ShopUserData>();
            userData_ = record;
            updated_.Invoke(false);
            // The refresh is paid with a video.
            NotifyVideoWatched();
            // Hands out the stored record, which outlives this call but lasts only until the next
            // one replaces it.
            if (callbackFunction) callbackFunction(true, userData_.get(), "");
        }));
}

// Null means nothing to ask for. Otherwise the pointer leads to a member that is cleared and
// refilled on each call, so it has to be read before the next one. One period run out is enough:
// with 3 hours left on the deals and minus 1 minute on the videos, the flag is set.
const std::vector<std::string>* PlayFabShopService::GetIntervalDataRefreshFlags() {
    intervalDataFlags_.clear();
    // Without its records the shop has no period to wait for: it asks until they come.
    const bool stale = !config_ || !userData_ || GetDailyDealsResetTimeLeft() <= TimeSpan() ||
                       GetVideoForCurrencyResetTimeLeft() <= TimeSpan();
    if (!stale) return nullptr;
    intervalDataFlags_.emplace_back(IntervalDataRefreshFlags::intervalDataFlagUserData);
    return &intervalDataFlags_;
}

}  // namespace Halvoran::GameBackend
