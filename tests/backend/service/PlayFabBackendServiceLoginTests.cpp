/*
 * Runs LogIn against scripted login results and cloud calls that the test answers by hand, and
 * watches readiness, the callback, the returned task, the events and the log. A test queues
 * results in login->loginResults before LogIn, because the login uses them up during that call. A
 * successful login then sends ApplicationStartClient, and the flow stays open until cloud.Answer
 * or cloud.Fail ends it. The later tests cover linking to game services and what the service reads
 * from the login payload.
 */
#include <gtest/gtest.h>

#include "backend/service/BackendServiceTestSupport.h"

namespace BackendServiceTests {
namespace {

using ::PlayFab::PlayFabErrorCode;
using Halvoran::GameBackend::FunctionEnvelope;

class BackendLoginTest : public BackendServiceTest {};

TEST_F(BackendLoginTest, BecomesReadyOnlyWhenTheStartUpCallSucceeds) {
    Start();
    login->loginResults.push_back(SucceededLogin("P1"));
    int succeeded = 0;
    service->LoginSucceeded().Add([&](const auto&) { ++succeeded; });
    std::optional<std::pair<bool, std::string>> callback;
    const auto task = service->LogIn([&](bool success, const std::string& message) { callback.emplace(success, message); });

    // LogIn has already sent the start-up call when it returns. The player id is known at this
    // point, but readiness and the task still wait for the answer.
    ASSERT_EQ(cloud.Count("ApplicationStartClient"), 1u);
    EXPECT_EQ(cloud.calls.back().parameter, "{\"serverVersion\":0,\"respComp\":false}");
    EXPECT_FALSE(service->IsReady());
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(service->PlayerId(), "P1");

    // An empty state object is enough to make the service ready; no part of the state is required.
    cloud.Answer(Envelope("{}"));
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(succeeded, 1);
    ASSERT_TRUE(callback);
    EXPECT_TRUE(callback->first);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result()->IsSuccessful());
}

TEST_F(BackendLoginTest, AMaintenanceCodeOfTheLoginIsReportedAndFailsTheCallback) {
    for (const auto code : {PlayFabErrorCode::APIRequestsDisabledForTitle, PlayFabErrorCode::NotAuthorizedByTitle}) {
        SCOPED_TRACE(static_cast<int>(code));
        Start();
        // Two failures are queued because a failed login is tried once more with the device id.
        // Both attempts return the same code, so the final message does not depend on which one is
        // reported.
        login->loginResults = {FailedLogin(code, "title is down"), FailedLogin(code, "title is down")};
        std::vector<bool> maintenance;
        service->MaintenanceStatusReceived().Add([&](bool on) { maintenance.push_back(on); });
        std::optional<std::pair<bool, std::string>> callback;
        service->LogIn([&](bool success, const std::string& message) { callback.emplace(success, message); });

        // The device-id login is the one fallback.
        EXPECT_EQ(login->loginKeys.back(), "DeviceId");
        // Two logins failed with a maintenance code, yet listeners hear of it exactly once.
        EXPECT_EQ(maintenance, std::vector<bool>{true});
        ASSERT_TRUE(callback);
        EXPECT_FALSE(callback->first);
        EXPECT_EQ(callback->second, "title is down");
        EXPECT_FALSE(service->IsReady());
        // Without a login there is no start-up call, so nothing is left in flight.
        EXPECT_EQ(cloud.Count("ApplicationStartClient"), 0u);
        EXPECT_TRUE(log.Contains("Login failed. Reason: title is down"));
        // The second code runs in the same fixture. The service is shut down and the recorded keys
        // are emptied, so that back() in the next round can only see that round's logins.
        service->Deinitialize();
        login->loginKeys.clear();
    }
}

TEST_F(BackendLoginTest, AFailedStartUpCallLogsTwiceAndReturnsAFailedLogin) {
    Start();
    login->loginResults.push_back(SucceededLogin("P1"));
    int succeeded = 0;
    service->LoginSucceeded().Add([&](const auto&) { ++succeeded; });
    std::optional<std::pair<bool, std::string>> callback;
    const auto task = service->LogIn([&](bool success, const std::string& message) { callback.emplace(success, message); });
    cloud.Fail(PlayFabErrorOf(PlayFabErrorCode::ServiceUnavailable, "x"));

    // One line names the error code and the other carries the message, so a failed start-up leaves
    // both in the log.
    EXPECT_EQ(log.Count("ApplicationStartClient errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(log.Count("ApplicationStartClient failed. Reason: x"), 1);
    ASSERT_TRUE(callback);
    EXPECT_FALSE(callback->first);
    // The callback gets a fixed text while the task carries the message of the error itself, here
    // "x". Code that wants the reason must read the task.
    EXPECT_EQ(callback->second, "ApplicationStartClient failed");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result()->IsSuccessful());
    EXPECT_EQ(task.Result()->ErrorMessage(), "x");
    // The PlayFab login did succeed here, but LoginSucceeded is raised for the whole flow, so it
    // stays silent when the start-up call fails.
    EXPECT_EQ(succeeded, 0);
    EXPECT_FALSE(service->IsReady());
}

// A start-up answer that cannot be read fails through the same path as a refused one.
struct StartUpAnswerCase {
    std::string name;
    // The raw text handed to cloud.Answer. Cases about the state wrap it in Envelope, while cases
    // about the envelope itself pass it bare.
    std::string functionResult;
    // Expected twice: as the error message of the task and after "Reason: " in the log.
    std::string failureText;
};

class BackendStartUpAnswerTest : public BackendServiceTest, public ::testing::WithParamInterface<StartUpAnswerCase> {};

TEST_P(BackendStartUpAnswerTest, AnUnreadableOrRefusedAnswerLeavesTheServiceNotReady) {
    Start();
    login->loginResults.push_back(SucceededLogin("P1"));
    std::optional<bool> success;
    const auto task = service->LogIn([&](bool ok, const std::string&) { success = ok; });
    cloud.Answer(GetParam().functionResult);

    ASSERT_TRUE(success);
    EXPECT_FALSE(*success);
    EXPECT_FALSE(service->IsReady());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->ErrorMessage(), GetParam().failureText);
    EXPECT_EQ(log.Count("ApplicationStartClient failed. Reason: " + GetParam().failureText), 1);
}

// The first case passes the server's own message through. The next two fail before a state can be
// read, so they share the envelope message. The last two have a good envelope with a wrong
// payload: [1,2] is valid JSON but still refused, because the state must be an object.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackendStartUpAnswerTest,
    ::testing::Values(StartUpAnswerCase{"ServerSideFailure", FailedEnvelope("x"), "x"},
                      StartUpAnswerCase{"NoEnvelope", "", FunctionEnvelope::InvalidEnvelopeMessage},
                      StartUpAnswerCase{"NotJson", "<html>busy</html>", FunctionEnvelope::InvalidEnvelopeMessage},
                      StartUpAnswerCase{"StateIsAnArray", Envelope("[1,2]"), "The server state is not a JSON object."},
                      StartUpAnswerCase{"StateIsPlainText", Envelope("TRUE"), "The server state is not a JSON object."}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(BackendLoginTest, TheLoginLinksGameServicesWhenAskedAndSignedIn) {
    gameServices->loggedIn = true;
    Start();
    login->loginResults.push_back(SucceededLogin("P1"));
    service->LogIn();
    ASSERT_EQ(login->linkRequests, 1);
    // The start-up call waits for the link.
    EXPECT_EQ(cloud.Count("ApplicationStartClient"), 0u);
    // The start-up call goes out as soon as the link finishes, without another call from the test.
    login->FinishLink(true);
    EXPECT_EQ(cloud.Count("ApplicationStartClient"), 1u);
}

TEST_F(BackendLoginTest, ParsesTagsSegmentsTitleDataAndExperimentVariables) {
    Start();
    auto result = SucceededLogin("P1");
    // The scripted result is copied, changed and set back, so the profile, title data and
    // experiment below come on top of an otherwise normal login.
    auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>(*result->PlayFabLoginResult());
    ::PlayFab::ClientModels::PlayerProfileModel profile;
    // The first two tags differ only in their title prefix. Both shrink to "tester", which is
    // reported once, while "vip" has no prefix and stays whole.
    profile.Tags = {{"title.A.tester"}, {"title.B.tester"}, {"vip"}};
    playFab->InfoResultPayload->PlayerProfile = profile;
    playFab->InfoResultPayload->TitleData = std::map<std::string, std::string>{{"A", "a"}, {"B", "b"}};
    // The first list holds the variables, A pointing to B and C pointing to "missing". The second
    // holds the variants, which the service hands out as the player's segments.
    playFab->TreatmentAssignment = ::PlayFab::ClientModels::TreatmentAssignment{{{"A", "B"}, {"C", "missing"}}, {"v1"}};
    result->SetPlayFabLoginResult(playFab);
    login->loginResults.push_back(result);
    service->LogIn();

    EXPECT_EQ(service->PlayerTags(), (std::vector<std::string>{"tester", "vip"}));
    EXPECT_EQ(service->PlayerSegments(), std::vector<std::string>{"v1"});
    // An experiment variable redirects a title-data key to the key in its value, when that exists.
    EXPECT_EQ(service->GetApplicationData("A"), std::optional<std::string>("b"));
    EXPECT_EQ(service->GetApplicationData("B"), std::optional<std::string>("b"));
    // C has no title data of its own and its target does not exist either, so the lookup ends
    // empty, just as for the unknown key Z.
    EXPECT_EQ(service->GetApplicationData("C"), std::nullopt);
    EXPECT_EQ(service->GetApplicationData("Z"), std::nullopt);
}

TEST_F(BackendLoginTest, AGameServicesSignInLinksOnlyWhenTheFlowAllowsIt) {
    Start();
    gameServices->loggedIn = true;
    // The signed-in state follows the event even while linking is not allowed; only the link
    // request is held back.
    gameServices->LogInSuccessful().Invoke();
    EXPECT_TRUE(service->LoginToGameCenter()->Value());
    EXPECT_EQ(login->linkRequests, 0);

    service->SetCanTryLinkToGameServices(true);
    int linked = 0;
    // The subscription object has to stay alive until FinishLink, since the handler is removed
    // when it goes out of scope.
    const auto subscription = service->GameServicesLinkingSuccessful().Subscribe([&] { ++linked; });
    gameServices->LogInSuccessful().Invoke();
    ASSERT_EQ(login->linkRequests, 1);
    login->FinishLink(true);
    EXPECT_EQ(linked, 1);

    // A failed sign-in sets the value back to false, although an earlier one had succeeded and
    // linked.
    gameServices->LogInFailed().Invoke();
    EXPECT_FALSE(service->LoginToGameCenter()->Value());
}

TEST_F(BackendLoginTest, TheForceLinkFlagIsSavedAtOnceOnlyWhenItChanges) {
    Start();
    service->UpdateLoginForceLinkToGameServicesFlag(true);
    // The flag is already true at this point, so setting it to true changes nothing and saves
    // nothing. The false that follows is the one change and gives the one save.
    EXPECT_TRUE(data->immediateSaves.empty());
    service->UpdateLoginForceLinkToGameServicesFlag(false);
    EXPECT_FALSE(service->LoginForceLinkToGameServices()->Value());
    EXPECT_EQ(data->immediateSaves, std::vector<std::string>{FlagsDataService::LocalKey});
}

TEST_F(BackendLoginTest, TheLoginsPayloadAndTicketNeverReachTheLog) {
    Start();
    login->loginResults.push_back(SucceededLogin("P1"));
    service->LogIn();
    // Failing the call makes the service write its error lines, so the search below has text to go
    // through.
    cloud.Fail(PlayFabErrorOf(PlayFabErrorCode::ServiceUnavailable, "x"));
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("ticket-P1"), std::string::npos) << line;
}

}  // namespace
}  // namespace BackendServiceTests
