/*
 * Checks the PlayFab skillshot service: charges, reported and pending rewards, the reset flag,
 * charge packs and real-money purchases. The mode config is given at construction, the user record
 * arrives through the backend's event, and the fake cloud holds each request until a test answers
 * or fails it. Most checks compare the service's local record before and after such an answer,
 * since some answers replace the record while others just trigger a local change. A fake store
 * stands in for the catalogue and the platform's purchases.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "backend/skillshot/PlayFabSkillshotService.h"
#include "backend/skillshot/SkillshotTypes.h"
#include "framework/config/Config.h"
#include "services/purchases/Product.h"

namespace SkillshotTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::CatalogItemData;
using Halvoran::GameBackend::IBackendStoreService;
using Halvoran::GameBackend::PlayFabSkillshotService;
using Halvoran::GameBackend::RewardData;
using Halvoran::GameBackend::SkillshotReportScoreResponse;
using ModuleTests::Tree;

const DateTime Noon{2026, 3, 2, 12, 0, 0, DateTimeKind::Utc};

// A platform product the store knows.
class KnownProduct final : public Halvoran::InAppPurchases::Product {
public:
    explicit KnownProduct(const std::string& productId) : Product(productId, "gp." + productId) {}
};

// The catalogue and the real-money purchases as the skillshot module sees the store.
class FakeStore final : public Halvoran::CoreService, public IBackendStoreService {
public:
    // Catalogue and products are filled separately: a pack's size is looked up in the first, and
    // whether a product may be bought in the second.
    std::vector<CatalogItemData> catalogue;
    std::map<std::string, std::shared_ptr<Halvoran::InAppPurchases::IProduct>> products;
    std::vector<std::string> purchases;
    bool purchaseSucceeds = true;

    // The product id goes into itemName, not itemId, and it is the id by which the tests ask for a
    // pack's size.
    void AddPack(const std::string& itemId, const std::string& productId, int count) {
        CatalogItemData item;
        item.itemId = itemId;
        item.itemName = productId;
        item.tags = {"skillshot"};
        item.customData.count = count;
        catalogue.push_back(item);
    }

    bool AreProductsInitialized() const override { return true; }
    Halvoran::Event<>& ProductsInitialized() override { return initialized_; }
    Halvoran::Event<const std::shared_ptr<Halvoran::InAppPurchases::IPurchase>&>& RealMoneyPurchase() override {
        return realMoney_;
    }
    const std::vector<CatalogItemData>& CatalogItemsData() const override { return catalogue; }
    const CatalogItemData* GetCatalogItemData(const std::string&) const override { return nullptr; }
    void PurchaseItem(const std::string&, const std::string&, int, PurchaseCallback) override {}
    // Answers before it returns and notes the attempt even when it is set to fail. The reward list
    // is a local variable, so the pointer is valid just for the length of the callback; a failure
    // passes null.
    void PurchaseItemForRealMoney(const std::string& productId, PurchaseCallback callback) override {
        purchases.push_back(productId);
        const std::vector<RewardData> rewards{{"", "skillshot", 5}};
        if (callback) callback(purchaseSucceeds, purchaseSucceeds ? &rewards : nullptr);
    }
    std::shared_ptr<Halvoran::InAppPurchases::IProduct> GetProductInfo(const std::string& productId) const override {
        const auto found = products.find(productId);
        return found == products.end() ? nullptr : found->second;
    }
    void GetStoreCatalog(Halvoran::GameBackend::FailCallback) override {}
    bool HasPendingPurchases() const override { return false; }
    void ConsumePendingPurchase(PurchaseCallback) override {}
    bool HasNotFinalizedPurchases() const override { return false; }
    void ConsumeNotFinalizedPurchase(PurchaseCallback) override {}

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::Event<> initialized_;
    Halvoran::Event<const std::shared_ptr<Halvoran::InAppPurchases::IPurchase>&> realMoney_;
};

// Mode M appears twice and differs by the premium flag, so a lookup by name alone could not tell
// the two apart. Their arenas differ, which shows the variant that was found.
constexpr const char* Event = R"({"PlayFabSkillshotConfig": {"skillshotConfig": {"resetTime": 604800,
    "normalPinPoints": 10, "premiumPinPoints": 20, "modes": [
    {"modeName": "M", "premium": false, "arenaId": "Arena1", "rewards": [{"pointsThreshold": 60}, {"pointsThreshold": 120}]},
    {"modeName": "M", "premium": true, "arenaId": "Arena2", "rewards": [{"pointsThreshold": 120}]}]}}})";

// Ticks of 0 mean that no reset is announced. The claimed list is empty and the pending reward
// null, so receiving this tree also clears what earlier reports left in the record.
std::string UserTree(std::int64_t nextTicks, int premium = 2, int ad = 2, int ads = 3) {
    return R"({"SS_UD": {"currentSkillshotAd": "ad_1", "nextSkillshotTicks": )" + std::to_string(nextTicks) +
           R"(, "premiumChargesLeft": )" + std::to_string(premium) + R"(, "adChargesLeft": )" + std::to_string(ad) +
           R"(, "adsLeftToWatch": )" + std::to_string(ads) + R"(, "claimedRewards": [], "pendingReward": null}})";
}

std::string Reported(int index, bool premium = true) {
    return R"({"modeName": "M", "rewardIndex": )" + std::to_string(index) + R"(, "premium": )" +
           (premium ? "true" : "false") + R"(, "reward": {"rewardType": "Currency", "name": "HC", "count": 10}})";
}

class PlayFabSkillshotServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendSkillshotTypes(registry);
        PlayFabSkillshotService::Environment environment;
        environment.module = {.backendService = backend, .dataService = data};
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(Event));
        environment.serverDateTime = clock;
        environment.storeService = store;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabSkillshotService>(std::move(environment));
        service->Initialize();
        refreshes = service->SkillshotUserDataRefreshed().Subscribe([this] { ++refreshed; });
        rewardsSeen = backend->RewardsReceived().Subscribe(
            [this](const std::vector<RewardData>& rewards, const std::string& source) {
                for (const auto& reward : rewards) broadcast.push_back(source + " " + reward.name);
            });
    }
    void TearDown() override {
        // The last test releases the service itself, so there may be nothing left to shut down.
        if (service) service->Deinitialize();
    }

    // The refresh count and the broadcast list are not cleared here, so they add up over a whole
    // test.
    void Receive(const std::string& tree) { backend->UserDataEntryReceived().Invoke(Tree(tree)); }
    std::vector<std::string> Flags() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }
    std::vector<int> Claimed(bool premium = true) const {
        return service->SkillshotUserData().GetClaimedRewards("M", premium);
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(Noon);
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::unique_ptr<PlayFabSkillshotService> service;
    Halvoran::ScopedSubscription refreshes;
    Halvoran::ScopedSubscription rewardsSeen;
    int refreshed = 0;
    std::vector<std::string> broadcast;
};

TEST_F(PlayFabSkillshotServiceTest, AnAnnouncedResetInThePastAsksForUserDataUntilALaterRecordArrives) {
    EXPECT_EQ(service->SkillshotConfig().modes.size(), 2u);
    EXPECT_EQ(service->GetMode("M", true)->arenaId, "Arena2");
    EXPECT_EQ(service->GetMode("N", false), nullptr);

    Receive(UserTree(0));
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(Flags().empty()) << "no reset announced";
    // The announced reset equals the clock's time, and that already counts as due. One second
    // later, as in the next record, does not, and the flag goes away.
    Receive(UserTree(Noon.Ticks()));
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"}) << "a reset due now";
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"}) << "and on every refresh after";
    Receive(UserTree(Noon.AddSeconds(1).Ticks()));
    EXPECT_TRUE(Flags().empty());
    // The missing record puts the state back to its defaults: premium charges go from 2 to 0. The
    // three trees that held a record raised the event, this one did not, so the count stays at 3.
    Receive(R"({"otherUserData": {}})");
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 0) << "a tree without the record empties it";
    EXPECT_EQ(refreshed, 3) << "without the event";
}

TEST_F(PlayFabSkillshotServiceTest, AStartTakesOneChargeOfItsKindAndIsRememberedAsTheLastRun) {
    Receive(UserTree(Noon.AddDays(1).Ticks(), 2, 2));
    service->SkillshotTryStart("M", true, {});
    cloud.AnswerLast(R"({"premium": true, "modeName": "M"})");
    // A premium start takes from the premium charges, 2 to 1, and leaves the others at 2. The free
    // start below takes from adChargesLeft in the same way. A refused start takes neither, so the
    // charge depends on the title's acceptance.
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 1);
    EXPECT_EQ(service->SkillshotUserData().adChargesLeft, 2);
    EXPECT_EQ(service->LastSkillshotMode(), "M");
    EXPECT_TRUE(service->LastSkillshotPremium());
    EXPECT_NE(cloud.Parameter(0).find(R"("premium":true,"mode":"M")"), std::string::npos) << cloud.Parameter(0);

    // Empty until the callback runs, so a callback that never came is told apart from a refusal.
    std::optional<std::string> started;
    service->SkillshotTryStart("M", false, [&](bool success, const auto* answer, const std::string&) {
        started = success && answer ? answer->modeName : "refused";
    });
    cloud.AnswerLast(R"({"premium": false, "modeName": "M"})");
    EXPECT_EQ(started, "M");
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 1);
    EXPECT_EQ(service->SkillshotUserData().adChargesLeft, 1);
    EXPECT_FALSE(service->LastSkillshotPremium());

    // A refused start changes nothing and tells the title's text.
    service->SkillshotTryStart("M", true, [&](bool success, const auto*, const std::string& text) {
        started = success ? "started" : text;
    });
    // Answers the newest call by its index. This comes before the transport failure below, so that
    // the log can be seen empty after a refusal and with exactly one error after the failure.
    cloud.Answer(cloud.calls.size() - 1, ModuleTests::FailedEnvelope("Invalid parameters"));
    EXPECT_EQ(started, "Invalid parameters");
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 1);
    EXPECT_FALSE(service->LastSkillshotPremium());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << "a refusal is not logged";

    service->SkillshotTryStart("M", true, {});
    cloud.Fail(cloud.calls.size() - 1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable));
    ASSERT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(log.Messages(Engine::LogType::Error)[0].rfind("SkillshotTryStart errorCallback ", 0), 0u);
}

TEST_F(PlayFabSkillshotServiceTest, ReportedRewardsAreMarkedClaimedByModeAndVariantAndClaimedOnce) {
    Receive(UserTree(Noon.AddDays(1).Ticks()));
    std::vector<bool> answers;
    const auto reported = [&](bool success, const SkillshotReportScoreResponse*, const std::string&) {
        answers.push_back(success);
    };
    service->SkillshotReportResult(250, "M", true, reported);
    // The index in the answer decides what is marked, not the points sent: 250 points are simply
    // answered with index 2 here. A further report adds to the claimed list, 2 and then 3, but
    // replaces the pending reward.
    cloud.AnswerLast(Reported(2));
    EXPECT_EQ(Claimed(), std::vector<int>{2});
    service->SkillshotReportResult(260, "M", true, reported);
    cloud.AnswerLast(Reported(3));
    EXPECT_EQ(Claimed(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(Claimed(false).empty()) << "the free variant of the same mode";
    ASSERT_TRUE(service->SkillshotUserData().pendingReward);
    EXPECT_EQ(service->SkillshotUserData().pendingReward->rewardIndex, 3);

    service->SkillshotReportResult(10, "M", true, reported);
    // Index -1 with a null reward means that the run earned nothing. The caller still gets
    // success, while the claimed list and the pending reward stay as they were.
    cloud.AnswerLast(R"({"modeName": "M", "rewardIndex": -1, "premium": true, "reward": null})");
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true})) << "a run without a reward is answered too";
    EXPECT_EQ(Claimed(), (std::vector<int>{2, 3}));
    EXPECT_EQ(service->SkillshotUserData().pendingReward->rewardIndex, 3);

    std::optional<std::size_t> granted;
    service->SkillshotClaimPendingReward([&](bool success, const auto* answer, const std::string&) {
        if (success && answer) granted = answer->rewards.size();
    });
    // The broadcast takes the entries of rewards, HC and SC; the single reward field adds no third
    // one. After the claim the pending reward is gone.
    cloud.AnswerLast(R"({"reward": {"rewardType": "Currency", "name": "HC", "count": 10},
        "rewards": [{"rewardType": "Currency", "name": "HC", "count": 10}, {"rewardType": "Currency", "name": "SC", "count": 5}]})");
    EXPECT_EQ(granted, 2u);
    EXPECT_EQ(broadcast, (std::vector<std::string>{"skillshot HC", "skillshot SC"}));
    EXPECT_EQ(service->SkillshotUserData().pendingReward, nullptr);
}

TEST_F(PlayFabSkillshotServiceTest, AWatchedAdvertisementAddsAChargeLocallyWhateverTheAnswerHolds) {
    Receive(UserTree(Noon.AddDays(1).Ticks(), 0, 1, 3));
    service->SkillshotOnAdWatched("rewarded_video", {});
    EXPECT_EQ(cloud.Parameter(0).find("rewarded_video"), std::string::npos) << "the name is not sent";
    // The 9s would show if the answer were copied. The service counts for itself instead: ad
    // charges go from 1 to 2, ads left from 3 to 2, and the premium charges stay at 0.
    cloud.AnswerLast(R"({"adChargesLeft": 9, "adsLeftToWatch": 9, "premiumChargesLeft": 9})");
    EXPECT_EQ(service->SkillshotUserData().adChargesLeft, 2);
    EXPECT_EQ(service->SkillshotUserData().adsLeftToWatch, 2);
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 0);

    service->SkillshotRefresh({});
    cloud.AnswerLast(R"({"adChargesLeft": 4, "adsLeftToWatch": 0, "premiumChargesLeft": 1})");
    EXPECT_EQ(service->SkillshotUserData().adChargesLeft, 4) << "a refresh replaces the state";
    // One event came from the received tree, and one from the two calls after it.
    EXPECT_EQ(refreshed, 2);
}

// The cache of a pack's charges is per product: two packs of different sizes each keep their own count.
TEST_F(PlayFabSkillshotServiceTest, PackCountsAreKeptPerProductAndAPackNotFoundIsSearchedAgain) {
    // 3 is the fallback for a pack that is not found. It is not remembered, or the same product
    // could not give 5 once the catalogue has it.
    EXPECT_EQ(service->GetPackSkillshotCount("bowling_next_skillshot_2"), 3) << "nothing in the catalogue yet";
    store->AddPack("skillshot_2", "bowling_next_skillshot_2", 5);
    store->AddPack("skillshot_1", "bowling_next_skillshot_1", 1);
    EXPECT_EQ(service->GetPackSkillshotCount("bowling_next_skillshot_2"), 5) << "searched again";
    EXPECT_EQ(service->GetPackSkillshotCount("bowling_next_skillshot_1"), 1);
    EXPECT_EQ(service->GetPackSkillshotCount("bowling_unknown"), 3);
    // With the catalogue empty, a fresh search would end in the fallback 3, so the 5 below can
    // come just from the cache.
    store->catalogue.clear();
    EXPECT_EQ(service->GetPackSkillshotCount("bowling_next_skillshot_2"), 5) << "kept";
}

TEST_F(PlayFabSkillshotServiceTest, AProductTheStoreDoesNotKnowIsNotBought) {
    std::vector<bool> answers;
    // The product lookup gives null, so the purchase is refused with false before it reaches the
    // store.
    service->SkillshotBuyIap("bowling_unknown", [&](bool success) { answers.push_back(success); });
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"Skillshot Try buy charge for real money with bowling_unknown : no product data"});
    EXPECT_TRUE(store->purchases.empty());

    store->products["bowling_next_skillshot_1"] =
        std::make_shared<KnownProduct>("bowling_next_skillshot_1");
    service->SkillshotBuyIap("bowling_next_skillshot_1", [&](bool success) { answers.push_back(success); });
    store->purchaseSucceeds = false;
    service->SkillshotBuyIap("bowling_next_skillshot_1", [&](bool success) { answers.push_back(success); });
    // In order: the unknown product, a purchase that went through, and one the store failed. The
    // last two both reached the store, hence two noted purchases.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(store->purchases.size(), 2u);
    EXPECT_EQ(log.Messages(Engine::LogType::Error).back(),
              "Skillshot Try charge for real money buy error with bowling_next_skillshot_1");
    // The store's successful answer held a reward with count 5, yet the local charges do not move.
    EXPECT_EQ(service->SkillshotUserData().premiumChargesLeft, 0) << "the charges come from the title";
}

TEST_F(PlayFabSkillshotServiceTest, TheDebugResetIsTrueOnAnyAnswerAndAnAnswerAfterTheModuleIsGoneIsDropped) {
    std::vector<bool> answers;
    service->DebugSkillshotReset([&](bool success) { answers.push_back(success); });
    // Even a refusal by the title counts as an answer and gives true; a transport failure gives
    // false and is logged.
    cloud.Answer(0, ModuleTests::FailedEnvelope("Debug functions are disabled"));
    service->DebugSkillshotReset([&](bool success) { answers.push_back(success); });
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.Messages(Engine::LogType::Error).at(0).rfind("Skillshot DebugSkillshotReset errorCallback ", 0), 0u);

    // The request is still open when the service is shut down and released, and the cloud answers
    // it afterwards. The callback would add a third entry on any outcome, so a size of 2 shows
    // that it was not called.
    service->SkillshotTryStart("M", false, [&](bool, const auto*, const std::string&) { answers.push_back(true); });
    service->Deinitialize();
    service.reset();
    cloud.AnswerLast(R"({"premium": false, "modeName": "M"})");
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace SkillshotTests
