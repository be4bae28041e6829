#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/luckywheel/PlayFabLuckyWheelService.h"
#include "backend/modules/MirrorTitleFixture.h"
#include "backend/shop/PlayFabShopService.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;
using Halvoran::TimeSpan;

const std::vector<std::string> UserDataOnly{"UserData"};
const std::optional<std::string> Paid("paid");
const std::optional<std::string> Refused("refused Invalid parameters");

// The shop and the lucky wheel with the wallet, the inventory and the video counter over the real
// backend service and the embedded title, all reading the shipped content, the title's clock and
// the client's server clock set to the same moment: 2026-03-02 12:00 UTC, the middle of deals
// cycle and video period 791 and the start of a wheel interval. The video counter has no clock:
// its own cycle, which ends with the wheel's, asks for nothing, so that every refresh below is
// asked for by the shop or the wheel.
class ShopWheelMirrorTitleTest : public MirrorTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    ShopWheelMirrorTitleTest() : MirrorTitleTest("shop-player", Start, 5) {}

    void CreateModules() override {
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        PlayFabInventoryService::Environment inventoryEnvironment;
        inventoryEnvironment.module.backendService = service;
        inventoryEnvironment.config = shipped;
        inventoryEnvironment.currencyService = currency;
        inventory = std::make_shared<PlayFabInventoryService>(std::move(inventoryEnvironment));
        PlayFabFreeRewardsService::Environment freeEnvironment;
        freeEnvironment.module.backendService = service;
        freeRewards = std::make_shared<PlayFabFreeRewardsService>(std::move(freeEnvironment));
        PlayFabShopService::Environment shopEnvironment;
        shopEnvironment.module.backendService = service;
        shopEnvironment.serverDateTime = clock;
        shopEnvironment.currencyService = currency;
        shopEnvironment.freeRewardsService = freeRewards;
        shop = std::make_shared<PlayFabShopService>(std::move(shopEnvironment));
        PlayFabLuckyWheelService::Environment wheelEnvironment;
        wheelEnvironment.module.backendService = service;
        wheelEnvironment.config = shipped;
        wheelEnvironment.serverDateTime = clock;
        wheel = std::make_shared<PlayFabLuckyWheelService>(std::move(wheelEnvironment));
    }
    std::vector<Halvoran::CoreService*> Modules() const override {
        return {currency.get(), inventory.get(), freeRewards.get(), shop.get(), wheel.get()};
    }
    void ReleaseModules() override {
        wheel.reset();
        shop.reset();
        freeRewards.reset();
        inventory.reset();
        currency.reset();
    }

    std::optional<std::string> BuyDeal(int slot) {
        std::optional<std::string> outcome;
        shop->BuyDailyDeal(slot, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> VideoDeal(int slot) {
        std::optional<std::string> outcome;
        shop->VideoWatchedForDailyDeal(slot, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> VideoForCurrency(const std::string& code) {
        std::optional<std::string> outcome;
        shop->VideoWatchedForCurrency(code, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> RefreshDeals() {
        std::optional<std::string> outcome;
        shop->RefreshDailyDeals(PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> BuyChest(const std::string& chestId) {
        std::optional<std::string> outcome;
        shop->BuyChestForHardCurrency(chestId, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> Spin(bool free) {
        std::optional<std::string> outcome;
        wheel->CollectReward(free, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }

    std::string Wallet() const {
        return "SC " + std::to_string(currency->SoftCurrency()) + ", HC " + std::to_string(currency->HardCurrency()) +
               ", videos " + std::to_string(freeRewards->FreeRewardsUserData().videosWatched) + "\n";
    }
    std::string ShopText() const {
        const ShopUserData* record = shop->ShopUserData();
        if (!record) return "no shop record\n";
        std::string text = "cycle " + std::to_string(record->currentDailyDealsCycle) +
                           (record->wasDailyDealsRefreshed ? ", refreshed" : "") + ", shop videos";
        for (const auto& [code, count] : record->videosWatched)
            if (count != 0) text += " " + code + " " + std::to_string(count);
        text += "\n";
        for (std::size_t slot = 0; slot < record->dailyDeals.size(); ++slot) {
            const auto& deal = record->dailyDeals[slot];
            text += "slot " + std::to_string(slot) + ": " + deal.rewardData.rewardType + " " + deal.rewardData.name + " x" +
                    std::to_string(deal.rewardData.count) + " for " +
                    (deal.IsFree() ? std::string("a video") : deal.currency + " " + std::to_string(deal.price)) +
                    ", taken " + std::to_string(deal.purchasedTimes) + "\n";
        }
        return text;
    }
    std::string WheelText() const {
        return "wheel from " + wheel->GetIntervalStartTime().ToString("s") + ", free spins used " +
               std::to_string(wheel->GetConsumedFreeClaims()) + ", tokens " + std::to_string(wheel->GetTokens()) + "\n";
    }
    // What a player sees of the copies: the wallet and videos, the shop, the wheel and the items.
    std::string Mirror() const {
        std::string text = Wallet() + ShopText() + WheelText();
        if (const auto& owned = inventory->InventoryUserData()) text += OwnedItemsText(*owned);
        return text;
    }

    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabInventoryService> inventory;
    std::shared_ptr<PlayFabFreeRewardsService> freeRewards;
    std::shared_ptr<PlayFabShopService> shop;
    std::shared_ptr<PlayFabLuckyWheelService> wheel;
};

TEST_F(ShopWheelMirrorTitleTest, MidnightEndsTheDealsCycleAndTheVideoPeriodAndTheRefreshBringsTheNewRecord) {
    ASSERT_NE(shop->ShopConfig(), nullptr);
    ASSERT_NE(shop->ShopUserData(), nullptr);
    EXPECT_EQ(shop->ShopUserData()->currentDailyDealsCycle, 791);
    ASSERT_EQ(shop->ShopUserData()->dailyDeals.size(), 5u);
    EXPECT_EQ(shop->GetDailyDealsResetTimeLeft(), TimeSpan::FromHours(12));
    EXPECT_EQ(shop->GetVideoForCurrencyResetTimeLeft(), TimeSpan::FromHours(12));

    std::vector<std::optional<std::string>> videos;
    for (int video = 0; video < 6; ++video) videos.push_back(VideoForCurrency("SC"));
    EXPECT_EQ(videos[4], Paid);
    EXPECT_EQ(videos[5], Refused) << "5 videos for soft currency a period";
    EXPECT_EQ(shop->ShopUserData()->videosWatched.at("SC"), 5);
    EXPECT_EQ(BuyDeal(1), Paid);
    EXPECT_EQ(VideoDeal(0), Paid);
    EXPECT_EQ(currency->SoftCurrency(), 500 + 5 * 100 - 250);
    EXPECT_EQ(shop->ShopUserData()->dailyDeals[0].purchasedTimes, 1);
    EXPECT_EQ(shop->ShopUserData()->dailyDeals[1].purchasedTimes, 1);
    const std::string shopBefore = ShopText();
    const std::string walletBefore = Wallet();

    // Just before midnight the shop asks for nothing; the tree the wheel asks for (its interval
    // ended at 16:00) brings the title's shop record, which equals the client's copy. (Five
    // seconds, not one: the title answers a refresh at most every two seconds.)
    Advance(12 * 3600 - 5);
    EXPECT_EQ(shop->GetDailyDealsResetTimeLeft(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(ShopText(), shopBefore);
    EXPECT_EQ(Wallet(), walletBefore);

    // At midnight the wheel is at its reset time and asks for nothing; the shop asks. Until the
    // new record arrives the client's deals are of the old cycle, and the title refuses them.
    Advance(5);
    EXPECT_EQ(shop->GetDailyDealsResetTimeLeft(), TimeSpan());
    EXPECT_EQ(shop->GetVideoForCurrencyResetTimeLeft(), TimeSpan());
    EXPECT_EQ(wheel->GetIntervalResetTimeSpan(), TimeSpan());
    EXPECT_EQ(BuyDeal(3), Refused) << "a deal of the cycle that has ended";
    EXPECT_EQ(Wallet(), walletBefore);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(service->intervalDataRefreshFlags(), UserDataOnly);

    const ShopUserData& record = *shop->ShopUserData();
    const Halvoran::DateTime midnight{2026, 3, 3, 0, 0, 0, Halvoran::DateTimeKind::Utc};
    EXPECT_EQ(record.currentDailyDealsCycle, 792);
    EXPECT_EQ(record.lastDailyDealsResetTime, midnight);
    EXPECT_EQ(record.lastCurrencyResetTime, midnight);
    EXPECT_FALSE(record.wasDailyDealsRefreshed);
    EXPECT_EQ(record.videosWatched.count("SC") ? record.videosWatched.at("SC") : 0, 0) << "the video count starts again";
    EXPECT_EQ(shop->GetDailyDealsResetTimeLeft(), TimeSpan::FromHours(24));
    EXPECT_EQ(shop->GetVideoForCurrencyResetTimeLeft(), TimeSpan::FromHours(24));
    // The new slots, as the table prices them, the items drawn from the player's own.
    const std::vector<std::pair<std::string, int>> prices{{"", 0}, {"SC", 250}, {"HC", 25}, {"HC", 20}, {"SC", 400}};
    ASSERT_EQ(record.dailyDeals.size(), prices.size());
    for (std::size_t slot = 0; slot < prices.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(record.dailyDeals[slot].currency, prices[slot].first);
        EXPECT_EQ(record.dailyDeals[slot].price, prices[slot].second);
        EXPECT_EQ(record.dailyDeals[slot].purchasedTimes, 0);
        EXPECT_FALSE(record.dailyDeals[slot].rewardData.name.empty());
    }
    EXPECT_EQ(Refresh(), 0) << "the new cycle asks for nothing";

    EXPECT_EQ(VideoForCurrency("SC"), Paid);
    EXPECT_EQ(BuyDeal(1), Paid) << "a new cycle, a new purchase";
    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client) << "the title's state at the next login (expected: the client's copy before it)";
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(ShopWheelMirrorTitleTest, TheWheelsIntervalEndsAndTheRefreshBringsTheFreeSpinBack) {
    ASSERT_EQ(wheel->GetRewards().size(), 8u);
    EXPECT_EQ(wheel->GetIntervalStartTime(), Start);
    EXPECT_EQ(wheel->GetFreeClaimsPerInterval(), 1);
    EXPECT_EQ(wheel->GetConsumedFreeClaims(), 0);
    EXPECT_EQ(wheel->GetIntervalResetTimeSpan(), TimeSpan::FromSeconds(14400));

    std::optional<LuckyWheelClaimRewardResponse> spun;
    wheel->CollectReward(true, [&](bool success, const LuckyWheelClaimRewardResponse* response, const std::string&) {
        if (success && response) spun = *response;
    });
    Settle();
    ASSERT_TRUE(spun);
    ASSERT_LT(static_cast<std::size_t>(spun->RewardIndex), wheel->GetRewards().size());
    EXPECT_FALSE(spun->Rewards.empty());
    EXPECT_EQ(wheel->GetConsumedFreeClaims(), 1);

    // At the reset time nothing asks yet (the shop's period has 8 hours left); a second later the
    // wheel asks, and the new record has the free spin back.
    Advance(14400);
    EXPECT_EQ(wheel->GetIntervalResetTimeSpan(), TimeSpan());
    EXPECT_EQ(Refresh(), 0);
    EXPECT_EQ(wheel->GetConsumedFreeClaims(), 1);
    Advance(1);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(service->intervalDataRefreshFlags(), UserDataOnly);
    EXPECT_EQ(wheel->GetIntervalStartTime(), (Halvoran::DateTime{2026, 3, 2, 16, 0, 0, Halvoran::DateTimeKind::Utc}));
    EXPECT_EQ(wheel->GetConsumedFreeClaims(), 0);
    EXPECT_EQ(Refresh(), 0) << "the new interval asks for nothing";

    EXPECT_EQ(Spin(true), Paid);
    EXPECT_EQ(wheel->GetConsumedFreeClaims(), 1);
    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

// Calls the screens would not offer: the title refuses each, and neither the client's copies nor
// the title's state (seen at the next login) change.
TEST_F(ShopWheelMirrorTitleTest, ACheatingClientIsRefusedAndTheTitleKeepsItsState) {
    ASSERT_EQ(RefreshDeals(), Paid);
    ASSERT_EQ(BuyDeal(1), Paid);
    for (int video = 0; video < 3; ++video) ASSERT_EQ(VideoForCurrency("HC"), Paid);
    ASSERT_EQ(Spin(true), Paid);
    ASSERT_EQ(wheel->GetTokens(), 0) << "the seeded spin won no token";
    ASSERT_EQ(currency->HardCurrency(), 20 + 3 * 2);

    struct Case {
        const char* name;
        std::function<std::optional<std::string>()> call;
    };
    const std::vector<Case> cases{
        {"a priced deal past its limit", [this] { return BuyDeal(1); }},
        {"a video deal bought for currency", [this] { return BuyDeal(0); }},
        {"a priced deal taken for a video", [this] { return VideoDeal(1); }},
        {"a slot past the list", [this] { return BuyDeal(5); }},
        {"video currency past its limit", [this] { return VideoForCurrency("HC"); }},
        {"video currency not offered", [this] { return VideoForCurrency("XP"); }},
        {"a second refresh in a cycle", [this] { return RefreshDeals(); }},
        {"a chest short of gems", [this] { return BuyChest("chest_rare"); }},
        {"an unknown chest", [this] { return BuyChest("chest_unknown"); }},
        {"a second free spin", [this] { return Spin(true); }},
        {"a spin without a token", [this] { return Spin(false); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string before = Mirror();
        EXPECT_EQ(each.call(), Refused);
        EXPECT_EQ(Mirror(), before) << "the client's copies";
        LogIn();
        EXPECT_EQ(Mirror(), before) << "the title's state";
    }
}

}  // namespace
}  // namespace ModuleTests
