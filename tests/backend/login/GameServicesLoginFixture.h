#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/login/DeviceIdPlayFabLoginController.h"
#include "backend/login/GameServicesPlayFabLoginController.h"
#include "backend/login/LoginResult.h"
#include "backend/login/LoginTestSupport.h"
#include "backend/login/PlayFabLoginConfigNode.h"
#include "base/async/Task.h"
#include "signin/android/AndroidGameServicesService.h"
#include "signin/configuration/GameServicesConfigNode.h"
#include "platform/gameservices/PlayGamesPlatform.h"
#include "platform/gameservices/ServerAuthCodes.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace LoginTests {

using GooglePlayGames::PlayGamesPlatform;
using GooglePlayGames::PlayGamesPlayer;
using Halvoran::PlayFab::GameServicesPlayFabLoginController;

inline const PlayGamesPlayer Dana{"g0004", "Dana", "dana@example.test"};

// One device against the local title: the Google Play Games client with Dana as the device's
// player, the Android game services, the default local container's flags, and the Play Games
// controller made as node "playFabAuth" would make it.
class GameServicesLoginTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        PlayGamesPlatform::Reset();
        PlayGamesPlatform::SetDevicePlayer(Dana);
        data = std::make_shared<FakeLoginDataService>();
        node = std::make_shared<Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode>();
        gameServices = std::make_shared<Halvoran::GameServices::Android::AndroidGameServicesService>(
            Halvoran::GameServices::Android::AndroidGameServicesService::Environment{
                [] { return std::make_shared<Halvoran::GameServices::Configuration::GameServicesConfigNode>(); }});
        gameServices->Initialize();
        Run();
        PlayGamesPlatform::ClearCalls();
    }
    void TearDown() override {
        controller.reset();
        gameServices.reset();
        PlayGamesPlatform::Reset();
        LocalTitleTest::TearDown();
    }

    // The combined information the shipped node asks for.
    static ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams InfoRequest() {
        ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams info;
        info.GetUserAccountInfo = true;
        info.GetUserData = true;
        return info;
    }

    std::shared_ptr<GameServicesPlayFabLoginController> MakeController(bool loginToAuthenticationService = false) {
        auto made = std::make_shared<GameServicesPlayFabLoginController>(InfoRequest(), loginToAuthenticationService,
                                                                         "GooglePlayGames");
        made->SetEnvironment({data, {}});
        made->SetGameServicesEnvironment({[this] { return gameServices; }, node});
        return made;
    }

    // Pumps the main-thread queue until the title and the game services are quiet.
    static void Run() {
        for (int i = 0; i < 64; ++i) Pump();
    }

    template <typename T>
    static T Await(const Halvoran::Task<T>& task) {
        Run();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : T{};
    }

    // A code as Google would give it to the device's player, for setting up the title.
    static std::string CodeFor(const PlayGamesPlayer& player) {
        return GooglePlayGames::ServerAuthCodes::Issue({player.PlayerId, player.GoogleAccountId});
    }

    // An account made before the game moved to Play Games: its player logged in with the Google
    // account. Leaves the client logged out and the journals empty.
    std::string OlderGoogleAccount(const PlayGamesPlayer& player) {
        std::string playFabId;
        ::PlayFab::ClientModels::LoginWithCustomIDRequest login;
        login.CustomId = "older-" + player.PlayerId;
        login.CreateAccount = true;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(
            login, [&playFabId](const ::PlayFab::ClientModels::LoginResult& result) { playFabId = result.PlayFabId; }, {});
        Run();
        bool linked = false;
        ::PlayFab::ClientModels::LinkGoogleAccountRequest link;
        link.ServerAuthCode = CodeFor(player);
        ::PlayFab::PlayFabClientAPI::LinkGoogleAccount(
            link, [&linked](const ::PlayFab::ClientModels::LinkGoogleAccountResult&) { linked = true; }, {});
        Run();
        EXPECT_FALSE(playFabId.empty());
        EXPECT_TRUE(linked);
        ::PlayFab::PlayFabClientAPI::ForgetAllCredentials();
        ::PlayFab::LocalTitle::ClearCalls();
        PlayGamesPlatform::ClearCalls();
        return playFabId;
    }

    bool CheckedFlag() {
        return data->Saved(GameServicesPlayFabLoginController::WasGoogleAccountLinkingCheckedKey).value_or(false);
    }

    std::shared_ptr<FakeLoginDataService> data;
    std::shared_ptr<Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode> node;
    std::shared_ptr<Halvoran::GameServices::Android::AndroidGameServicesService> gameServices;
    std::shared_ptr<GameServicesPlayFabLoginController> controller;
};

}  // namespace LoginTests
