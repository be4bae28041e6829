/*
 * Drives AndroidGameServicesService against the PlayGamesPlatform test double and checks its
 * client calls, events and log lines. Sign-in outcomes do not arrive inside the call that starts
 * them: they wait in MainThreadQueue until RunPending, so tests choose an outcome, call the
 * service, then drain the queue. The platform and the queue are static and shared between tests,
 * which is why the fixture resets both before and after. MakeService wires the service's two
 * events into outcomes, where their order and number can be compared.
 */
#include "signin/android/AndroidGameServicesService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "signin/configuration/GameServicesConfigNode.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/gameservices/PlayGamesPlatform.h"
#include "platform/gameservices/ServerAuthCodes.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace GameServicesTests {
namespace {

using Halvoran::GameServices::Android::AndroidGameServicesService;
using Halvoran::GameServices::Configuration::GameServicesConfigNode;
using GooglePlayGames::PlayGamesPlatform;
using GooglePlayGames::PlayGamesPlayer;
using GooglePlayGames::SignInKind;
using GooglePlayGames::SignInStatus;

const PlayGamesPlayer Carol{"g0003", "Carol", "carol@example.test"};

class AndroidGameServicesServiceTest : public ::testing::Test {
protected:
    // This thread is made the queue's main thread before anything is run from it. Draining after
    // the reset keeps callbacks left by an earlier test from running in the middle of this one.
    void SetUp() override {
        Engine::MainThreadQueue::SetMainThread();
        PlayGamesPlatform::Reset();
        Engine::MainThreadQueue::RunPending();
        PlayGamesPlatform::SetDevicePlayer(Carol);
    }
    // Whatever is still queued runs here, while the fixture's members are alive.
    void TearDown() override {
        PlayGamesPlatform::Reset();
        Engine::MainThreadQueue::RunPending();
    }

    // Returns a service that is not yet initialized, so a test can still set the platform up
    // first. The event handlers capture the fixture, which outlives the service because tests hold
    // it in a local variable.
    std::shared_ptr<AndroidGameServicesService> MakeService(bool manualAuthentication = false) {
        auto node = std::make_shared<GameServicesConfigNode>();
        node->manualAuthentication = manualAuthentication;
        auto made = std::make_shared<AndroidGameServicesService>(AndroidGameServicesService::Environment{[node] { return node; }});
        made->LogInSuccessful().Add([this] { outcomes.push_back("successful"); });
        made->LogInFailed().Add([this] { outcomes.push_back("failed"); });
        return made;
    }

    TestSupport::LogCapture log;
    std::vector<std::string> outcomes;
};

// One start-up: the node's setting and the client's status go in, the expected client call and
// event come out.
struct StartCase {
    std::string name;
    bool manualAuthentication;
    SignInStatus status;
    std::string signIn;  // the client call start-up makes
    std::string outcome;
};

class StartSignInTest : public AndroidGameServicesServiceTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartSignInTest, StartUpSignsInAsTheNodeSaysAndReportsTheOutcome) {
    const StartCase& c = GetParam();
    // The outcome is set for the kind of sign-in that the node should lead to, and before
    // Initialize, which starts it.
    PlayGamesPlatform::SetSignInOutcome(c.manualAuthentication ? SignInKind::Interactive : SignInKind::Automatic, c.status);
    auto service = MakeService(c.manualAuthentication);
    service->Initialize();
    EXPECT_TRUE(service->IsInitialized()) << "initialization does not wait for the sign-in";
    // The sign-in has been started, but its outcome is still in the queue, so neither event may
    // have fired yet.
    EXPECT_TRUE(outcomes.empty());
    Engine::MainThreadQueue::RunPending();

    // The order counts: the client is activated before it is asked to sign in.
    EXPECT_EQ(PlayGamesPlatform::Calls(), (std::vector<std::string>{"Activate", c.signIn}));
    EXPECT_TRUE(PlayGamesPlatform::IsDebugLogEnabled());
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    EXPECT_EQ(log.Count("AndroidGameServicesService OnGameServiceLogin: " +
                        std::string(GooglePlayGames::SignInStatusName(c.status)) + "."),
              1);
    EXPECT_EQ(service->IsLoggedIn(), c.status == SignInStatus::Success);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartSignInTest,
    ::testing::Values(StartCase{"AutomaticSuccess", false, SignInStatus::Success, "Authenticate", "successful"},
                      StartCase{"AutomaticCanceled", false, SignInStatus::Canceled, "Authenticate", "failed"},
                      StartCase{"ManualSuccess", true, SignInStatus::Success, "ManuallyAuthenticate", "successful"},
                      StartCase{"ManualInternalError", true, SignInStatus::InternalError, "ManuallyAuthenticate",
                                "failed"}),
    TestSupport::NameField());

TEST_F(AndroidGameServicesServiceTest, WithoutAClientThePlayerHasNoNameAndNoId) {
    auto service = MakeService();
    EXPECT_FALSE(service->IsLoggedIn());
    // Initialize has not been called, so there is no client and the placeholders are returned.
    // Once there is a client with nobody signed in, the id is empty instead, as the next test
    // shows.
    EXPECT_EQ(service->PlayerID(), "no_id");
    EXPECT_EQ(service->DisplayName(), "no_name");
}

TEST_F(AndroidGameServicesServiceTest, ASignedInPlayerGivesTheirIdAndName) {
    auto service = MakeService();
    service->Initialize();
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(service->PlayerID(), "") << "a client with nobody signed in";
    // Takes effect at once, without the queue, so the checks follow directly.
    PlayGamesPlatform::SignInNow(Carol);
    EXPECT_TRUE(service->IsLoggedIn());
    EXPECT_EQ(service->PlayerID(), Carol.PlayerId);
    EXPECT_EQ(service->DisplayName(), Carol.DisplayName);
}

TEST_F(AndroidGameServicesServiceTest, LogInStartsTheInteractiveSignIn) {
    auto service = MakeService();
    service->Initialize();
    Engine::MainThreadQueue::RunPending();
    // Start-up has already left its own calls and its own outcome. With both cleared, the Activate
    // expected below can only come from LogIn, which activates the client again.
    PlayGamesPlatform::ClearCalls();
    outcomes.clear();
    PlayGamesPlatform::SetSignInOutcome(SignInKind::Interactive, SignInStatus::Success);

    service->LogIn();
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(PlayGamesPlatform::Calls(), (std::vector<std::string>{"Activate", "ManuallyAuthenticate"}));
    EXPECT_EQ(log.Count("AndroidGameServicesService LogIn."), 1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"successful"});
    EXPECT_TRUE(service->IsLoggedIn());
}

TEST_F(AndroidGameServicesServiceTest, ServerSideAccessSignedOutAnswersTheEmptyTextAtOnce) {
    auto service = MakeService();
    service->Initialize();
    std::optional<std::string> code;
    service->RequestServerSideAccess(true, [&code](const std::string& answered) { code = answered; });
    // The queue is not drained before this check, so the answer must come during the call. The
    // optional tells an empty answer from no answer.
    EXPECT_EQ(code, std::optional<std::string>(""));
    EXPECT_EQ(log.Count("AndroidGameServicesService RequestServerSideAccess."), 1);
    service->RequestServerSideAccess(true, nullptr);  // no callback: nothing to answer
}

TEST_F(AndroidGameServicesServiceTest, ServerSideAccessSignedInHandsOnTheClientsCode) {
    auto service = MakeService();
    service->Initialize();
    PlayGamesPlatform::SignInNow(Carol);
    std::string code;
    service->RequestServerSideAccess(true, [&code](const std::string& answered) { code = answered; });
    Engine::MainThreadQueue::RunPending();
    // The checks below mean something only for a real code, so an empty one ends the test here.
    ASSERT_FALSE(code.empty());
    // The flag given to RequestServerSideAccess must reach the client unchanged, in a single
    // request.
    EXPECT_EQ(PlayGamesPlatform::ServerSideAccessRequests(), std::vector<bool>{true});
    const auto identity = GooglePlayGames::ServerAuthCodes::Redeem(code);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->PlayerId, Carol.PlayerId);
    EXPECT_EQ(log.Count(code), 0) << "codes are never logged";
}

TEST_F(AndroidGameServicesServiceTest, AnOutcomeAfterTheServiceIsGoneIsDropped) {
    PlayGamesPlatform::SetSignInOutcome(SignInKind::Automatic, SignInStatus::Success);
    auto service = MakeService();
    service->Initialize();
    // The service goes away between the start of the sign-in and the draining of the queue, so the
    // outcome finds no service: no event and no log line may follow.
    service.reset();
    Engine::MainThreadQueue::RunPending();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(log.Count("OnGameServiceLogin"), 0);
}

}  // namespace
}  // namespace GameServicesTests
