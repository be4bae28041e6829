/*
 * Checks the sign-in and server-code behaviour of PlayGamesPlatform, a static client whose
 * outcomes a test scripts in advance. A request queues its answer on MainThreadQueue, and the
 * callback runs when the test drains that queue. The SignIn and RequestCode helpers wrap this
 * request, drain and answer cycle. Who is signed in, who the device's player is and which outcomes
 * are scripted is state shared by the whole process, so the fixture resets it before and after
 * each test.
 */
#include "platform/gameservices/PlayGamesPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/gameservices/ServerAuthCodes.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace GameServicesPlatformTests {
namespace {

using GooglePlayGames::PlayGamesPlatform;
using GooglePlayGames::PlayGamesPlayer;
using GooglePlayGames::ServerAuthCodes;
using GooglePlayGames::SignInKind;
using GooglePlayGames::SignInStatus;

const PlayGamesPlayer Alice{"g0001", "Alice", "alice@example.test"};

class PlayGamesPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThreadQueue::SetMainThread();
        // The reset comes before the drain: answers queued earlier are dropped by it, so draining
        // doesn't call back into locals of a test that has ended.
        PlayGamesPlatform::Reset();
        Engine::MainThreadQueue::RunPending();
    }
    void TearDown() override {
        PlayGamesPlatform::Reset();
        Engine::MainThreadQueue::RunPending();
    }

    // Starts a sign-in of the given kind and returns its answer, or an empty optional if none
    // came. The callback writes to a local by reference, which holds because the queue is drained
    // before the method returns.
    static std::optional<SignInStatus> SignIn(SignInKind kind) {
        std::optional<SignInStatus> status;
        auto callback = [&status](SignInStatus answered) { status = answered; };
        if (kind == SignInKind::Interactive)
            PlayGamesPlatform::ManuallyAuthenticate(callback);
        else
            PlayGamesPlatform::Authenticate(callback);
        EXPECT_FALSE(status.has_value()) << "the client answers from the main-thread queue, not inside the call";
        Engine::MainThreadQueue::RunPending();
        return status;
    }

    static std::string RequestCode() {
        std::optional<std::string> code;
        PlayGamesPlatform::RequestServerSideAccess(true, [&code](const std::string& answered) { code = answered; });
        Engine::MainThreadQueue::RunPending();
        EXPECT_TRUE(code.has_value());
        return code.value_or("<none>");
    }
};

// A device player and activation are not enough to sign in. With no outcome scripted, both kinds
// answer Canceled, and the refused requests are still recorded in call order.
TEST_F(PlayGamesPlatformTest, AFreshDeviceIsSignedOutAndItsSignInsAreCanceled) {
    PlayGamesPlatform::SetDevicePlayer(Alice);
    PlayGamesPlatform::Activate();
    EXPECT_EQ(SignIn(SignInKind::Automatic), SignInStatus::Canceled);
    EXPECT_EQ(SignIn(SignInKind::Interactive), SignInStatus::Canceled);
    EXPECT_FALSE(PlayGamesPlatform::IsAuthenticated());
    EXPECT_EQ(PlayGamesPlatform::GetUserId(), "");
    EXPECT_EQ(PlayGamesPlatform::GetUserDisplayName(), "");
    EXPECT_EQ(RequestCode(), "") << "no code while signed out";
    EXPECT_EQ(PlayGamesPlatform::Calls(),
              (std::vector<std::string>{"Activate", "Authenticate", "ManuallyAuthenticate", "RequestServerSideAccess"}));
}

// One sign-in attempt. The scripted status is what the test asks the client for and the answered
// one is what the callback must receive; they differ when a precondition for success is not met.
struct SignInCase {
    std::string name;
    SignInKind kind;
    SignInStatus scripted;
    bool activated;
    bool devicePlayer;
    SignInStatus answered;
};

class SignInOutcomeTest : public PlayGamesPlatformTest, public ::testing::WithParamInterface<SignInCase> {};

// Scripting InternalError for the other kind shows up a mix-up of the two. In InteractiveSuccess,
// for example, a client that read the automatic outcome would answer InternalError instead of
// Success. The getters must agree with the answer, giving Alice's values after Success and empty
// text otherwise.
TEST_P(SignInOutcomeTest, TheScriptedOutcomeDecidesWhoIsSignedIn) {
    const SignInCase& c = GetParam();
    if (c.devicePlayer) PlayGamesPlatform::SetDevicePlayer(Alice);
    if (c.activated) PlayGamesPlatform::Activate();
    PlayGamesPlatform::SetSignInOutcome(c.kind, c.scripted);
    // The other kind keeps its own outcome.
    PlayGamesPlatform::SetSignInOutcome(c.kind == SignInKind::Automatic ? SignInKind::Interactive : SignInKind::Automatic,
                                        SignInStatus::InternalError);

    EXPECT_EQ(SignIn(c.kind), c.answered);
    const bool signedIn = c.answered == SignInStatus::Success;
    EXPECT_EQ(PlayGamesPlatform::IsAuthenticated(), signedIn);
    EXPECT_EQ(PlayGamesPlatform::GetUserId(), signedIn ? Alice.PlayerId : "");
    EXPECT_EQ(PlayGamesPlatform::GetUserDisplayName(), signedIn ? Alice.DisplayName : "");
    EXPECT_EQ(PlayGamesPlatform::GetGoogleAccountId(), signedIn ? Alice.GoogleAccountId : "");
}

// The last two cases script Success yet expect InternalError: one skips Activate, the other has no
// device player. Success needs both.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignInOutcomeTest,
    ::testing::Values(
        SignInCase{"AutomaticSuccess", SignInKind::Automatic, SignInStatus::Success, true, true, SignInStatus::Success},
        SignInCase{"InteractiveSuccess", SignInKind::Interactive, SignInStatus::Success, true, true, SignInStatus::Success},
        SignInCase{"InteractiveCanceled", SignInKind::Interactive, SignInStatus::Canceled, true, true, SignInStatus::Canceled},
        SignInCase{"AutomaticInternalError", SignInKind::Automatic, SignInStatus::InternalError, true, true,
                   SignInStatus::InternalError},
        SignInCase{"SuccessBeforeActivation", SignInKind::Automatic, SignInStatus::Success, false, true,
                   SignInStatus::InternalError},
        SignInCase{"SuccessWithoutADevicePlayer", SignInKind::Interactive, SignInStatus::Success, true, false,
                   SignInStatus::InternalError}),
    TestSupport::NameField());

// SignInNow signs Alice in without Activate, a scripted outcome or a drained queue. Both codes
// stay outstanding until redeemed, and asking for a second one doesn't replace the first.
TEST_F(PlayGamesPlatformTest, ServerAccessGivesAFreshCodeNamingTheSignedInPlayer) {
    PlayGamesPlatform::SignInNow(Alice);
    const std::string first = RequestCode();
    const std::string second = RequestCode();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ServerAuthCodes::OutstandingCodes(), 2u);

    const auto identity = ServerAuthCodes::Redeem(second);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->PlayerId, Alice.PlayerId);
    EXPECT_EQ(identity->GoogleAccountId, Alice.GoogleAccountId);
    // One entry for each request, holding the flag that RequestCode passed.
    EXPECT_EQ(PlayGamesPlatform::ServerSideAccessRequests(), (std::vector<bool>{true, true}));
}

TEST_F(PlayGamesPlatformTest, AWithheldCodeAnswersTheEmptyTextOnce) {
    PlayGamesPlatform::SignInNow(Alice);
    // Withholding covers a single request: the next gets the empty text although Alice is signed
    // in, and the one after it gets a code again.
    PlayGamesPlatform::WithholdNextServerAuthCodes();
    EXPECT_EQ(RequestCode(), "");
    EXPECT_FALSE(RequestCode().empty());
}

// The session and the device player are separate state. After signing out the user getters and
// code requests act as for a signed-out user, while DevicePlayer still names Alice.
TEST_F(PlayGamesPlatformTest, SigningOutEndsTheSessionButKeepsTheDevicePlayer) {
    PlayGamesPlatform::SignInNow(Alice);
    PlayGamesPlatform::SignOut();
    EXPECT_FALSE(PlayGamesPlatform::IsAuthenticated());
    EXPECT_EQ(PlayGamesPlatform::GetUserId(), "");
    EXPECT_EQ(PlayGamesPlatform::DevicePlayer().PlayerId, Alice.PlayerId);
    EXPECT_EQ(RequestCode(), "");
}

TEST_F(PlayGamesPlatformTest, AResetDropsAnswersStillInTheQueue) {
    PlayGamesPlatform::SetDevicePlayer(Alice);
    PlayGamesPlatform::Activate();
    PlayGamesPlatform::SetSignInOutcome(SignInKind::Automatic, SignInStatus::Success);
    bool answered = false;
    PlayGamesPlatform::Authenticate([&answered](SignInStatus) { answered = true; });
    // The answer is already queued when the reset comes. Draining afterwards must neither run the
    // callback nor sign the player in.
    PlayGamesPlatform::Reset();
    Engine::MainThreadQueue::RunPending();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(PlayGamesPlatform::IsAuthenticated());
}

TEST_F(PlayGamesPlatformTest, TheDebugLogNamesCallsAndStatusesButNeverACode) {
    TestSupport::LogCapture log;
    PlayGamesPlatform::SetDebugLogEnabled(true);
    PlayGamesPlatform::SetDevicePlayer(Alice);
    PlayGamesPlatform::Activate();
    PlayGamesPlatform::SetSignInOutcome(SignInKind::Interactive, SignInStatus::Success);
    SignIn(SignInKind::Interactive);
    std::string code;
    PlayGamesPlatform::RequestServerSideAccess(false, [&code](const std::string& answered) { code = answered; });
    Engine::MainThreadQueue::RunPending();

    // An empty code would make the last check meaningless, so the test stops here if none was
    // issued.
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(log.Count("[Play Games] ManuallyAuthenticate: Success"), 1);
    EXPECT_EQ(log.Count("[Play Games] RequestServerSideAccess: code issued"), 1);
    // Searches the log for the code's own text; the line above has shown that the issue itself was
    // logged.
    EXPECT_EQ(log.Count(code), 0);
}

}  // namespace
}  // namespace GameServicesPlatformTests
