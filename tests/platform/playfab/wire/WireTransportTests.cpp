#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/TitleTransport.h"
#include "server/http/TitleEndpoint.h"

namespace {

using namespace std::chrono_literals;
using namespace PlayFab;
using PlayFabTests::Answer;
using Wire::WireFault;
using Wire::WireFaultSwitch;

// The embedded title with the transport's fault switch cleared before and after each case, and
// its delays on a clock the case moves.
class WireTransportTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        PlayFabSettings::SetTitleServerUrl("");
        Transport().Faults().Clear();
        Transport().SetDropTimeout(10'000ms);
        clock.emplace(Transport());
    }
    void TearDown() override {
        Transport().Faults().Clear();
        Transport().SetDropTimeout(10'000ms);
        // Answers still held back are let go before the title resets, which drops them.
        clock.reset();
        LocalTitleTest::TearDown();
    }

    static Wire::ITitleTransport& Transport() { return Wire::CurrentTransport(); }

    void LogIn() {
        Answer<ClientModels::LoginResult> login;
        ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = "wire-player";
        request.CreateAccount = true;
        PlayFabClientAPI::LoginWithCustomID(request, login.OnSuccess(), login.OnError());
        Settle();
        ASSERT_TRUE(login.result) << (login.error ? login.error->ErrorMessage : "no answer");
    }

    Answer<ClientModels::UpdateUserDataResult> Update() {
        Answer<ClientModels::UpdateUserDataResult> answer;
        ClientModels::UpdateUserDataRequest request;
        request.Data = {{"k", "v"}};
        PlayFabClientAPI::UpdateUserData(request, answer.OnSuccess(), answer.OnError());
        return answer;
    }

    std::optional<PlayFabTests::WireClock> clock;
};

TEST_F(WireTransportTest, AFailedCallAnswersTheGivenCodeOnceAndChangesNothing) {
    LogIn();
    Transport().Faults().Set("UpdateUserData", WireFault::Fail(PlayFabErrorCode::DownstreamServiceUnavailable));
    auto failed = Update();
    EXPECT_EQ(failed.answers, 0) << "answered inside the call";
    Pump();
    EXPECT_EQ(failed.answers, 1);
    EXPECT_EQ(failed.Code(), PlayFabErrorCode::DownstreamServiceUnavailable);
    EXPECT_EQ(failed.error->ApiEndpoint, "/Client/UpdateUserData");

    auto next = Update();
    Settle();
    ASSERT_TRUE(next.result);
    EXPECT_EQ(next.result->DataVersion, 1u) << "the failed call reached the title";
}

TEST_F(WireTransportTest, ADelayedAnswerComesLateAndOnce) {
    Transport().Faults().Set("GetTime", WireFault::Delay(150ms));
    Answer<ClientModels::GetTimeResult> time;
    PlayFabClientAPI::GetTime({}, time.OnSuccess(), time.OnError());
    Settle();
    clock->Advance(149ms);
    Pump();
    EXPECT_EQ(time.answers, 0) << "the title answered; the wire holds the answer back";
    clock->Advance(1ms);
    Pump();
    EXPECT_EQ(time.answers, 1);
    EXPECT_TRUE(time.result);
    clock->Advance(1h);
    Pump();
    EXPECT_EQ(time.answers, 1);
}

TEST_F(WireTransportTest, ADroppedAnswerBecomesOneTimeOutError) {
    LogIn();
    Transport().SetDropTimeout(120ms);
    Transport().Faults().Set(WireFaultSwitch::AnyCall, WireFault::Drop());
    auto dropped = Update();
    Settle();
    clock->Advance(119ms);
    Pump();
    EXPECT_EQ(dropped.answers, 0);
    clock->Advance(1ms);
    Pump();
    clock->Advance(1h);
    Pump();
    EXPECT_EQ(dropped.answers, 1);
    EXPECT_EQ(dropped.Code(), PlayFabErrorCode::ConnectionError);
    EXPECT_EQ(dropped.error->HttpCode, 408);
    EXPECT_EQ(dropped.error->ApiEndpoint, "/Client/UpdateUserData");

    // Only the answer was lost: the title did the change, as a real title may have.
    auto next = Update();
    Settle();
    ASSERT_TRUE(next.result);
    EXPECT_EQ(next.result->DataVersion, 2u);
}

TEST_F(WireTransportTest, ARestartLosesTheAnswersTheSwitchHolds) {
    Transport().SetDropTimeout(60ms);
    Transport().Faults().Set("GetTime", WireFault::Drop());
    Transport().Faults().Set("GetTime", WireFault::Delay(60ms));
    Answer<ClientModels::GetTimeResult> dropped, delayed;
    PlayFabClientAPI::GetTime({}, dropped.OnSuccess(), dropped.OnError());
    PlayFabClientAPI::GetTime({}, delayed.OnSuccess(), delayed.OnError());
    Settle();
    LocalTitle::Restart();
    clock->Advance(60ms);
    Pump();
    EXPECT_EQ(dropped.answers, 0);
    EXPECT_EQ(delayed.answers, 0);
}

TEST_F(WireTransportTest, AFaultForEveryCallHoldsUntilCleared) {
    Transport().Faults().Set(WireFaultSwitch::AnyCall, WireFault::Fail(PlayFabErrorCode::ServiceUnavailable),
                             WireFaultSwitch::Always);
    Answer<ClientModels::GetTimeResult> first, second, third;
    PlayFabClientAPI::GetTime({}, first.OnSuccess(), first.OnError());
    PlayFabClientAPI::GetTime({}, second.OnSuccess(), second.OnError());
    Pump();
    EXPECT_EQ(first.Code(), PlayFabErrorCode::ServiceUnavailable);
    EXPECT_EQ(second.Code(), PlayFabErrorCode::ServiceUnavailable);
    Transport().Faults().Clear();
    PlayFabClientAPI::GetTime({}, third.OnSuccess(), third.OnError());
    Settle();
    EXPECT_TRUE(third.result);
}

TEST_F(WireTransportTest, ACallsOwnFaultGoesBeforeTheOneForEveryCall) {
    Transport().Faults().Set(WireFaultSwitch::AnyCall, WireFault::Fail(PlayFabErrorCode::ServiceUnavailable));
    Transport().Faults().Set("GetTime", WireFault::Fail(PlayFabErrorCode::OverLimit));
    EXPECT_EQ(Transport().Faults().Take("GetTime")->code, PlayFabErrorCode::OverLimit);
    EXPECT_EQ(Transport().Faults().Take("GetTime")->code, PlayFabErrorCode::ServiceUnavailable);
    EXPECT_FALSE(Transport().Faults().Take("GetTime"));
}

TEST_F(WireTransportTest, AFunctionCallWithADroppedAnswerStillAnswersOnce) {
    LogIn();
    Transport().SetDropTimeout(80ms);
    Transport().Faults().Set("ExecuteFunction", WireFault::Drop());
    Answer<CloudScriptModels::ExecuteFunctionResult> call;
    PlayFabCloudScriptAPI::ExecuteFunction({nullptr, "CheckMaintenanceStatus", "{}"}, call.OnSuccess(), call.OnError());
    Settle();
    EXPECT_EQ(call.answers, 0) << "the title answered; the answer is lost on the way";
    clock->Advance(80ms);
    Pump();
    clock->Advance(1h);
    Pump();
    EXPECT_EQ(call.answers, 1);
    EXPECT_EQ(call.Code(), PlayFabErrorCode::ConnectionError);
}

// The title server's logins run in the same title as the embedded client's: they leave the
// client's own context alone.
TEST_F(WireTransportTest, AServerLoginLeavesTheTitlesOwnContextAlone) {
    Wire::WireRequest request;
    request.path = "/Client/LoginWithCustomID";
    request.body = R"({"CustomId":"someone","CreateAccount":true})";
    const auto answer = ::Server::TitleEndpoint::Handle(request, ::Server::TitleEndpoint::Mode::Server);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_TRUE(PlayFabClientAPI::DefaultAuthenticationContext()->ClientSessionTicket.empty());
}

}  // namespace
