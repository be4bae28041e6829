#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "backend/BackendTypes.h"
#include "backend/battlepass/PlayFabBattlePassService.h"
#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "backend/league/PlayFabLeagueService.h"
#include "backend/modules/BackendModuleTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/trophyroad/PlayFabTrophyRoadService.h"
#include "backend/userdata/PlayFabPlayerProfileService.h"
#include "server/title/SqliteTitleStore.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// Every cloud operation of the road, pass, league, board and profile modules, as each sends it:
// a name the title does not serve would fail every call of it in play.
TEST_F(ModuleTest, EveryFunctionTheProgressionModulesCallIsOneTheTitleServes) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    RegisterBackendTypes(registry);
    RegisterBackendModuleTypes(registry);

    PlayFabLeaderboardsService::Environment boards;
    boards.module.backendService = backend;
    boards.sendFunction = cloud.Sender();
    PlayFabLeaderboardsService leaderboards(std::move(boards));
    leaderboards.GetGlobalLeaderboard("Trophies", 0, 100, {});
    leaderboards.GetLocalLeaderboard("Trophies", 0, 100, "US", {});

    PlayFabLeagueService::Environment leagueEnvironment;
    leagueEnvironment.module.backendService = backend;
    leagueEnvironment.sendFunction = cloud.Sender();
    PlayFabLeagueService league(std::move(leagueEnvironment));
    league.GetRanking({});
    league.ReportLeagueEndShown({});

    PlayFabTrophyRoadService::Environment roadEnvironment;
    roadEnvironment.module.backendService = backend;
    roadEnvironment.sendFunction = cloud.Sender();
    PlayFabTrophyRoadService road(std::move(roadEnvironment));
    road.CollectReward(0, {});

    PlayFabBattlePassService::Environment passEnvironment;
    passEnvironment.module.backendService = backend;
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

    std::set<std::string> called;
    for (const auto& call : cloud.calls) called.insert(call.functionName);
    EXPECT_EQ(called.size(), 11u) << "every operation sent its call";
    for (const auto& name : called)
        EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name)) << name << " is not served by the title";
}

}  // namespace
}  // namespace ModuleTests
