/*
 * Plays a won match's ad chest and the mystery rewards through the client modules against the
 * embedded title, then checks that the client's copies equal what the next login brings. The base
 * fixture's SetUp calls CreateModules, initializes what Modules lists and logs the player in
 * before a test body runs. Requests are answered through callbacks, so a test calls Settle before
 * it looks at an answer. Currency, inventory, offer and video count are compared as one text built
 * by Mirror.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/chests/PlayFabChestService.h"
#include "backend/currency/CurrencyRules.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/modules/MirrorTitleFixture.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// The chests and mystery modules with the wallet, the inventory, the matches and the free
// rewards over the real backend service and the embedded title, all reading the shipped content,
// the title's clock and the client's server clock set to the same moment.
class ChestsMirrorTitleTest : public MirrorTitleTest {
protected:
    // Noon UTC, so that the 12 * 3600 seconds the mystery test adds land exactly on midnight of 2
    // March.
    static Halvoran::DateTime Start() { return {2026, 3, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc}; }

    // The seed 5 makes the title's draws repeat from run to run; the base takes it away again in
    // TearDown.
    ChestsMirrorTitleTest() : MirrorTitleTest("chests-player", Start(), 5) {}

    // The order matters: each environment copies the shared pointer as it is at that moment, so
    // currency has to exist before inventory and freeRewards before chests, or the dependent
    // module would be given null.
    void CreateModules() override {
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        PlayFabInventoryService::Environment inventoryEnvironment;
        inventoryEnvironment.module.backendService = service;
        inventoryEnvironment.config = shipped;
        inventoryEnvironment.currencyService = currency;
        inventory = std::make_shared<PlayFabInventoryService>(std::move(inventoryEnvironment));
        PlayFabMatchmakingService::Environment matchEnvironment;
        matchEnvironment.module.backendService = service;
        matchEnvironment.frameHost = frameHost;
        matchmaking = std::make_shared<PlayFabMatchmakingService>(std::move(matchEnvironment));
        PlayFabFreeRewardsService::Environment freeEnvironment;
        freeEnvironment.module.backendService = service;
        freeEnvironment.serverDateTime = clock;
        freeRewards = std::make_shared<PlayFabFreeRewardsService>(std::move(freeEnvironment));
        PlayFabChestService::Environment chestsEnvironment;
        chestsEnvironment.module.backendService = service;
        chestsEnvironment.config = shipped;
        chestsEnvironment.freeRewardsService = freeRewards;
        chests = std::make_shared<PlayFabChestService>(std::move(chestsEnvironment));
        PlayfabMysteryRewardsService::Environment mysteryEnvironment;
        mysteryEnvironment.module.backendService = service;
        mystery = std::make_shared<PlayfabMysteryRewardsService>(std::move(mysteryEnvironment));
    }
    // Raw pointers into the members below, good only between CreateModules and ReleaseModules. The
    // base walks this list both to initialize and to deinitialize, in the same order.
    std::vector<Halvoran::CoreService*> Modules() const override {
        return {currency.get(), inventory.get(), matchmaking.get(), freeRewards.get(), chests.get(), mystery.get()};
    }
    // Runs after the modules and the backend service are deinitialized; dependents go before what
    // they hold, chests before freeRewards and inventory before currency.
    void ReleaseModules() override {
        mystery.reset();
        chests.reset();
        freeRewards.reset();
        matchmaking.reset();
        inventory.reset();
        currency.reset();
    }

    void WinAMatch() {
        std::optional<MatchData> match;
        matchmaking->MatchmakingBotRequest(0, "Standard", [&](bool, const MatchData& made) { match = made; });
        Settle();
        // Guards the softCurrency[0] read below, which needs both an answered request and at least
        // one entry.
        ASSERT_TRUE(match && !match->softCurrency.empty());
        Advance(30);
        // The client works out the prize and adds it to its own wallet copy, so comparing the
        // copies after the next login also checks this sum against the title's.
        currency->AddCurrencyToLocalState("SC", CurrencyRules::WinPrize(match->softCurrency[0], false, 1.0f), "match");
        matchmaking->ReportMatch({}, 0, {"false", "100,3,2,1,0"});
        Settle();
    }

    // What a player sees of the copies: the wallet, the items, the offer and the videos.
    std::string Mirror() const {
        // With made-up values the first line reads "SC 120, HC 5, offer none, videos 1", and one
        // line per owned item follows. Items keep the order of the copy, so two equal texts also
        // mean the same order.
        std::string text = "SC " + std::to_string(currency->SoftCurrency()) + ", HC " + std::to_string(currency->HardCurrency());
        text += ", offer " + chests->ChestsUserData().currentAdChest.value_or("none");
        text += ", videos " + std::to_string(freeRewards->FreeRewardsUserData().videosWatched) + "\n";
        if (const auto& owned = inventory->InventoryUserData()) text += OwnedItemsText(*owned);
        return text;
    }

    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabInventoryService> inventory;
    std::shared_ptr<PlayFabMatchmakingService> matchmaking;
    std::shared_ptr<PlayFabFreeRewardsService> freeRewards;
    std::shared_ptr<PlayFabChestService> chests;
    std::shared_ptr<PlayfabMysteryRewardsService> mystery;
};

TEST_F(ChestsMirrorTitleTest, AWonMatchsAdChestOpensOnceAndTheCopiesEqualTheTitlesNextLogin) {
    ASSERT_EQ(chests->VictoryChestId(), "chest_victory");
    ASSERT_TRUE(chests->GetChestData<ChestDataWithDraws>("chest_victory"));
    // An optional keeps "never answered" apart from a refusal. Outcome holds a reference to it, so
    // it has to outlive the callback.
    std::optional<std::string> early;
    chests->CollectAdChest(Outcome(early));
    Settle();
    EXPECT_EQ(early, std::optional<std::string>("refused Invalid parameters")) << "no chest is offered yet";

    WinAMatch();
    ASSERT_EQ(chests->ChestsUserData().currentAdChest, std::optional<std::string>("chest_victory"))
        << "the report's user data brings the offer";
    // Both baselines are read after the match, so that the win prize is not mistaken for the
    // chest's coins.
    const int videos = freeRewards->FreeRewardsUserData().videosWatched;
    const auto coins = currency->SoftCurrency();
    std::optional<std::string> opened, again;
    chests->CollectAdChest(Outcome(opened));
    Settle();
    // Sent only after the first opening has settled, so it meets a title where the offer is
    // already used up.
    chests->CollectAdChest(Outcome(again));
    Settle();
    EXPECT_EQ(opened, std::optional<std::string>("paid 2")) << "the victory chest's coins and one card";
    EXPECT_EQ(again, std::optional<std::string>("refused Invalid parameters"));
    EXPECT_GE(currency->SoftCurrency(), coins + 20);
    // The test never reports a video itself; opening the ad chest is what moves the free rewards'
    // count by one.
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, videos + 1);

    // Taken before LogIn, because the login brings the title's state into the same modules and the
    // client's own copy would be gone.
    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client) << "the title's state at the next login (expected: the client's copy before it)";
}

TEST_F(ChestsMirrorTitleTest, MysteryRewardsStopAtTheIntervalsLimitUntilTheNextIntervalBegins) {
    const auto gems = currency->HardCurrency();
    // Sized up front: the callbacks keep references to the elements, which a growing vector would
    // move. Three answers fill the limit and the fourth goes past it.
    std::vector<std::optional<std::string>> answers(4);
    for (auto& answer : answers) {
        mystery->MysteryRewardsGetReward(Outcome(answer));
        Settle();
    }
    EXPECT_NE(answers[0], std::nullopt);
    // rfind from position 0 yields 0 only when the text starts with "paid", so the number of
    // rewards is left open.
    EXPECT_EQ(answers[0]->rfind("paid", 0), 0u);
    EXPECT_EQ(answers[3], std::optional<std::string>("refused Invalid parameters")) << "3 an interval";
    // A lower bound, as the second and third rewards may add gems of their own.
    EXPECT_GE(currency->HardCurrency(), gems + 5) << "the first reward of all is HC 5";

    // Midnight UTC starts the next interval.
    Advance(12 * 3600);
    std::optional<std::string> next;
    mystery->MysteryRewardsGetReward(Outcome(next));
    Settle();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->rfind("paid", 0), 0u) << *next;

    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client);
}

}  // namespace
}  // namespace ModuleTests
