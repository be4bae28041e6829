#include "backend/login/PlayFabLoginService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/playfab/LocalTitleFixture.h"

namespace BackendTests {
namespace {

using Halvoran::PlayFab::PlayFabLoginResultOf;
using Halvoran::PlayFab::PlayFabLoginService;
using LoginResultPtr = PlayFabLoginService::LoginResultPtr;

class PlayFabLoginServiceTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        service = std::make_shared<PlayFabLoginService>();
        service->Initialize();
        // What a handler sees of the service when it is told.
        auto record = [this](const char* event) {
            return [this, event](const LoginResultPtr& result) {
                seen.push_back(std::string(event) + (service->IsLoggedIn() ? " logged-in" : " logged-out") +
                               (service->LastLoginResult() == result ? " last" : " other"));
            };
        };
        service->LoginSucceeded().Add(record("succeeded"));
        service->LoginFailed().Add(record("failed"));
    }

    std::shared_ptr<PlayFabLoginService> service;
    std::vector<std::string> seen;
};

TEST_F(PlayFabLoginServiceTest, ALoginSetsTheStateBeforeTellingAnyoneAndCarriesTheUserData) {
    LoginResultPtr answered;
    service->LogInWithCustomId("player", [&answered](const LoginResultPtr& result) { answered = result; });
    EXPECT_EQ(service->LoginsInProgress(), 1);
    Settle();

    EXPECT_EQ(seen, (std::vector<std::string>{"succeeded logged-in last"}));
    ASSERT_TRUE(answered && answered->IsSuccessful());
    const auto playFab = PlayFabLoginResultOf(answered.get());
    ASSERT_TRUE(playFab);
    ASSERT_TRUE(playFab->InfoResultPayload && playFab->InfoResultPayload->UserData) << "the providers read it";
    EXPECT_EQ(service->EntityKey(), playFab->EntityToken->Entity);
    EXPECT_EQ(service->LoginsInProgress(), 0);
}

TEST_F(PlayFabLoginServiceTest, AFailedLoginLogsTheReportAndLeavesThePlayerLoggedOut) {
    service->LogInWithAndroidDeviceId("device");
    Settle();
    ASSERT_TRUE(service->IsLoggedIn());

    ::PlayFab::LocalTitle::FailNext("LoginWithAndroidDeviceID",
                                    Error(::PlayFab::PlayFabErrorCode::ConnectionError, "offline"));
    service->LogInWithAndroidDeviceId("device");
    Settle();
    EXPECT_FALSE(service->IsLoggedIn());
    EXPECT_EQ(seen.back(), "failed logged-out last");
    EXPECT_EQ(service->LastLoginResult()->ErrorMessage(), "offline");
    EXPECT_FALSE(service->LastLoginResult()->GameBackendLoginResult().has_value());
    EXPECT_EQ(service->EntityKey(), std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "PlayFab login failed: '/Client/LoginWithAndroidDeviceID: offline'"), 1);
}

TEST_F(PlayFabLoginServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    bool called = false;
    service->LogInWithCustomId("player", [&called](const LoginResultPtr&) { called = true; });
    service.reset();
    Settle();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace BackendTests
