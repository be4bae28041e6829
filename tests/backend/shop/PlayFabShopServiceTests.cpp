/*
 * Runs the shop service against prepared server answers and checks what it sends, stores and
 * announces. Shop and currency services share one backend: config and user data enter as JSON
 * trees through its events, and requests go to a fake cloud that each test answers by hand. Three
 * subscriptions write wallet changes, reward broadcasts and shop updates into a single trace, so
 * the order of effects can be compared as well as their content. Receive loads both trees and then
 * empties the trace, so it has to come before the actions a test wants to trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/shop/PlayFabShopService.h"
#include "backend/shop/ShopTypes.h"
#include "server/title/SqliteTitleStore.h"

namespace ShopTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::TimeSpan;
using Halvoran::GameBackend::BuyResponse;
using Halvoran::GameBackend::Currency;
using Halvoran::GameBackend::PlayFabCurrencyService;
using Halvoran::GameBackend::PlayFabShopService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

const DateTime Noon{2026, 5, 1, 12, 0, 0, DateTimeKind::Utc};

// Both reset times are in minutes. chest_empty is a listed chest with no prices, which is a
// different case from a chest that is not listed at all.
constexpr const char* Config = R"({"shopConfig": {"videoForCurrencyResetTime": 1440,
    "videoForCurrencyData": {"SC": {"currencyAmount": 100, "maxWatchTimes": 5}},
    "chestsPrices": {"chest_common": [20, 30, 40], "chest_empty": []},
    "dailyDealsResetTime": 720, "maxAdComponentBuyTimes": 1, "maxCurrencyBuyTimes": 2}})";

// Serves both the shop's deal list and the newRewards part of an answer. Each raw string stops
// just after an opening JSON quote and the next begins with the closing one, so item and currency
// go in unescaped and must not hold quotes or backslashes.
std::string Slot(const std::string& item, const std::string& currency, int price, int taken = 0) {
    return R"({"rewardData": {"rewardType": "Item", "name": ")" + item + R"(", "count": 5}, "currency": ")" + currency +
           R"(", "price": )" + std::to_string(price) + R"(, "purchasedTimes": )" + std::to_string(taken) + "}";
}

// The tests rely on the positions of the three deals: slot 0 has price 0 and no currency, slot 1
// costs 250 SC, slot 2 costs 25 HC. Each starts with purchasedTimes 0, so a later 1 comes from a
// purchase.
std::string Shop(const std::string& videoStart, const std::string& dealsStart, int cycle = 7) {
    return R"({"videosWatched": {"SC": 2}, "lastCurrencyResetTime": ")" + videoStart +
           R"(", "lastDailyDealsResetTime": ")" + dealsStart + R"(", "currentDailyDealsCycle": )" +
           std::to_string(cycle) + R"(, "dailyDeals": [)" + Slot("ball_a", "", 0) + "," + Slot("ball_b", "SC", 250) +
           "," + Slot("ball_c", "HC", 25) + R"(], "wasDailyDealsRefreshed": false})";
}

std::string UserTree(const std::string& shop) { return R"({"shopUserData": )" + shop + "}"; }

// Counts the videos the shop tells of.
class CountingFreeRewards : public Halvoran::CoreService, public Halvoran::GameBackend::IFreeRewardsService {
public:
    int notified = 0;
    const Halvoran::GameBackend::FreeRewardsConfig* FreeRewardsConfig() const override { return nullptr; }
    const Halvoran::GameBackend::FreeRewardsUserData& FreeRewardsUserData() const override { return userData_; }
    Halvoran::Event<bool>& FreeRewardsUserDataUpdated() override { return updated_; }
    void VideoWatchedForFreeReward(int, ResponseCallback) override {}
    void CollectVideoChest(ResponseCallback) override {}
    // The one override that records anything. The methods that take a callback drop it, so a
    // caller waiting for their answer would never get one.
    void NotifyVideoWasWatched() override { ++notified; }
    TimeSpan GetFreeRewardsResetTimeLeft() const override { return TimeSpan(); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::GameBackend::FreeRewardsUserData userData_;
    Halvoran::Event<bool> updated_;
};

class PlayFabShopServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        // The types are registered before either service exists, so they are known by the time a
        // JSON tree arrives.
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(registry);
        Halvoran::GameBackend::RegisterBackendShopTypes(registry);
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = backend, .dataService = nullptr}});
        currency->Initialize();
        // 500 SC and 20 HC to start with. The HC cover a chest at 20 exactly, but not deal slot 2
        // at 25.
        PlayFabCurrencyService::Wallet held;
        for (const auto& [code, amount] : {std::pair<const char*, std::int64_t>{"SC", 500}, {"HC", 20}}) {
            Currency entry;
            entry.name = code;
            entry.amount = amount;
            held[code] = entry;
        }
        // Set before the wallet subscription below, so the starting balances leave no line in the
        // trace.
        currency->SetVirtualCurrencies(held);
        PlayFabShopService::Environment environment;
        environment.module.backendService = backend;
        environment.serverDateTime = clock;
        environment.currencyService = currency;
        environment.freeRewardsService = freeRewards;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabShopService>(std::move(environment));
        service->Initialize();
        updates = service->ShopUserDataUpdated().Subscribe(
            [this](bool fromServer) { trace.push_back(fromServer ? "updated from server" : "updated locally"); });
        rewards = backend->RewardsReceived().Subscribe([this](const std::vector<RewardData>& list, const std::string& source) {
            for (const auto& reward : list) trace.push_back("reward " + reward.name + " from " + source);
        });
        wallet = currency->OnCurrencyChangedDetailed().Subscribe(
            [this](const std::string& code, std::int64_t, std::int64_t change, const std::string& source) {
                trace.push_back("wallet " + code + " " + std::to_string(change) + " " + source);
            });
    }
    void TearDown() override {
        // The shop goes down first, while the currency service it uses is still running.
        service->Deinitialize();
        currency->Deinitialize();
    }
    // By default the video period starts at midnight and the deals period at noon, the clock's
    // first reading. Clearing the trace last keeps the lines caused by loading out of what a test
    // compares.
    void Receive(const std::string& shop = Shop("2026-05-01T00:00:00", "2026-05-01T12:00:00")) {
        backend->ApplicationDataReceived().Invoke(Tree(Config));
        backend->UserDataEntryReceived().Invoke(Tree(UserTree(shop)));
        trace.clear();
    }
    std::vector<std::string> Flags() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(Noon);
    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<CountingFreeRewards> freeRewards = std::make_shared<CountingFreeRewards>();
    std::unique_ptr<PlayFabShopService> service;
    std::vector<std::string> trace;
    // Members are destroyed in reverse order, so the subscriptions go before the trace that their
    // handlers write to.
    Halvoran::ScopedSubscription updates;
    Halvoran::ScopedSubscription rewards;
    Halvoran::ScopedSubscription wallet;
};

TEST_F(PlayFabShopServiceTest, AChestCostsThePriceOfTheVenueAndTheLastOnePastTheList) {
    // -1 stands for no price: no config loaded, a chest missing from the config, or a chest whose
    // list is empty.
    EXPECT_EQ(service->GetChestHardCurrencyCost("chest_common", 0), -1) << "no config yet";
    Receive();
    struct Case {
        const char* chest;
        int venue;
        int price;
    };
    // The venue is an index held within the price list. With [20, 30, 40], venue 2 gives 40, venue
    // 9 falls back to the last price, 40, and venue -1 gives the first, 20.
    for (const Case& c : {Case{"chest_common", 0, 20}, Case{"chest_common", 2, 40}, Case{"chest_common", 9, 40},
                          Case{"chest_common", -1, 20}, Case{"chest_rare", 0, -1},
                          // A list without a price has no last one to fall back on.
                          Case{"chest_empty", 0, -1}, Case{"chest_empty", 3, -1}})
        EXPECT_EQ(service->GetChestHardCurrencyCost(c.chest, c.venue), c.price) << c.chest << " " << c.venue;
    ASSERT_NE(service->GetVideoForCurrencyData("SC"), nullptr);
    EXPECT_EQ(service->GetVideoForCurrencyData("SC")->currencyAmount, 100);
    EXPECT_EQ(service->GetVideoForCurrencyData("HC"), nullptr);
}

TEST_F(PlayFabShopServiceTest, APeriodThatRanOutAsksForTheUserDataUntilTheNewRecordArrives) {
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"}) << "before the records arrive";
    Receive();
    // Deals from 12:00 for 720 minutes, videos from 00:00 for 1440.
    struct Step {
        DateTime at;
        double dealsLeft;
        double videosLeft;
        bool asks;
    };
    // Both periods end at midnight of May 2. One second earlier nothing is asked for, and at
    // exactly 0 the period already counts as over. The time left is not held at 0: five seconds
    // later it reads -5.
    for (const Step& s : {Step{Noon, 43200, 43200, false},
                          Step{DateTime{2026, 5, 1, 23, 59, 59, DateTimeKind::Utc}, 1, 1, false},
                          Step{DateTime{2026, 5, 2, 0, 0, 0, DateTimeKind::Utc}, 0, 0, true},
                          Step{DateTime{2026, 5, 2, 0, 0, 5, DateTimeKind::Utc}, -5, -5, true}}) {
        clock->Set(s.at);
        EXPECT_EQ(service->GetDailyDealsResetTimeLeft().TotalSeconds(), s.dealsLeft) << s.at.ToString("s");
        EXPECT_EQ(service->GetVideoForCurrencyResetTimeLeft().TotalSeconds(), s.videosLeft) << s.at.ToString("s");
        EXPECT_EQ(Flags(), s.asks ? std::vector<std::string>{"UserData"} : std::vector<std::string>{}) << s.at.ToString("s");
    }
    // A match report's partial tree leaves the shop as it is.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"matchmakingUserData": {"totalTrophies": 30}})"));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"});
    // The new periods start five seconds before the clock's time, so both have time left again and
    // the flag goes away. A record that comes as user data is announced as a server update, while
    // the answers to purchases are announced as local ones.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(Shop("2026-05-02T00:00:00", "2026-05-02T00:00:00", 8))));
    EXPECT_EQ(trace, std::vector<std::string>{"updated from server"});
    EXPECT_EQ(service->ShopUserData()->currentDailyDealsCycle, 8);
    EXPECT_EQ(Flags(), std::vector<std::string>{});
}

TEST_F(PlayFabShopServiceTest, ADealCountsItsSlotAppliesTheWalletChangeAndBroadcastsItsRewards) {
    Receive();
    std::vector<std::string> outcome;
    // The callback reads the slot back from the service, so a count of 1 shows that the record was
    // already updated when the buyer was told.
    service->BuyDailyDeal(2, [&](bool success, const BuyResponse* response, const std::string&) {
        outcome.push_back(success && response ? "bought" : "failed");
        outcome.push_back("slot 2 taken " + std::to_string(service->ShopUserData()->dailyDeals[2].purchasedTimes));
    });
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "ShopBuyDailyDeal");
    EXPECT_NE(cloud.Parameter(0).find(R"("slotId":2,"cycle":7)"), std::string::npos) << cloud.Parameter(0);
    cloud.AnswerLast(R"({"rewards": [{"rewardType": "Item", "name": "ball_c", "count": 5, "source": "daily_deal"}],
        "modifyCurrencyResponse": {"currency": "HC", "amount": -25}, "newRewards": )" + Slot("ball_c", "HC", 25, 1) + "}");
    EXPECT_EQ(outcome, (std::vector<std::string>{"bought", "slot 2 taken 1"}));
    // The order is part of the check: wallet, then reward broadcast, then shop update. A handler
    // of the update therefore finds the wallet already changed.
    EXPECT_EQ(trace, (std::vector<std::string>{"wallet HC -25 daily_deal", "reward ball_c from daily_deal",
                                               "updated locally"}));
    EXPECT_EQ(currency->HardCurrency(), -5) << "the server's change is applied as it came";

    // A video deal changes no wallet, still broadcasts, and leaves the video count to the screen.
    trace.clear();
    service->VideoWatchedForDailyDeal(0, {});
    EXPECT_EQ(cloud.calls[1].functionName, "VideoForDailyWatched");
    // Without modifyCurrencyResponse there is no wallet line. The reward names no source here, so
    // the daily_deal in the trace is supplied by the service.
    cloud.AnswerLast(R"({"rewards": [{"rewardType": "Item", "name": "ball_a", "count": 5}], "newRewards": )" +
                     Slot("ball_a", "", 0, 1) + "}");
    EXPECT_EQ(trace, (std::vector<std::string>{"reward ball_a from daily_deal", "updated locally"}));
    EXPECT_EQ(service->ShopUserData()->dailyDeals[0].purchasedTimes, 1);
    EXPECT_EQ(freeRewards->notified, 0);
}

TEST_F(PlayFabShopServiceTest, AnAnswerForASlotPastTheLocalListWritesNoSlot) {
    Receive();
    // The list has slots 0 to 2, so 9 and -1 miss it on either side. Both requests are still sent
    // and their answers still handled, with no slot changed.
    service->BuyDailyDeal(9, {});
    service->BuyDailyDeal(-1, {});
    cloud.AnswerPayload(0, R"({"rewards": [{"rewardType": "Item", "name": "ball_z", "count": 1}]})");
    cloud.AnswerPayload(1, R"({"rewards": []})");
    for (const auto& slot : service->ShopUserData()->dailyDeals) EXPECT_EQ(slot.purchasedTimes, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"reward ball_z from daily_deal", "updated locally", "updated locally"}));
}

TEST_F(PlayFabShopServiceTest, AVideoForCurrencyAndARefreshReplaceTheRecordAndCountTheVideo) {
    Receive();
    service->VideoWatchedForCurrency("SC", {});
    EXPECT_NE(cloud.Parameter(0).find(R"("currency":"SC")"), std::string::npos);
    // This reward goes straight to the wallet under its own source: 500 SC plus 100 makes 600. No
    // reward line follows, so it is not broadcast as deal rewards are.
    cloud.AnswerLast(R"({"rewardData": {"rewardType": "Currency", "name": "SC", "count": 100, "source": "shop_video"},
        "shopUserData": )" + Shop("2026-05-01T00:00:00", "2026-05-01T12:00:00", 7) + "}");
    EXPECT_EQ(trace, (std::vector<std::string>{"wallet SC 100 shop_video", "updated locally"}));
    EXPECT_EQ(currency->SoftCurrency(), 600);
    EXPECT_EQ(freeRewards->notified, 1);

    trace.clear();
    bool refreshed = false;
    service->RefreshDailyDeals([&](bool success, const auto* record, const std::string&) {
        refreshed = success && record && record->wasDailyDealsRefreshed;
    });
    EXPECT_NE(cloud.Parameter(1).find(R"("cycle":7)"), std::string::npos);
    std::string answer = Shop("2026-05-01T00:00:00", "2026-05-01T12:00:00", 7);
    // 31 is the length of the replaced text: 24 for the quoted key, 2 for the colon and space, 5
    // for false. It must match what Shop writes, spaces included; otherwise find gives npos and
    // replace throws.
    answer.replace(answer.find(R"("wasDailyDealsRefreshed": false)"), 31, R"("wasDailyDealsRefreshed": true)");
    cloud.AnswerLast(answer);
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(service->ShopUserData()->wasDailyDealsRefreshed);
    EXPECT_EQ(trace, std::vector<std::string>{"updated locally"});
    // A refresh counts as a watched video too, so the total goes from 1 to 2.
    EXPECT_EQ(freeRewards->notified, 2);
}

TEST_F(PlayFabShopServiceTest, AChestPurchasePaysTheGemsAndBroadcastsTheContentsAsAChest) {
    Receive();
    service->BuyChestForHardCurrency("chest_common", {});
    EXPECT_NE(cloud.Parameter(0).find(R"("chestId":"chest_common")"), std::string::npos);
    cloud.AnswerLast(R"({"rewards": [{"rewardType": "Currency", "name": "SC", "count": 50, "source": "chest_common"}],
        "modifyCurrencyResponse": {"currency": "HC", "amount": -20}, "newRewards": null})");
    // The wallet takes the coins of the broadcast as any chest's.
    EXPECT_EQ(trace, (std::vector<std::string>{"wallet HC -20 buy_chest", "wallet SC 50 chest_common", "reward SC from chest"}));
}

TEST_F(PlayFabShopServiceTest, ARefusalOrATransportFailureChangesNothing) {
    Receive();
    std::vector<std::string> outcome;
    const auto record = [&](bool success, const BuyResponse* response, const std::string& text) {
        outcome.push_back((success ? "success " : "failure ") + std::string(response ? "payload " : "null ") + text);
    };
    service->BuyDailyDeal(1, record);
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    service->BuyDailyDeal(1, record);
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    // A refusal passes on the title's text, but a transport failure gives an empty one: the word
    // down does not reach the caller. The payload is null in both cases, so a callback must test
    // it before use.
    EXPECT_EQ(outcome, (std::vector<std::string>{"failure null Invalid parameters", "failure null "}));
    EXPECT_EQ(service->ShopUserData()->dailyDeals[1].purchasedTimes, 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("BuyDailyDeal errorCallback"));
}

// The names the module gives for the title check are the ones it sends, and the title serves them.
TEST_F(PlayFabShopServiceTest, EveryFunctionTheModuleCallsIsOneTheTitleServes) {
    Receive();
    // The calls follow the order of FunctionNames, because the vectors are compared element by
    // element; a name added there needs its call here at the same position. None is answered, and
    // an open request does not hold back the next.
    service->VideoWatchedForCurrency("SC", {});
    service->BuyChestForHardCurrency("chest_common", {});
    service->BuyDailyDeal(1, {});
    service->VideoWatchedForDailyDeal(0, {});
    service->RefreshDailyDeals({});
    std::vector<std::string> called;
    for (const auto& call : cloud.calls) called.push_back(call.functionName);
    EXPECT_EQ(called, PlayFabShopService::FunctionNames());
    for (const auto& name : called)
        EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name)) << name << " is not served by the title";
}

}  // namespace
}  // namespace ShopTests
