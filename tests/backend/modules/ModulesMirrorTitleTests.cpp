/*
 * Plays client modules against a title embedded in the test and checks that their local copies
 * agree with what the title holds. The fixture builds the wallet, the inventory and the matches
 * over one backend service. A test starts a call, runs Settle so that the answer arrives, and then
 * reads what the callback stored. Mirror turns the copies into text, so that the state before a
 * login can be compared with the state that login brings. The title and the client have separate
 * clocks, so a test whose modules read the client's clock advances both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/CurrencyRules.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "backend/league/PlayFabLeagueService.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/modules/MirrorTitleFixture.h"
#include "backend/trophyroad/PlayFabTrophyRoadService.h"
#include "backend/userdata/PlayFabUserDataService.h"
#include "server/economy/Grants.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"
#include "server/title/SqliteTitleStore.h"
#include "support/LogCapture.h"

namespace ModuleTests {
namespace {

using Halvoran::GameBackend::PlayFabBackendService;
using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::PlayFabCurrencyService;
using Halvoran::GameBackend::PlayFabInventoryService;
using Halvoran::GameBackend::PlayFabMatchmakingService;
using Halvoran::GameBackend::RewardData;

// The title's own grant, as a chest or a claim makes it: the rewards of the parameter through the
// one grant routine, answered as the handlers answer theirs.
constexpr const char* GrantFunction = "Test.GrantRewards";

// The wallet, the inventory and the matches against the embedded title, which also answers the
// grant above; both clocks start at 2026-03-01 12:00 UTC.
class ModulesMirrorTitleTest : public MirrorTitleTest {
protected:
    // Only the player's name and the starting moment are settled here. The modules wait for
    // CreateModules, because they are built from the service, the shipped content and the frame
    // host of the base.
    ModulesMirrorTitleTest()
        : MirrorTitleTest("mirror-player", Halvoran::DateTime{2026, 3, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc}) {}

    void CreateModules() override {
        // The wallet has to exist before the inventory, whose environment takes this pointer; in
        // the other order the inventory would be given an empty one.
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        inventory = std::make_shared<PlayFabInventoryService>(PlayFabInventoryService::Environment{
            .module = {.backendService = service, .dataService = nullptr}, .config = shipped, .currencyService = currency});
        matchmaking = std::make_shared<PlayFabMatchmakingService>(PlayFabMatchmakingService::Environment{
            .module = {.backendService = service, .dataService = nullptr}, .frameHost = frameHost});

        // The registration lives in the grant member, so the title can answer GrantFromTitle for
        // as long as the test body runs.
        grant = ::Server::SqliteTitleStore::Host().RegisterScoped(GrantFunction, [](const ::Server::FunctionCall& call) {
            const auto common = ::Server::ReadCommonParameters(call.Parameter);
            // The parameters come back as a variant holding either a refusal or the common
            // parameters. Returning the refusal here is what lets the std::get below succeed.
            if (const auto* refusal = std::get_if<::Server::FunctionResult>(&common)) return *refusal;
            // The rewards are read as the server's own RewardData, a different type from the
            // client's of the same name. The at call throws if the request carries no "rewards"
            // key.
            const auto granted = ::Server::Economy::GrantRewards(
                call.Store, call.PlayerId, call.Parameter.at("rewards").get<std::vector<::Server::Economy::RewardData>>(),
                "chest");
            // The answer is built from what the grant routine returned, not from the rewards
            // requested, so the client learns what the title made of them.
            return ::Server::ResponseData::Answer(nlohmann::json(granted),
                                                  std::get<::Server::CommonParameters>(common).RespComp);
        });
    }
    // These pointers are borrowed from the shared pointers below and are good only until
    // ReleaseModules resets them.
    std::vector<Halvoran::CoreService*> Modules() const override {
        return {currency.get(), inventory.get(), matchmaking.get()};
    }
    void ReleaseModules() override {
        // Released in the reverse of the creation order, so the inventory lets go of the wallet
        // before the fixture does.
        matchmaking.reset();
        inventory.reset();
        currency.reset();
    }
    void TearDown() override {
        // An empty subscription replaces the grant's, which ends the registration while the base
        // fixture is still up. Left alone, the member would hold it until the fixture object is
        // destroyed, after the base's TearDown.
        grant = {};
        MirrorTitleTest::TearDown();
    }

    // The title grants the rewards; the client hands its answer to the broadcast, as every
    // granting module does.
    void GrantFromTitle(const std::vector<RewardData>& rewards) {
        // Three states matter here: empty means that no answer came, true a failure and false a
        // success. The callbacks write to this local by reference, so Settle must run before the
        // method returns.
        std::optional<bool> failed;
        Halvoran::GameBackend::CloudFunctions::CallForText(
            GrantFunction, Halvoran::GameBackend::CloudFunctionParameters().AddValue("rewards", rewards),
            [&](bool ok, const std::string& text) {
                failed = !ok;
                ADD_FAILURE() << text;
            },
            [&](const std::string& payload) {
                failed = false;
                std::vector<RewardData> granted;
                // Keeps the title's order of rewards. A missing key or a wrong type throws instead
                // of producing a half-filled reward.
                for (const auto& reward : nlohmann::json::parse(payload)) {
                    granted.emplace_back(reward.at("rewardType").get<std::string>(), reward.at("name").get<std::string>(),
                                         reward.at("count").get<int>());
                    // The constructor used above takes type, name and count only, so the source is
                    // copied separately.
                    granted.back().source = reward.at("source").get<std::string>();
                }
                // The local copies change through this call, from the title's list and not from
                // the rewards argument.
                service->HandleRewards(granted, "chest");
            });
        Settle();
        // Comparing with a filled optional also catches a call that was never answered. A fatal
        // assertion in a helper ends the helper only, not the test that called it.
        ASSERT_EQ(failed, std::optional<bool>(false));
    }

    // What a player sees of the modules' copies, in one comparable text.
    std::string Mirror() const {
        // Numbers and names are labelled so that a failed comparison shows which copy differs. A
        // field left out of this text is not covered by the tests that compare it.
        std::string text = "SC " + std::to_string(currency->SoftCurrency()) + ", HC " +
                           std::to_string(currency->HardCurrency()) + ", trophies " +
                           std::to_string(matchmaking->TotalTrophies()) + "\n";
        const auto& owned = inventory->InventoryUserData();
        // Without an inventory record the wallet and the trophies are still compared, and the
        // missing record shows as a difference against a text that has one.
        if (!owned) return text + "no inventory";
        text += OwnedItemsText(*owned);
        // An absent equipped set gets its own word, so that it cannot pass for a set with an empty
        // name.
        text += "equipped " + owned->equippedSet.value_or("(none)") + "\n";
        if (owned->equippedSets)
            for (const auto& [setId, items] : *owned->equippedSets) {
                text += "set " + setId + ":";
                for (const auto& item : items) text += " " + item;
                text += "\n";
            }
        return text;
    }

    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabInventoryService> inventory;
    std::shared_ptr<PlayFabMatchmakingService> matchmaking;
    // Holds the title's registration of GrantFunction, made in CreateModules and dropped in
    // TearDown.
    Halvoran::ScopedSubscription grant;
};

// Each step changes the client's copies by a different route: a local prize, a report, two grants,
// an upgrade and an exchange. One login at the end then compares the sum of them with the title,
// so a drift in one step shows there even if its own checks passed.
TEST_F(ModulesMirrorTitleTest, AfterAGrantAWonMatchAnUpgradeAndAnExchangeTheCopiesEqualTheTitlesNextLogin) {
    // The amounts below build on this starting state: 500 soft currency, an owned heavy_ball_1 to
    // upgrade and venues to play in.
    ASSERT_EQ(currency->SoftCurrency(), 500);
    ASSERT_TRUE(inventory->GetOwnedItemData("heavy_ball_1"));
    ASSERT_EQ(matchmaking->GetVenueDataList().size(), 3u);

    std::optional<MatchData> match;
    matchmaking->MatchmakingBotRequest(0, "Standard", [&](bool ok, const MatchData& made) {
        EXPECT_TRUE(ok) << made.error;
        match = made;
    });
    Settle();
    // The prize below reads the first element of softCurrency, so an empty list has to stop the
    // test here.
    ASSERT_TRUE(match && !match->softCurrency.empty());
    ::PlayFab::LocalTitle::AdvanceClock(30);
    // The win's coins as the match end adds them, before the report is answered.
    currency->AddCurrencyToLocalState(
        "SC", Halvoran::GameBackend::CurrencyRules::WinPrize(match->softCurrency[0], false, 1.0f), "match");
    std::optional<bool> reported;
    matchmaking->ReportMatch([&](bool ok, const std::string& text) { reported = ok; EXPECT_TRUE(ok) << text; }, 0,
                             {"false", "100,3,2,1,0"});
    Settle();
    ASSERT_EQ(reported, std::optional<bool>(true));
    // Only a gain is required here. The progression test below sends the same report values and
    // pins the number at 30.
    EXPECT_GT(matchmaking->TotalTrophies(), 0);

    // After the report, whose user data replaces the inventory: what the grant does locally
    // lasts until the next login. Copies past the cap, of an owned starter and of an item new to
    // the player, between two wallet rewards: both sides convert the surplus in the same order.
    const auto beforeGrant = currency->SoftCurrency();
    GrantFromTitle({{"Currency", "SC", 7}, {"Item", "heavy_ball_1", 60}, {"Item", "hat_2", 45}, {"Currency", "HC", 3}});
    // The wallet reward accounts for exactly 7 coins, so a larger gain can only come from the
    // surplus copies.
    EXPECT_GT(currency->SoftCurrency(), beforeGrant + 7) << "the surplus copies were paid in coins";

    // The grant above has to leave both the copies and the coins that the upgrade needs; otherwise
    // the call below would test a refusal.
    ASSERT_TRUE(inventory->CanUpgradeItem("heavy_ball_1"));
    std::optional<bool> upgraded;
    inventory->UpgradeItem("heavy_ball_1", [&](bool ok, const auto*, const std::string& text) {
        upgraded = ok;
        EXPECT_TRUE(ok) << text;
    });
    Settle();
    ASSERT_EQ(upgraded, std::optional<bool>(true));
    EXPECT_EQ(inventory->GetOwnedItemData("heavy_ball_1")->level, 1);

    // The cap of the new level, again past it.
    const auto beforeSecondGrant = currency->SoftCurrency();
    GrantFromTitle({{"Item", "heavy_ball_1", 30}});
    // This grant holds no currency, so a rise in coins shows by itself that surplus copies were
    // converted.
    EXPECT_GT(currency->SoftCurrency(), beforeSecondGrant);

    std::optional<bool> exchanged;
    currency->ExchangeHardCurrencyForSoftCurrency(5, [&](bool ok, const std::string& text) {
        exchanged = ok;
        EXPECT_TRUE(ok) << text;
    });
    Settle();
    ASSERT_EQ(exchanged, std::optional<bool>(true));
    // The player starts with 20, the first grant adds 3 and the exchange takes 5: 20 + 3 - 5 = 18.
    // The upgrade must therefore cost no hard currency.
    EXPECT_EQ(currency->HardCurrency(), 18);

    // Taken before the login, which replaces the copies with the title's state; afterwards there
    // would be nothing of the client's own left to compare.
    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client) << "the title's state at the next login (expected: the client's copy before it)";
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(ModulesMirrorTitleTest, ARefreshWithoutAModulesKeysEmptiesItsCopies) {
    // The copies must be filled at the start, or finding them empty at the end would prove
    // nothing.
    ASSERT_TRUE(inventory->InventoryUserData() && !inventory->InventoryUserData()->ownedItems.empty());
    ASSERT_FALSE(matchmaking->GetVenueDataList().empty());
    ASSERT_TRUE(currency->CurrencyConfig());
    ::PlayFab::LocalTitle::AdvanceClock(30);

    // The title's whole trees less the three modules' keys.
    const auto refresh = ::Server::SqliteTitleStore::Host().RegisterScoped(
        std::string(::Server::ServerState::ApplicationIntervalDataRefresh), [](const ::Server::FunctionCall& call) {
            const auto common = ::Server::ReadCommonParameters(call.Parameter);
            if (const auto* refusal = std::get_if<::Server::FunctionResult>(&common)) return *refusal;
            // The trees are held in local values, so the erased keys are missing from the answer
            // only and the title's stored state stays whole.
            auto userData = ::Server::ServerState::UserData(call.Store, call.PlayerId);
            userData.erase("inventoryUserData");
            userData.erase("matchmakingUserData");
            auto applicationData = ::Server::ServerState::ApplicationData(call.Store);
            applicationData.erase("matchmakingData");
            applicationData.erase("currencyConfig");
            const nlohmann::json tree = {{"userData", userData}, {"applicationData", applicationData}};
            return ::Server::ResponseData::Answer(tree, std::get<::Server::CommonParameters>(common).RespComp);
        });
    int userTreeCount = 0;
    int applicationTrees = 0;
    // Subscribed before the refresh is asked for, so that the counts below cover its trees.
    const auto users = service->UserDataEntryReceived().Subscribe([&](const auto&) { ++userTreeCount; });
    const auto applications = service->ApplicationDataReceived().Subscribe([&](const auto&) { ++applicationTrees; });
    // Declared before the subscription whose callback returns its address, so it is destroyed
    // after it and the pointer stays good.
    std::vector<std::string> stale{"UserData", "ApplicationData"};
    const auto flags = service->GetIntervalDataRefreshFlags().Subscribe(
        [&stale]() -> const std::vector<std::string>* { return &stale; });
    // The flag only asks for a refresh; the frame that follows acts on it, and Settle lets the
    // answer in.
    service->SetIntervalDataForceRequest(true);
    Engine::PlayerLoop::RunFrames(1);
    Settle();
    // One tree of each kind shows that the refresh really arrived, so the state checked below is
    // the result of it.
    ASSERT_EQ(userTreeCount, 1);
    ASSERT_EQ(applicationTrees, 1);

    // The record itself remains, with no items and no equipped set, rather than becoming an absent
    // one.
    ASSERT_TRUE(inventory->InventoryUserData());
    EXPECT_TRUE(inventory->InventoryUserData()->ownedItems.empty());
    EXPECT_FALSE(inventory->InventoryUserData()->equippedSet);
    EXPECT_TRUE(matchmaking->GetVenueDataList().empty());
    EXPECT_EQ(matchmaking->GetCurrentVenue(), nullptr);
    EXPECT_EQ(matchmaking->TotalTrophies(), 0);
    EXPECT_TRUE(currency->CurrencyConfig()) << "the exchange keeps the ratio it knows";
    EXPECT_EQ(currency->SoftCurrency(), 500) << "the wallet is the login's, no tree touches it";
}

// The road, the pass, the league, the boards and the name over the embedded title, the client's
// server clock set to the title's: what the title pays and refuses reaches the local copies once.
TEST_F(ModulesMirrorTitleTest, TheProgressionModulesPlayAMatchsRewardsAndALeaguesEndAgainstTheTitle) {
    using namespace Halvoran::GameBackend;
    PlayFabTrophyRoadService::Environment roadEnvironment;
    roadEnvironment.module.backendService = service;
    roadEnvironment.matchmakingService = matchmaking;
    PlayFabTrophyRoadService road(std::move(roadEnvironment));
    PlayFabBattlePassService::Environment passEnvironment;
    passEnvironment.module.backendService = service;
    passEnvironment.config = shipped;
    passEnvironment.serverDateTime = clock;
    passEnvironment.currencyService = currency;
    PlayFabBattlePassService pass(std::move(passEnvironment));
    PlayFabLeagueService::Environment leagueEnvironment;
    leagueEnvironment.module.backendService = service;
    leagueEnvironment.config = shipped;
    leagueEnvironment.serverDateTime = clock;
    PlayFabLeagueService league(std::move(leagueEnvironment));
    PlayFabLeaderboardsService::Environment boardsEnvironment;
    boardsEnvironment.module.backendService = service;
    PlayFabLeaderboardsService boards(std::move(boardsEnvironment));
    PlayFabUserDataService::Environment userEnvironment;
    userEnvironment.module.backendService = service;
    PlayFabUserDataService user(std::move(userEnvironment));
    // These modules are built after the fixture's own login, so they are initialized here and a
    // second login brings them their data.
    for (Halvoran::CoreService* module : std::initializer_list<Halvoran::CoreService*>{&road, &pass, &league, &boards, &user})
        module->Initialize();
    LogIn();
    ASSERT_NE(league.GetLeagueStatusData(), nullptr);
    ASSERT_EQ(road.TrophyRoadConfig().trophiesNeeded.size(), 5u);

    std::optional<MatchData> match;
    matchmaking->MatchmakingBotRequest(0, "Standard", [&](bool, const MatchData& made) { match = made; });
    Settle();
    ASSERT_TRUE(match);
    ::PlayFab::LocalTitle::AdvanceClock(30);
    // The league and the pass read this clock while the title judges by its own, so both move by
    // the same 30 seconds.
    clock->Advance(30);
    matchmaking->ReportMatch({}, 0, {"false", "100,3,2,1,0"});
    Settle();
    // The road claims below depend on this number: 30 trophies reach the first step but not the
    // second, which needs 60.
    ASSERT_EQ(matchmaking->TotalTrophies(), 30);
    EXPECT_EQ(pass.BattlePassUserData().experience, 3);
    EXPECT_EQ(pass.BattlePassUserData().tokens, 7);

    // Makes a callback that stores "paid" or the refusal's text in the given optional. The unnamed
    // generic pointer lets one helper serve modules with different response types. The optional is
    // held by reference and must outlive the call.
    const auto outcome = [](std::optional<std::string>& into) {
        return [&into](bool success, const auto*, const std::string& text) { into = success ? "paid" : text; };
    };
    // Read after the match, so the difference measured below is the road's payment alone.
    const auto coins = currency->SoftCurrency();
    std::optional<std::string> first, again, unreached;
    road.CollectReward(0, outcome(first));
    // The first claim is settled before it is repeated, so the repeat meets a step already paid.
    Settle();
    road.CollectReward(0, outcome(again));
    road.CollectReward(1, outcome(unreached));
    Settle();
    EXPECT_EQ(first, std::optional<std::string>("paid"));
    EXPECT_NE(again, std::optional<std::string>("paid")) << "a step is paid once";
    EXPECT_NE(unreached, std::optional<std::string>("paid")) << "60 trophies are not reached";
    // Three claims were made and one was paid, so the wallet gains 200 once.
    EXPECT_EQ(currency->SoftCurrency(), coins + 200);

    std::optional<std::string> level, premiumClaim;
    pass.BuyLevelForHardCurrency(outcome(level));
    pass.CollectReward(0, true, outcome(premiumClaim));
    Settle();
    EXPECT_NE(level, std::optional<std::string>("paid")) << "HC 20 buys no level of 30";
    EXPECT_NE(premiumClaim, std::optional<std::string>("paid")) << "no premium pass";
    EXPECT_EQ(pass.BattlePassUserData().level, 0);
    EXPECT_EQ(currency->HardCurrency(), 20);

    std::optional<std::string> own;
    boards.GetGlobalLeaderboard("Trophies", 0, 100, [&](bool success, const LeaderboardData* page, const std::string& text) {
        // A missing page or ranking leaves the message text here, so a failure shows its reason
        // instead of a number.
        own = success && page && page->userRanking ? std::to_string(page->userRanking->statValue) : text;
    });
    // Stays empty if the ranking fails, which keeps a failure apart from a group with no rows.
    std::optional<int> groupRows;
    league.GetRanking([&](bool success, const LeaderboardData* page, const std::string&) {
        if (success && page) groupRows = static_cast<int>(page->ranking.size());
    });
    std::optional<std::string> named, tooShort;
    user.SetUserName("Bowler_7", [&](bool success, const std::string& text) { named = success ? "done" : text; });
    // The accepted name has to be in place before the short one is tried, so that the last check
    // can show the refusal left it alone.
    Settle();
    user.SetUserName("Bo", [&](bool success, const std::string& text) { tooShort = success ? "done" : text; });
    Settle();
    EXPECT_EQ(own, std::optional<std::string>("30"));
    EXPECT_EQ(groupRows, std::optional<int>(1));
    EXPECT_EQ(named, std::optional<std::string>("done"));
    ASSERT_TRUE(tooShort);
    EXPECT_NE(*tooShort, "done");
    EXPECT_EQ(user.UserName(), "Bowler_7");

    // A week on, the league has ended by the title's clock: the refresh brings the end to show,
    // whose reward is paid once.
    ::PlayFab::LocalTitle::AdvanceClock(604800);
    // 604800 seconds are 7 days of 86400.
    clock->Advance(604800);
    // The ended league asks for the new status, the new status for the user part: two rounds.
    for (int round = 0; round < 3 && !league.IsLeagueEndToShow(); ++round) {
        ::PlayFab::LocalTitle::AdvanceClock(5);
        // The title answers a refresh at most every two seconds, so each round moves both clocks
        // by 5. The loop stops as soon as the end is there, and its third round is spare.
        clock->Advance(5);
        service->SetIntervalDataForceRequest(true);
        Engine::PlayerLoop::RunFrames(1);
        Settle();
    }
    ASSERT_TRUE(league.IsLeagueEndToShow());
    // Read just before the two reports, so that a reward of 50 paid twice would show as 100.
    const auto gems = currency->HardCurrency();
    std::optional<std::string> paid, twice;
    league.ReportLeagueEndShown(outcome(paid));
    Settle();
    league.ReportLeagueEndShown(outcome(twice));
    Settle();
    EXPECT_EQ(paid, std::optional<std::string>("paid"));
    EXPECT_NE(twice, std::optional<std::string>("paid"));
    EXPECT_EQ(currency->HardCurrency(), gems + 50) << "position 0 of a group of one";

    // The modules are locals that use the fixture's service, so they are shut down here, in
    // reverse order, before they go out of scope.
    for (Halvoran::CoreService* module : std::initializer_list<Halvoran::CoreService*>{&user, &boards, &league, &pass, &road})
        module->Deinitialize();
}

}  // namespace
}  // namespace ModuleTests
