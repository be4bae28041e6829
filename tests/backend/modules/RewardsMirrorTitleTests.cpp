#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/cloud/CloudTestSupport.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/dailyrewards/PlayFabDailyRewardsService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/modules/BackendModuleTypes.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/service/BackendServiceTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTools.h"
#include "framework/framehost/FrameHostService.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace RewardsMirrorTests {
namespace {

using namespace Halvoran::GameBackend;

// The daily and free rewards modules with the wallet over the real backend service and the
// embedded title, all reading the shipped content, the title's clock and the client's server clock
// set to the same moment: 2026-03-02 12:00 UTC, day 791 of the calendar (the first of its cycle)
// and the start of free cycle 4749.
class RewardsMirrorTitleTest : public PlayFabTests::LocalTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    void SetUp() override {
        const auto configText = Engine::Resources::LoadText(std::string(::Server::TitleTables::ConfigPath));
        const auto seedText = Engine::Resources::LoadText(std::string(::Server::TitleTables::SeedPath));
        ASSERT_TRUE(configText && seedText) << "the shipped content is missing";
        LocalTitleTest::SetUp();
        cloud = std::make_unique<CloudTests::CloudTest>();
        auto config = nlohmann::json::parse(*configText);
        config["servicesFacade"]["initializeCoreAutomatically"] = false;
        content.WriteResource(std::string(::Server::TitleTables::ConfigPath), config.dump());
        content.WriteResource(std::string(::Server::TitleTables::SeedPath), *seedText);
        Engine::Resources::SetRootFolder(content.Path());
        Halvoran::Config::ConfigTools::ResetConfigCache();

        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        RegisterBackendTypes(registry);
        RegisterBackendModuleTypes(registry);
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();

        PlayFabBackendService::Environment environment = BackendServiceTests::MakeBackendEnvironment();
        environment.loginService = [this] { return login; };
        environment.dataService = data;
        environment.frameHost = frameHost;
        environment.config = std::make_shared<BackendClientConfig>();
        service = std::make_shared<PlayFabBackendService>(environment);
        service->Initialize();

        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        daily = std::make_shared<PlayFabDailyRewardsService>(PlayFabDailyRewardsService::Environment{
            .module = {.backendService = service, .dataService = data},
            .config = std::make_shared<Halvoran::Config::Config>(
                *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(config.dump())),
            .serverDateTime = clock});
        freeRewards = std::make_shared<PlayFabFreeRewardsService>(PlayFabFreeRewardsService::Environment{
            .module = {.backendService = service, .dataService = nullptr}, .serverDateTime = clock});
        for (Halvoran::CoreService* module : Modules()) module->Initialize();
        userTrees = service->UserDataEntryReceived().Subscribe([this](const auto&) { ++userTreesReceived; });

        ::Server::TitleSwitches::SetClock(Start);
        LogIn();
    }
    void TearDown() override {
        userTrees = {};
        for (Halvoran::CoreService* module : Modules()) module->Deinitialize();
        service->Deinitialize();
        freeRewards.reset();
        daily.reset();
        currency.reset();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        ::Server::TitleSwitches::Reset();
        cloud.reset();
        Halvoran::Config::ConfigTools::ResetConfigCache();
        LocalTitleTest::TearDown();
    }

    std::vector<Halvoran::CoreService*> Modules() const { return {currency.get(), daily.get(), freeRewards.get()}; }

    void LogIn() {
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "rewards-player";
        request.CreateAccount = true;
        request.InfoRequestParameters.emplace().GetUserVirtualCurrency = true;
        PlayFabTests::Answer<::PlayFab::ClientModels::LoginResult> answer;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(request, answer.OnSuccess(), answer.OnError());
        Settle();
        ASSERT_TRUE(answer.result);
        auto result = std::make_shared<Halvoran::PlayFab::LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(std::make_shared<::PlayFab::ClientModels::LoginResult>(*answer.result));
        login->loginResults.push_back(result);
        std::optional<bool> success;
        service->LogIn([&](bool ok, const std::string&) { success = ok; });
        Settle();
        ASSERT_TRUE(success && *success);
    }

    // Both clocks on by the seconds.
    void Advance(double seconds) {
        ::PlayFab::LocalTitle::AdvanceClock(seconds);
        clock->Advance(seconds);
    }
    // The refresh's turn, as its timer gives it: what the modules report stale is asked for.
    int Refresh() {
        const int before = userTreesReceived;
        service->SetIntervalDataForceRequest(true);
        Engine::PlayerLoop::RunFrames(1);
        Settle();
        return userTreesReceived - before;
    }

    // "paid N" with the rewards' count, or the refusal's text.
    template <typename Response>
    static auto Outcome(std::optional<std::string>& into) {
        return [&into](bool success, const Response* response, const std::string& text) {
            if (!success || !response) {
                into = "refused " + text;
                return;
            }
            if constexpr (requires { response->Rewards; })
                into = "paid " + std::to_string(response->Rewards.size());
            else
                into = "paid " + std::to_string(response->rewards.size());
        };
    }

    std::unique_ptr<CloudTests::CloudTest> cloud;
    TestSupport::TempFolder content;
    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(Start);
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<BackendServiceTests::FakeLoginService> login = std::make_shared<BackendServiceTests::FakeLoginService>();
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<PlayFabBackendService> service;
    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabDailyRewardsService> daily;
    std::shared_ptr<PlayFabFreeRewardsService> freeRewards;
    Halvoran::ScopedSubscription userTrees;
    int userTreesReceived = 0;
};

TEST_F(RewardsMirrorTitleTest, TheDailyClaimIsPaidOnceADayAndTheRefreshBringsTheNextDay) {
    ASSERT_TRUE(daily->IsDailyRewardReadyToClaim());
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 791);
    EXPECT_EQ(daily->GetCurrentWeeklyDayIndex(), 0);
    ASSERT_EQ(daily->GetCurrentDailyRewards().size(), 1u);
    EXPECT_EQ(daily->GetCurrentDailyRewards()[0].count, 100);

    std::optional<std::string> first, again;
    daily->CollectReward(Outcome<DailyRewardsClaimRewardResponse>(first));
    Settle();
    daily->CollectReward(Outcome<DailyRewardsClaimRewardResponse>(again));
    Settle();
    EXPECT_EQ(first, std::optional<std::string>("paid 1"));
    EXPECT_EQ(again, std::optional<std::string>("refused Invalid parameters")) << "one claim a day";
    EXPECT_EQ(currency->SoftCurrency(), 600);
    EXPECT_FALSE(daily->IsDailyRewardReadyToClaim());
    EXPECT_TRUE((*daily->GetCurrentDailyRewardsDays())[0].Claimed);

    // A tree before the day's end (the free rewards' cycle ended first) leaves the day as it is;
    // once it has ended, the calendar alone asks, and the refresh brings the next day.
    Advance(12 * 3600 - 1);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 791);
    EXPECT_FALSE(daily->IsDailyRewardReadyToClaim());
    Advance(2);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(daily->CurrentDaySinceEpoch(), 792);
    ASSERT_TRUE(daily->IsDailyRewardReadyToClaim());
    std::optional<std::string> next;
    daily->CollectReward(Outcome<DailyRewardsClaimRewardResponse>(next));
    Settle();
    EXPECT_EQ(next, std::optional<std::string>("paid 1"));
    EXPECT_EQ(currency->SoftCurrency(), 750);
}

TEST_F(RewardsMirrorTitleTest, TheFreeRewardsArePaidInOrderAndTheCyclesEndBringsTheListAgain) {
    ASSERT_NE(freeRewards->FreeRewardsConfig(), nullptr);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().currentFreeRewardsCycle, 4749);
    EXPECT_EQ(freeRewards->GetFreeRewardsResetTimeLeft(), Halvoran::TimeSpan::FromMinutes(240));
    std::optional<std::string> first, repeated, chest;
    freeRewards->VideoWatchedForFreeReward(0, Outcome<FreeRewardsResponse>(first));
    Settle();
    freeRewards->VideoWatchedForFreeReward(0, Outcome<FreeRewardsResponse>(repeated));
    freeRewards->CollectVideoChest(Outcome<FreeRewardsResponse>(chest));
    EXPECT_EQ(first, std::optional<std::string>("paid 1"));
    EXPECT_EQ(repeated, std::optional<std::string>("refused ")) << "refused before it is sent";
    EXPECT_EQ(chest, std::optional<std::string>("refused ")) << "one video of five";
    EXPECT_EQ(currency->SoftCurrency(), 550);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().claimedRewards, 1);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, 1);

    Advance(240 * 60);
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().currentFreeRewardsCycle, 4750);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().claimedRewards, 0);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, 1);
    EXPECT_GT(freeRewards->GetFreeRewardsResetTimeLeft(), Halvoran::TimeSpan());
    std::optional<std::string> again;
    freeRewards->VideoWatchedForFreeReward(0, Outcome<FreeRewardsResponse>(again));
    Settle();
    EXPECT_EQ(again, std::optional<std::string>("paid 1"));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
}  // namespace RewardsMirrorTests
