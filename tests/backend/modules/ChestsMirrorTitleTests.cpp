#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/chests/PlayFabChestService.h"
#include "backend/currency/CurrencyRules.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/modules/BackendModuleTypes.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"
#include "backend/service/BackendServiceTestSupport.h"
#include "backend/service/FlagsDataService.h"
#include "backend/cloud/CloudTestSupport.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTools.h"
#include "framework/framehost/FrameHostService.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "server/title/TitleRandom.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

std::shared_ptr<Halvoran::PropertyTree> ShippedTree(const std::string& json) {
    return Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
}

// The chests and mystery modules with the wallet, the inventory, the matches and the free
// rewards over the real backend service and the embedded title, all reading the shipped content,
// the title's clock and the client's server clock set to the same moment.
class ChestsMirrorTitleTest : public PlayFabTests::LocalTitleTest {
protected:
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
        shipped = std::make_shared<Halvoran::Config::Config>(*ShippedTree(config.dump()));
        ::Server::TitleRandom::Seed(5);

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
        for (Halvoran::CoreService* module : Modules()) module->Initialize();

        ::Server::TitleSwitches::SetClock(Start());
        LogIn();
    }
    void TearDown() override {
        for (Halvoran::CoreService* module : Modules()) module->Deinitialize();
        service->Deinitialize();
        mystery.reset();
        chests.reset();
        freeRewards.reset();
        matchmaking.reset();
        inventory.reset();
        currency.reset();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        ::Server::TitleSwitches::Reset();
        ::Server::TitleRandom::Seed(std::nullopt);
        cloud.reset();
        Halvoran::Config::ConfigTools::ResetConfigCache();
        LocalTitleTest::TearDown();
    }

    std::vector<Halvoran::CoreService*> Modules() const {
        return {currency.get(), inventory.get(), matchmaking.get(), freeRewards.get(), chests.get(), mystery.get()};
    }

    void LogIn() {
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "chests-player";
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

    void WinAMatch() {
        std::optional<MatchData> match;
        matchmaking->MatchmakingBotRequest(0, "Standard", [&](bool, const MatchData& made) { match = made; });
        Settle();
        ASSERT_TRUE(match && !match->softCurrency.empty());
        Advance(30);
        currency->AddCurrencyToLocalState("SC", CurrencyRules::WinPrize(match->softCurrency[0], false, 1.0f), "match");
        matchmaking->ReportMatch({}, 0, {"false", "100,3,2,1,0"});
        Settle();
    }

    // "paid N" with the rewards' count, or the refusal's text.
    static auto Outcome(std::optional<std::string>& into) {
        return [&into](bool success, const std::vector<RewardData>* rewards, const std::string& text) {
            into = success && rewards ? "paid " + std::to_string(rewards->size()) : "refused " + text;
        };
    }

    // What a player sees of the copies: the wallet, the items, the offer and the videos.
    std::string Mirror() const {
        std::string text = "SC " + std::to_string(currency->SoftCurrency()) + ", HC " + std::to_string(currency->HardCurrency());
        text += ", offer " + chests->ChestsUserData().currentAdChest.value_or("none");
        text += ", videos " + std::to_string(freeRewards->FreeRewardsUserData().videosWatched) + "\n";
        if (const auto& owned = inventory->InventoryUserData())
            for (const auto& item : owned->ownedItems)
                text += item.itemId + " level " + std::to_string(item.level) + " x" + std::to_string(item.amount) + "\n";
        return text;
    }

    static Halvoran::DateTime Start() { return {2026, 3, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc}; }

    std::unique_ptr<CloudTests::CloudTest> cloud;
    TestSupport::TempFolder content;
    std::shared_ptr<Halvoran::Config::Config> shipped;
    std::shared_ptr<ModuleServerTime> clock = std::make_shared<ModuleServerTime>(Start());
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<BackendServiceTests::FakeLoginService> login = std::make_shared<BackendServiceTests::FakeLoginService>();
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<PlayFabBackendService> service;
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
    std::optional<std::string> early;
    chests->CollectAdChest(Outcome(early));
    Settle();
    EXPECT_EQ(early, std::optional<std::string>("refused Invalid parameters")) << "no chest is offered yet";

    WinAMatch();
    ASSERT_EQ(chests->ChestsUserData().currentAdChest, std::optional<std::string>("chest_victory"))
        << "the report's user data brings the offer";
    const int videos = freeRewards->FreeRewardsUserData().videosWatched;
    const auto coins = currency->SoftCurrency();
    std::optional<std::string> opened, again;
    chests->CollectAdChest(Outcome(opened));
    Settle();
    chests->CollectAdChest(Outcome(again));
    Settle();
    EXPECT_EQ(opened, std::optional<std::string>("paid 2")) << "the victory chest's coins and one card";
    EXPECT_EQ(again, std::optional<std::string>("refused Invalid parameters"));
    EXPECT_GE(currency->SoftCurrency(), coins + 20);
    EXPECT_EQ(freeRewards->FreeRewardsUserData().videosWatched, videos + 1);

    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client) << "the title's state at the next login (expected: the client's copy before it)";
}

TEST_F(ChestsMirrorTitleTest, MysteryRewardsStopAtTheIntervalsLimitUntilTheNextIntervalBegins) {
    const auto gems = currency->HardCurrency();
    std::vector<std::optional<std::string>> answers(4);
    for (auto& answer : answers) {
        mystery->MysteryRewardsGetReward(Outcome(answer));
        Settle();
    }
    EXPECT_NE(answers[0], std::nullopt);
    EXPECT_EQ(answers[0]->rfind("paid", 0), 0u);
    EXPECT_EQ(answers[3], std::optional<std::string>("refused Invalid parameters")) << "3 an interval";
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
