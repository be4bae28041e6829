#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/cloud/CloudTestSupport.h"
#include "backend/modules/BackendModuleTypes.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/records/InventoryUserData.h"
#include "backend/service/BackendServiceTestSupport.h"
#include "backend/service/FlagsDataService.h"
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

// Client modules over the real backend service, the PlayFab stand-in and the embedded title, all
// reading the shipped content: the title's tables and the client's catalogue come from the same
// "Core/config" (the facade's automatic start switched off, nothing else changed) and the shipped
// "Title/TitleSeed". The title's clock and the client's server clock start at the same moment, and
// the player is logged in once the modules are up.
//
// A test fixture makes its modules in CreateModules (over `service`, `shipped`, `clock` and
// `frameHost`), lists them, in the order they start, in Modules, and drops them, last made first,
// in ReleaseModules.
class MirrorTitleTest : public PlayFabTests::LocalTitleTest {
protected:
    // The player's custom id, the moment both clocks start at and, where the title's draws are to
    // repeat, their seed.
    MirrorTitleTest(std::string playerId, Halvoran::DateTime start, std::optional<std::uint64_t> seed = std::nullopt)
        : playerId_(std::move(playerId)),
          start_(start),
          seed_(seed),
          clock(std::make_shared<ModuleServerTime>(start)) {}

    virtual void CreateModules() = 0;
    virtual std::vector<Halvoran::CoreService*> Modules() const = 0;
    virtual void ReleaseModules() = 0;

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
        shipped = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(config.dump()));
        if (seed_) ::Server::TitleRandom::Seed(seed_);

        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendModuleTypes(registry);
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();

        Halvoran::GameBackend::PlayFabBackendService::Environment environment = BackendServiceTests::MakeBackendEnvironment();
        environment.loginService = [this] { return login; };
        environment.dataService = data;
        environment.frameHost = frameHost;
        environment.config = std::make_shared<Halvoran::GameBackend::BackendClientConfig>();
        service = std::make_shared<Halvoran::GameBackend::PlayFabBackendService>(environment);
        service->Initialize();

        CreateModules();
        for (Halvoran::CoreService* module : Modules()) module->Initialize();
        userTrees = service->UserDataEntryReceived().Subscribe([this](const auto&) { ++userTreesReceived; });

        ::Server::TitleSwitches::SetClock(start_);
        LogIn();
    }
    void TearDown() override {
        userTrees = {};
        for (Halvoran::CoreService* module : Modules()) module->Deinitialize();
        service->Deinitialize();
        ReleaseModules();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        ::Server::TitleSwitches::Reset();
        if (seed_) ::Server::TitleRandom::Seed(std::nullopt);
        cloud.reset();
        Halvoran::Config::ConfigTools::ResetConfigCache();
        LocalTitleTest::TearDown();
    }

    // A login of the same player through the stand-in (the wallet comes with it, as the login
    // service asks for it), then the backend's start-up call.
    void LogIn() {
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = playerId_;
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
    // The refresh's turn, as its timer gives it: what the modules report stale is asked for. The
    // count of user data trees it brought.
    int Refresh() {
        const int before = userTreesReceived;
        service->SetIntervalDataForceRequest(true);
        Engine::PlayerLoop::RunFrames(1);
        Settle();
        return userTreesReceived - before;
    }

    // The owned items as a player's copy shows them, a line each.
    static std::string OwnedItemsText(const Halvoran::GameBackend::InventoryUserData& owned) {
        std::string text;
        for (const auto& item : owned.ownedItems)
            text += item.itemId + " level " + std::to_string(item.level) + " x" + std::to_string(item.amount) + "\n";
        return text;
    }

    // "paid N" with the rewards' count, or the refusal's text: for an answer that is the rewards
    // or holds them.
    static auto Outcome(std::optional<std::string>& into) {
        return [&into](bool success, const auto* response, const std::string& text) {
            using Response = std::remove_cvref_t<decltype(*response)>;
            if (!success || !response) {
                into = "refused " + text;
                return;
            }
            if constexpr (requires(const Response& answer) { answer.Rewards; })
                into = "paid " + std::to_string(response->Rewards.size());
            else if constexpr (requires(const Response& answer) { answer.rewards; })
                into = "paid " + std::to_string(response->rewards.size());
            else
                into = "paid " + std::to_string(response->size());
        };
    }
    // "paid", or the refusal's text.
    static auto PaidOrRefused(std::optional<std::string>& into) {
        return [&into](bool success, const auto* response, const std::string& text) {
            into = success && response ? "paid" : "refused " + text;
        };
    }

private:
    std::string playerId_;
    Halvoran::DateTime start_;
    std::optional<std::uint64_t> seed_;

protected:
    std::unique_ptr<CloudTests::CloudTest> cloud;
    TestSupport::TempFolder content;
    std::shared_ptr<Halvoran::Config::Config> shipped;
    std::shared_ptr<ModuleServerTime> clock;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<BackendServiceTests::FakeLoginService> login = std::make_shared<BackendServiceTests::FakeLoginService>();
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<Halvoran::GameBackend::PlayFabBackendService> service;
    Halvoran::ScopedSubscription userTrees;
    int userTreesReceived = 0;
};

}  // namespace ModuleTests
