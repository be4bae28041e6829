/*
 * Drives the backend modules operation by operation and checks that each cloud function name they
 * send is registered with the title's store. The modules get a scripted sender that records name
 * and parameter and leaves the call unanswered, so nothing runs on the title and only the names
 * are tested. The progression modules share one recorder and one total, while the economy modules
 * go through a table with a recorder and an expected count per row. An operation that sends
 * nothing shows up as a count that is too low.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/chests/PlayFabChestService.h"
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "backend/luckywheel/PlayFabLuckyWheelService.h"
#include "backend/league/PlayFabLeagueService.h"
#include "backend/modules/BackendModuleTypes.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"
#include "backend/shop/PlayFabShopService.h"
#include "backend/skillshot/PlayFabSkillshotService.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/trophyroad/PlayFabTrophyRoadService.h"
#include "backend/upselling/PlayFabUpsellingService.h"
#include "backend/userdata/PlayFabPlayerProfileService.h"
#include "framework/config/Config.h"
#include "server/title/SqliteTitleStore.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// Every cloud operation of the road, pass, league, board and profile modules, as each sends it:
// a name the title does not serve would fail every call of it in play.
TEST_F(ModuleTest, EveryFunctionTheProgressionModulesCallIsOneTheTitleServes) {
    // The ModuleTest constructor registers the framework types only; the backend and module types
    // have to be added before the modules are built.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    RegisterBackendTypes(registry);
    RegisterBackendModuleTypes(registry);

    PlayFabLeaderboardsService::Environment boards;
    boards.module.backendService = backend;
    // Sender captures the address of the fixture's cloud and appends to its calls, so all five
    // modules below record into the same list.
    boards.sendFunction = cloud.Sender();
    PlayFabLeaderboardsService leaderboards(std::move(boards));
    leaderboards.GetGlobalLeaderboard("Trophies", 0, 100, {});
    leaderboards.GetLocalLeaderboard("Trophies", 0, 100, "US", {});

    PlayFabLeagueService::Environment leagueEnvironment;
    leagueEnvironment.module.backendService = backend;
    leagueEnvironment.sendFunction = cloud.Sender();
    PlayFabLeagueService league(std::move(leagueEnvironment));
    // Called straight after construction: of the progression modules, only the battle pass is
    // initialized first.
    league.GetRanking({});
    league.ReportLeagueEndShown({});

    PlayFabTrophyRoadService::Environment roadEnvironment;
    roadEnvironment.module.backendService = backend;
    roadEnvironment.sendFunction = cloud.Sender();
    PlayFabTrophyRoadService road(std::move(roadEnvironment));
    road.CollectReward(0, {});

    PlayFabBattlePassService::Environment passEnvironment;
    passEnvironment.module.backendService = backend;
    // Switches on premium for hard currency, the setting that goes with BuyPremiumForHardCurrency
    // below, so that this purchase is sent too.
    passEnvironment.config = std::make_shared<Halvoran::Config::Config>(
        *Tree(R"({"PlayFabBattlePassConfig": {"battlePass": {"isPremiumForHardCurrency": true}}})"));
    passEnvironment.sendFunction = cloud.Sender();
    PlayFabBattlePassService pass(std::move(passEnvironment));
    pass.Initialize();
    pass.BuyLevelForHardCurrency({});
    pass.BuyPremiumForHardCurrency({});
    pass.CollectReward(0, false, {});
    pass.MaxLevelDebug({});
    pass.BattlePassAdTokenRefresh({});
    pass.Deinitialize();

    PlayFabPlayerProfileService::Environment profileEnvironment;
    profileEnvironment.module.backendService = backend;
    profileEnvironment.sendFunction = cloud.Sender();
    PlayFabPlayerProfileService profile(std::move(profileEnvironment));
    profile.GetPlayerProfileFullData("other", {});

    // A set, so the count is of distinct names: a function called twice cannot stand in for an
    // operation that sent nothing.
    std::set<std::string> called;
    for (const auto& call : cloud.calls) called.insert(call.functionName);
    // 2 for the boards, 2 for the league, 1 for the road, 5 for the pass and 1 for the profile
    // make 11. A new operation needs its call above and a higher total here.
    EXPECT_EQ(called.size(), 11u) << "every operation sent its call";
    // EXPECT rather than ASSERT, so that one run lists every name the title lacks.
    for (const auto& name : called)
        EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name)) << name << " is not served by the title";
}

// One row per economy module: every operation of it that calls the title, each made so that the
// module sends it. A module's row names how many functions it calls.
struct ModuleCalls {
    // Used only in the failure messages, to tell which row went wrong.
    const char* module;
    // The number of distinct function names expected, not of method calls: the free rewards row
    // calls three operations and expects 2.
    std::size_t functions;
    // Builds the module, calls its operations and destroys it, all within the one call, with the
    // recorder passed in as its sender.
    std::function<void(ModuleTest& test, ScriptedCloud& cloud)> callEach;
};

// Gives the row lambdas access to the protected backend. All rows share that one backend, so an
// event raised on it reaches whichever module is listening at the time; each row therefore
// deinitializes its module before it ends.
class EconomyModulesCallTitleFunctionsTest : public ModuleTest {
public:
    std::shared_ptr<ModuleBackend>& Backend() { return backend; }
};

TEST_F(EconomyModulesCallTitleFunctionsTest, EveryFunctionTheEconomyModulesCallIsOneTheTitleServes) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    RegisterBackendTypes(registry);
    RegisterBackendModuleTypes(registry);
    const std::vector<ModuleCalls> modules = {
        {"daily rewards", 3,
         [this](ModuleTest&, ScriptedCloud& calls) {
             // Config and server clock are null: these three operations are expected to send
             // without either.
             PlayFabDailyRewardsService daily({.module = {.backendService = Backend(), .dataService = nullptr},
                                               .config = nullptr,
                                               .serverDateTime = nullptr,
                                               .sendFunction = calls.Sender()});
             daily.Initialize();
             daily.CollectReward({});
             daily.ResetUserData({});
             daily.ForceLastLoginDaysAgo(1, {});
             daily.Deinitialize();
         }},
        {"free rewards", 2,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabFreeRewardsService freeRewards({.module = {.backendService = Backend(), .dataService = nullptr},
                                                    .serverDateTime = nullptr,
                                                    .sendFunction = calls.Sender()});
             freeRewards.Initialize();
             // Raised after Initialize, once the module can be listening. With one video needed
             // for a chest, the single notification on the next line is enough for
             // CollectVideoChest to be sent.
             Backend()->ApplicationDataReceived().Invoke(Tree(R"({"freeRewardsConfig": {"videosForVideoChest": 1}})"));
             freeRewards.NotifyVideoWasWatched();
             freeRewards.VideoWatchedForFreeReward(0, {});
             freeRewards.CollectVideoChest({});
             freeRewards.Deinitialize();
         }},
        {"chests", 2,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabChestService::Environment environment;
             environment.module.backendService = Backend();
             environment.sendFunction = calls.Sender();
             PlayFabChestService chests(std::move(environment));
             chests.Initialize();
             // No user data with an offer has been raised here, yet the row expects this call to
             // go out: the client does not hold back a collect for want of an offer.
             chests.CollectAdChest({});
             chests.CancelAdChest();
             chests.Deinitialize();
         }},
        {"mystery rewards", 3,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayfabMysteryRewardsService::Environment environment;
             environment.module.backendService = Backend();
             environment.sendFunction = calls.Sender();
             PlayfabMysteryRewardsService mystery(std::move(environment));
             mystery.Initialize();
             // No call is ever answered, so each operation has to send while the ones before it
             // are still waiting.
             mystery.MysteryRewardsGetReward({});
             mystery.MysteryRewardsCancelReward({});
             mystery.DebugMysteryRewardsReset({});
             mystery.Deinitialize();
         }},
        {"shop", 5,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabShopService::Environment environment;
             environment.module.backendService = Backend();
             environment.sendFunction = calls.Sender();
             PlayFabShopService shop(std::move(environment));
             shop.Initialize();
             // The two video operations of this module, for a currency and for a daily deal, must
             // send different functions, or the five calls could not give five names.
             shop.VideoWatchedForCurrency("SC", {});
             shop.BuyChestForHardCurrency("chest_common", {});
             shop.BuyDailyDeal(0, {});
             shop.VideoWatchedForDailyDeal(0, {});
             shop.RefreshDailyDeals({});
             shop.Deinitialize();
         }},
        {"lucky wheel", 4,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabLuckyWheelService::Environment environment;
             environment.module.backendService = Backend();
             environment.sendFunction = calls.Sender();
             PlayFabLuckyWheelService wheel(std::move(environment));
             wheel.Initialize();
             // Four operations, four names: the reset, token and force operations are served by
             // the title just as the collect is.
             wheel.CollectReward(true, {});
             wheel.ResetUserData({});
             wheel.UpdateTokens(1, {});
             wheel.ForceResetSoon({});
             wheel.Deinitialize();
         }},
        {"skillshot", 6,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabSkillshotService::Environment environment;
             environment.module.backendService = Backend();
             environment.sendFunction = calls.Sender();
             PlayFabSkillshotService skillshot(std::move(environment));
             skillshot.Initialize();
             skillshot.SkillshotTryStart("Skillshot_1", false, {});
             // Reports on the attempt started above although that start was never answered; the
             // report has to be sent all the same for the row to reach 6.
             skillshot.SkillshotReportResult(0, "Skillshot_1", false, {});
             skillshot.SkillshotClaimPendingReward({});
             skillshot.SkillshotOnAdWatched("video", {});
             skillshot.SkillshotRefresh({});
             skillshot.DebugSkillshotReset({});
             skillshot.Deinitialize();
         }},
        {"upselling", 4,
         [this](ModuleTest&, ScriptedCloud& calls) {
             PlayFabUpsellingService::Environment environment;
             environment.module.backendService = Backend();
             // One reward that asks for 0 gems, so that the claim below has a reward to refer to
             // and no gems to gather first.
             environment.config = std::make_shared<Halvoran::Config::Config>(
                 *Tree(R"({"PlayFabUpsellingConfig": {"upsellingConfig": {"rewards": [{"gemsToRecharge": 0}]}}})"));
             environment.sendFunction = calls.Sender();
             PlayFabUpsellingService upselling(std::move(environment));
             upselling.Initialize();
             upselling.ActivateOffer({});
             upselling.ResetUserData({});
             // Marks the offer active through user data, since the unanswered ActivateOffer cannot
             // do so. It comes after Initialize, so that the module hears it, and before the claim
             // and the gems, which concern an active offer.
             Backend()->UserDataEntryReceived().Invoke(Tree(R"({"upsellingUserData": {"UpsellingOfferActive": true}})"));
             upselling.ClaimNextRewards({});
             upselling.AddGemsToRecharge(100, {});
             upselling.Deinitialize();
         }},
    };
    for (const auto& row : modules) {
        // A fresh recorder for each row keeps one module's names out of the next one's count. It
        // is declared outside callEach and so outlives the module, whose sender points to it.
        ScriptedCloud calls;
        row.callEach(*this, calls);
        std::set<std::string> called;
        for (const auto& call : calls.calls) called.insert(call.functionName);
        // Not fatal, so a row with a wrong count still has its names checked and the rows after it
        // still run.
        EXPECT_EQ(called.size(), row.functions) << row.module << ": every operation sent its call";
        for (const auto& name : called)
            EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name))
                << row.module << " calls " << name << ", which the title does not serve";
    }
}

}  // namespace
}  // namespace ModuleTests
