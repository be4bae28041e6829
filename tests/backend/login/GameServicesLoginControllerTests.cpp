/*
 * Drives the Play Games login controller, and in the last test the device-id controller, against a
 * local title that journals the calls it receives. A test sets the node's flags, signs a player
 * in, makes a controller and pumps the queue until the returned task has its answer; then it
 * compares the journal with the expected calls, in order. Requests made as setup land in the same
 * journal, so most tests clear it before the step they check. The saved flags in the shared data
 * store outlive a controller, which lets a test play two runs of the application.
 */
#include "backend/login/GameServicesPlayFabLoginController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/login/GameServicesLoginFixture.h"
#include "platform/engine/SystemInfo.h"
#include "support/CaseNames.h"

namespace LoginTests {
namespace {

using ::PlayFab::LocalTitle;
using ::PlayFab::PlayFabErrorCode;
using Calls = std::vector<std::string>;
using GooglePlayGames::SignInKind;
using GooglePlayGames::SignInStatus;

// Reading Saved() with this key tells a flag that was never saved from one saved as false;
// CheckedFlag() folds both into false.
constexpr const char* CheckedKey = GameServicesPlayFabLoginController::WasGoogleAccountLinkingCheckedKey;

// Yields an empty string for a null result or one without a PlayFab result. Two empty ids would
// compare equal, so the tests assert a successful login before they compare.
std::string PlayFabIdOf(const Halvoran::PlayFab::PlayFabLoginController::LoginResultPtr& result) {
    return result && result->PlayFabLoginResult() ? result->PlayFabLoginResult()->PlayFabId : std::string();
}

// --- The Google-account move -------------------------------------------------------------------

struct MoveCase {
    // googletest needs parameter names that are unique within the suite and made of letters,
    // digits or underscores.
    std::string name;
    bool unlinkGoogleAccountIfNotSupported;
    // The journal of the first login, in order; the second login has the same expectation in both
    // cases.
    Calls calls;
};

class OlderGoogleAccountTest : public GameServicesLoginTest, public ::testing::WithParamInterface<MoveCase> {};

// The Google login finds the older account, Play Games is linked to it, and the checked flag is
// saved. The second controller reads that flag and skips the Google login.
TEST_P(OlderGoogleAccountTest, TheOlderAccountGetsPlayGamesAndLaterLoginsGoStraightToIt) {
    const MoveCase& c = GetParam();
    node->isGoogleAccountLinkingSupported = true;
    node->unlinkGoogleAccountIfNotSupported = c.unlinkGoogleAccountIfNotSupported;
    // Comes before the controller's login because it logs the client out and empties both
    // journals; the calls compared below then start with the controller's first request.
    const std::string older = OlderGoogleAccount(Dana);
    PlayGamesPlatform::SignInNow(Dana);
    controller = MakeController();

    const auto first = Await(controller->Login());
    ASSERT_TRUE(first && first->IsSuccessful()) << (first ? first->ErrorMessage() : "no answer");
    EXPECT_EQ(PlayFabIdOf(first), older);
    EXPECT_EQ(LocalTitle::Calls(), c.calls);
    EXPECT_TRUE(CheckedFlag());
    // Two entries also in the case with three title calls: the login and the link each take a
    // code, the unlink takes none.
    EXPECT_EQ(PlayGamesPlatform::ServerSideAccessRequests(), (std::vector<bool>{true, true})) << "a fresh code per call";

    // The next run of the application on this device.
    data->NewRun();
    // Without this the first login's calls would still stand in front of the single call expected
    // from the second.
    LocalTitle::ClearCalls();
    controller = MakeController();
    const auto second = Await(controller->Login());
    ASSERT_TRUE(second && second->IsSuccessful());
    EXPECT_EQ(PlayFabIdOf(second), older);
    // Linking is still switched on in the node; the saved flag alone makes the difference from the
    // first login.
    EXPECT_EQ(LocalTitle::Calls(), Calls{"LoginWithGooglePlayGamesServices"});
}

// In the second case the unlink comes last, when the Play Games link has already given the player
// another way into the account.
INSTANTIATE_TEST_SUITE_P(
    Cases, OlderGoogleAccountTest,
    ::testing::Values(
        MoveCase{"GoogleAccountStaysLinked", false, {"LoginWithGoogleAccount", "LinkGooglePlayGamesServicesAccount"}},
        MoveCase{"GoogleAccountUnlinked", true,
                 {"LoginWithGoogleAccount", "LinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}}),
    TestSupport::NameField());

// The Google login finds nobody, so the Play Games login creates the account, and the Google
// account is then linked to it.
TEST_F(GameServicesLoginTest, WithoutAnOlderAccountThePlayGamesAccountGetsTheGoogleAccount) {
    node->isGoogleAccountLinkingSupported = true;
    PlayGamesPlatform::SignInNow(Dana);
    controller = MakeController();

    const auto result = Await(controller->Login());
    ASSERT_TRUE(result && result->IsSuccessful()) << (result ? result->ErrorMessage() : "no answer");
    // Shows that the account came from the Play Games login, the second call, and that the Google
    // login before it created none.
    EXPECT_TRUE(result->PlayFabLoginResult()->NewlyCreated);
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"LoginWithGoogleAccount", "LoginWithGooglePlayGamesServices", "LinkGoogleAccount"}));
    EXPECT_TRUE(CheckedFlag());

    // The Google account now belongs to the Play Games account: a Google login finds it.
    std::string viaGoogle;
    ::PlayFab::ClientModels::LoginWithGoogleAccountRequest google;
    // Issued directly for Dana, so this check needs neither the controller nor the Play Games
    // client.
    google.ServerAuthCode = CodeFor(Dana);
    ::PlayFab::PlayFabClientAPI::LoginWithGoogleAccount(
        google, [&viaGoogle](const ::PlayFab::ClientModels::LoginResult& answered) { viaGoogle = answered.PlayFabId; }, {});
    // The callback writes to a local variable through a reference, so the queue has to be pumped
    // before that variable is read and while it still exists.
    Run();
    EXPECT_EQ(viaGoogle, PlayFabIdOf(result));
}

TEST_F(GameServicesLoginTest, AFailedGoogleAccountLinkAfterThePlayGamesLoginStillLogsIn) {
    node->isGoogleAccountLinkingSupported = true;
    PlayGamesPlatform::SignInNow(Dana);
    // Refuses the last of the three calls. By then the Play Games login has succeeded, so the
    // player has a session and the refusal must not turn the result into a failure.
    LocalTitle::FailNext("LinkGoogleAccount", Error(PlayFabErrorCode::LinkedAccountAlreadyClaimed));
    controller = MakeController();

    const auto result = Await(controller->Login());
    ASSERT_TRUE(result && result->IsSuccessful());
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"LoginWithGoogleAccount", "LoginWithGooglePlayGamesServices", "LinkGoogleAccount"}));
}

// The Google login has already opened the older account when the Play Games link is refused. The
// login keeps that account, and because the flag stays unsaved the next login checks again.
TEST_F(GameServicesLoginTest, AFailedMoveLinkKeepsTheOlderLoginAndTriesAgainNextTime) {
    node->isGoogleAccountLinkingSupported = true;
    const std::string older = OlderGoogleAccount(Dana);
    PlayGamesPlatform::SignInNow(Dana);
    // OlderGoogleAccount() makes other calls than this one, so the failure is left for the
    // controller's own link.
    LocalTitle::FailNext("LinkGooglePlayGamesServicesAccount", Error(PlayFabErrorCode::ServiceUnavailable));
    controller = MakeController();

    const auto result = Await(controller->Login());
    ASSERT_TRUE(result && result->IsSuccessful());
    EXPECT_EQ(PlayFabIdOf(result), older);
    EXPECT_FALSE(CheckedFlag());
    // CheckedFlag() would also be false after a failed save or a save of false; the count of zero
    // shows that no save was asked for.
    EXPECT_EQ(std::count(data->savedKeys.begin(), data->savedKeys.end(), CheckedKey), 0);
}

// A failed save of the flag must not leave the login unanswered.
TEST_F(GameServicesLoginTest, AFailedSaveOfTheCheckedFlagStillAnswersTheLogin) {
    node->isGoogleAccountLinkingSupported = true;
    PlayGamesPlatform::SignInNow(Dana);
    // Applies to every key. SaveProperty() still notes the key and calls back with false, so the
    // controller gets an answer, just not a good one.
    data->savesSucceed = false;
    controller = MakeController();

    const auto result = Await(controller->Login());
    ASSERT_TRUE(result && result->IsSuccessful());
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"LoginWithGoogleAccount", "LoginWithGooglePlayGamesServices", "LinkGoogleAccount"}));
    // One request in savedKeys together with an unset flag means that the save was tried and
    // failed, not that it was skipped.
    EXPECT_EQ(std::count(data->savedKeys.begin(), data->savedKeys.end(), CheckedKey), 1);
    EXPECT_FALSE(CheckedFlag());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Saving 'PlayFab-WasGoogleAccountLinkingChecked' failed"), 1);

    // After a move, too.
    LocalTitle::Reset();
    LocalTitle::ClearCalls();
    const std::string older = OlderGoogleAccount(PlayGamesPlayer{"g0005", "Eve", "eve@example.test"});
    PlayGamesPlatform::SignInNow(PlayGamesPlayer{"g0005", "Eve", "eve@example.test"});
    // Drops the live properties of the first half. Its failed save left nothing in the saved
    // flags, so the new controller starts unchecked and makes the move. Saves still fail here,
    // which is the point of this half.
    data->NewRun();
    controller = MakeController();
    const auto moved = Await(controller->Login());
    ASSERT_TRUE(moved && moved->IsSuccessful());
    EXPECT_EQ(PlayFabIdOf(moved), older);
}

// --- Server auth codes ---------------------------------------------------------------------------

struct MissingCodeCase {
    std::string name;
    bool googleAccountLinking;
    // Seeds an account that the first Google login can find; without it that login gets no account
    // and the chain goes on to Play Games.
    bool olderAccount;
    int codesGiven;  // codes handed out before the client withholds the next one
    // Follows from whether a login had already gone through when the codes ran out.
    bool succeeds;
    Calls calls;
};

class MissingCodeTest : public GameServicesLoginTest, public ::testing::WithParamInterface<MissingCodeCase> {};

// A missing code ends the chain where it stands: with a session the login succeeds without the
// remaining links, without one it fails.
TEST_P(MissingCodeTest, AnEmptyFirstCodeFailsAndALaterOneEndsTheChainWithWhatItHas) {
    const MissingCodeCase& c = GetParam();
    node->isGoogleAccountLinkingSupported = c.googleAccountLinking;
    if (c.olderAccount) OlderGoogleAccount(Dana);
    PlayGamesPlatform::SignInNow(Dana);
    controller = MakeController();

    // The client gives codesGiven codes, then withholds the next one.
    auto task = controller->Login();
    // The request count stays at codesGiven over many pumps, so this keeps the withholding from
    // being armed again on each of them.
    bool withheld = false;
    // Await() pumps all its rounds in one go. The loop does the same 64 rounds by hand, so that it
    // can look at the request count between them.
    for (int i = 0; i < 64; ++i) {
        // With codesGiven at 1, this holds as soon as the first code has been requested; the code
        // withheld is then the second.
        if (!withheld && static_cast<int>(PlayGamesPlatform::ServerSideAccessRequests().size()) == c.codesGiven) {
            PlayGamesPlatform::WithholdNextServerAuthCodes();
            withheld = true;
        }
        Pump();
    }
    // Result() is read directly below, so a login left hanging by the missing code has to stop the
    // test here.
    ASSERT_TRUE(task.IsCompleted());
    const auto result = task.Result();
    EXPECT_EQ(result->IsSuccessful(), c.succeeds);
    if (!c.succeeds) {
        EXPECT_EQ(result->ErrorMessage(), "Unable to retrieve google server auth code.");
        ASSERT_TRUE(result->PlayFabLoginError());
        // In the failing case the title has already turned down the Google login, yet the result
        // reports the missing code, with Unknown as its PlayFab error.
        EXPECT_EQ(result->PlayFabLoginError()->Error, PlayFabErrorCode::Unknown);
    }
    EXPECT_EQ(LocalTitle::Calls(), c.calls);
}

// In the third case the first code goes to the Google login, which finds no account, and the
// second to the Play Games login, which succeeds; the third, for the Google link, is withheld and
// the login stands. In the second case the Play Games login itself gets no code, so there is no
// session to return.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingCodeTest,
    ::testing::Values(
        MissingCodeCase{"AfterTheGoogleLoginOfAnOlderAccount", true, true, 1, true, {"LoginWithGoogleAccount"}},
        MissingCodeCase{"AfterAccountNotFound", true, false, 1, false, {"LoginWithGoogleAccount"}},
        MissingCodeCase{"BeforeTheGoogleAccountLink", true, false, 2, true,
                        {"LoginWithGoogleAccount", "LoginWithGooglePlayGamesServices"}}),
    TestSupport::NameField());

TEST_F(GameServicesLoginTest, AnEmptyFirstCodeFailsLoginAndLinkWithoutCallingTheTitle) {
    PlayGamesPlatform::SignInNow(Dana);
    controller = MakeController();
    // One for the login and one for the link below; each gives up before it sends anything to the
    // title.
    PlayGamesPlatform::WithholdNextServerAuthCodes(2);

    const auto login = Await(controller->Login());
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->IsSuccessful());
    EXPECT_EQ(login->ErrorMessage(), "Unable to retrieve google server auth code.");

    const auto link = Await(controller->LinkAccount({}, {}));
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->IsSuccessful());
    EXPECT_EQ(link->ErrorMessage(), "Unable to retrieve google server auth code.");
    EXPECT_TRUE(LocalTitle::Calls().empty());
}

// --- Without the Google-account move ------------------------------------------------------------

TEST_F(GameServicesLoginTest, WithoutGoogleAccountLinkingOnlyPlayGamesIsAsked) {
    PlayGamesPlatform::SignInNow(Dana);
    controller = MakeController();
    const auto login = Await(controller->Login());
    ASSERT_TRUE(login && login->IsSuccessful());
    EXPECT_EQ(LocalTitle::Calls(), Calls{"LoginWithGooglePlayGamesServices"});
    // The key ends in the player's id, so players who share a device have separate flags.
    EXPECT_TRUE(data->Saved("playFabIsLinked_gameServices_" + Dana.PlayerId).value_or(false));
    // Absent, not false: with linking off the login leaves this flag alone.
    EXPECT_EQ(data->Saved(CheckedKey), std::nullopt);

    // A device-id account links another Play Games player: only the Play Games link.
    PlayGamesPlatform::SignInNow(PlayGamesPlayer{"g0006", "Frank", "frank@example.test"});
    ::PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest device;
    // Replaces Dana's session with a new account. Frank is the player now because Dana's Play
    // Games identity already belongs to the account from the first login and could not be linked
    // again.
    device.AndroidDeviceId = "device-1";
    device.CreateAccount = true;
    ::PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(device, {}, {});
    Run();
    LocalTitle::ClearCalls();
    const auto link = Await(controller->LinkAccount({}, {}));
    ASSERT_TRUE(link && link->IsSuccessful()) << (link ? link->ErrorMessage() : "no answer");
    EXPECT_EQ(LocalTitle::Calls(), Calls{"LinkGooglePlayGamesServicesAccount"});
}

struct UnlinkCase {
    std::string name;
    bool googleAccountLinking;
    bool unlinkGoogleAccountIfNotSupported;
    bool playGamesLinked;  // else the account has only the Google account
    bool googleLinked;
    bool succeeds;
    Calls calls;
};

class UnlinkTest : public GameServicesLoginTest, public ::testing::WithParamInterface<UnlinkCase> {};

// The Play Games unlink goes first. The Google unlink follows when the node supports linking, when
// it asks for the unlink, or when the first unlink failed.
TEST_P(UnlinkTest, TheGoogleAccountIsUnlinkedAsTheNodeAndTheAccountSay) {
    const UnlinkCase& c = GetParam();
    node->isGoogleAccountLinkingSupported = c.googleAccountLinking;
    node->unlinkGoogleAccountIfNotSupported = c.unlinkGoogleAccountIfNotSupported;
    PlayGamesPlatform::SignInNow(Dana);
    // The account: logged in by device id, with the identities of the case.
    ::PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest device;
    // The device id stays on the account as a further identity, so the title does not have to
    // refuse an unlink for taking the last one.
    device.AndroidDeviceId = "device-1";
    device.CreateAccount = true;
    ::PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(device, {}, {});
    // The links below belong to the session that this login opens, so its answer has to arrive
    // first.
    Run();
    if (c.playGamesLinked) {
        ::PlayFab::ClientModels::LinkGooglePlayGamesServicesAccountRequest link;
        link.ServerAuthCode = CodeFor(Dana);
        ::PlayFab::PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(link, {}, {});
    }
    if (c.googleLinked) {
        ::PlayFab::ClientModels::LinkGoogleAccountRequest link;
        link.ServerAuthCode = CodeFor(Dana);
        ::PlayFab::PlayFabClientAPI::LinkGoogleAccount(link, {}, {});
    }
    Run();
    LocalTitle::ClearCalls();
    controller = MakeController();

    const auto result = Await(controller->UnlinkAccount());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->IsSuccessful(), c.succeeds) << result->ErrorMessage();
    EXPECT_EQ(LocalTitle::Calls(), c.calls);
}

// One successful unlink is enough for success. SecondUnlinkCannotFailTheFirst has no Google
// account to remove and still succeeds, NotPlayGamesButGoogle succeeds through its second call,
// and NeitherLinked fails because both calls do.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlinkTest,
    ::testing::Values(
        UnlinkCase{"PlayGamesOnly", false, false, true, false, true, {"UnlinkGooglePlayGamesServicesAccount"}},
        UnlinkCase{"AlsoGoogleWhenAskedTo", false, true, true, true, true,
                   {"UnlinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}},
        UnlinkCase{"AlsoGoogleWithLinkingSupported", true, false, true, true, true,
                   {"UnlinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}},
        UnlinkCase{"SecondUnlinkCannotFailTheFirst", true, false, true, false, true,
                   {"UnlinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}},
        UnlinkCase{"NotPlayGamesButGoogle", false, false, false, true, true,
                   {"UnlinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}},
        UnlinkCase{"NeitherLinked", false, false, false, false, false,
                   {"UnlinkGooglePlayGamesServicesAccount", "UnlinkGoogleAccount"}}),
    TestSupport::NameField());

// --- Signed out ---------------------------------------------------------------------------------

TEST_F(GameServicesLoginTest, SignedOutWithoutItsOwnSignInTheControllerIsUnavailableAndFails) {
    controller = MakeController(false);
    EXPECT_FALSE(controller->IsAvailableToUse());
    // With nobody signed in the user id is empty, which leaves the property key below as its bare
    // prefix.
    EXPECT_EQ(controller->PlatformUserId(), "");
    EXPECT_EQ(controller->GetIsLinkedPropertyKey(), "playFabIsLinked_gameServices_");

    const auto login = Await(controller->Login());
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->IsSuccessful());
    EXPECT_EQ(login->ErrorMessage(),
              "Game Services is not logged in and login controller's 'loginToAuthenticationService' is disabled.");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, login->ErrorMessage()), 1);

    const auto link = Await(controller->LinkAccount({}, {}));
    EXPECT_EQ(link->ErrorMessage(), "Failed to link account. Game Services not logged in.");
    const auto unlink = Await(controller->UnlinkAccount());
    EXPECT_EQ(unlink->ErrorMessage(), "Failed to unlink account. Game Services not logged in.");
    EXPECT_TRUE(LocalTitle::Calls().empty());
    // The refusals come before a server auth code is requested, not just before the title is
    // called.
    EXPECT_TRUE(PlayGamesPlatform::ServerSideAccessRequests().empty());
}

struct SignInFirstCase {
    std::string name;
    SignInStatus status;
    bool succeeds;
};

class SignInFirstTest : public GameServicesLoginTest, public ::testing::WithParamInterface<SignInFirstCase> {};

// Both controllers use the same game services and wait for its sign-in events, so one outcome has
// to complete two tasks.
TEST_P(SignInFirstTest, ALoginMaySignInFirstAndEachWaitingLoginHearsTheOutcomeOnce) {
    const SignInFirstCase& c = GetParam();
    PlayGamesPlatform::SetSignInOutcome(SignInKind::Interactive, c.status);
    controller = MakeController(true);
    // Nobody is signed in yet; being allowed to sign in by itself is what makes this controller
    // available, unlike the one made with false.
    EXPECT_TRUE(controller->IsAvailableToUse());
    auto other = MakeController(true);

    const auto task = controller->Login();
    const auto otherTask = other->Login();
    Run();
    ASSERT_TRUE(task.IsCompleted() && otherTask.IsCompleted());
    EXPECT_EQ(task.Result()->IsSuccessful(), c.succeeds);
    EXPECT_EQ(otherTask.Result()->IsSuccessful(), c.succeeds);
    if (!c.succeeds) {
        EXPECT_EQ(task.Result()->ErrorMessage(), "Failed to login. Game Services login failed.");
    }
    // A handler left behind would run again at the next sign-in, for a login that has already been
    // answered.
    EXPECT_FALSE(gameServices->LogInSuccessful().HasHandlers());
    EXPECT_FALSE(gameServices->LogInFailed().HasHandlers());
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInFirstTest,
                         ::testing::Values(SignInFirstCase{"SignedIn", SignInStatus::Success, true},
                                           SignInFirstCase{"Canceled", SignInStatus::Canceled, false},
                                           SignInFirstCase{"InternalError", SignInStatus::InternalError, false}),
                         TestSupport::NameField());

// --- Link with the Google account -----------------------------------------------------------------

TEST_F(GameServicesLoginTest, ALinkLinksTheGoogleAccountThenPlayGames) {
    node->isGoogleAccountLinkingSupported = true;
    PlayGamesPlatform::SignInNow(Dana);
    ::PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest device;
    device.AndroidDeviceId = "device-1";
    device.CreateAccount = true;
    ::PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(device, {}, {});
    Run();
    LocalTitle::ClearCalls();
    controller = MakeController();

    const auto link = Await(controller->LinkAccount({}, {}));
    ASSERT_TRUE(link && link->IsSuccessful()) << (link ? link->ErrorMessage() : "no answer");
    // Google goes first, so a Google account that belongs to someone else comes to light before
    // Play Games is touched.
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"LinkGoogleAccount", "LinkGooglePlayGamesServicesAccount"}));
}

TEST_F(GameServicesLoginTest, AGoogleAccountClaimedElsewhereIsAConflictAndClearsTheCheckedFlag) {
    node->isGoogleAccountLinkingSupported = true;
    // Puts Dana's Google account on another PlayFab account, which the device-id account below
    // then runs into.
    OlderGoogleAccount(Dana);
    PlayGamesPlatform::SignInNow(Dana);
    // Starts from true, so that the false expected at the end can come from nothing but the link
    // attempt.
    data->Store(CheckedKey, true);
    ::PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest device;
    device.AndroidDeviceId = "device-1";
    device.CreateAccount = true;
    ::PlayFab::PlayFabClientAPI::LoginWithAndroidDeviceID(device, {}, {});
    Run();
    LocalTitle::ClearCalls();
    controller = MakeController();

    int conflicts = 0;
    // The handler counts the conflict but does not resolve it, so the task stays open. That is why
    // Run() is used here: Await() expects a completed task.
    const auto task = controller->LinkAccount([&conflicts](const auto&) { ++conflicts; }, {});
    Run();
    EXPECT_EQ(conflicts, 1);
    EXPECT_FALSE(task.IsCompleted()) << "the link waits for the conflict's resolution";
    EXPECT_EQ(LocalTitle::Calls(), Calls{"LinkGoogleAccount"});
    // Compared as an optional, because the flag has to be saved as false and not merely be
    // missing.
    EXPECT_EQ(data->Saved(CheckedKey), std::optional<bool>(false));
}

// --- The device-id controller ----------------------------------------------------------------------

TEST_F(GameServicesLoginTest, TheDeviceIdControllerLogsInLinksAndUnlinksThisDevice) {
    auto device = std::make_shared<Halvoran::PlayFab::DeviceIdPlayFabLoginController>(InfoRequest(), true, "DeviceId");
    device->SetEnvironment({data, {}});
    const std::string id = Engine::SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(device->IsAvailableToUse());
    EXPECT_EQ(device->PlatformUserId(), id);
    EXPECT_EQ(device->GetIsLinkedPropertyKey(), "playFabIsLinked_android_" + id);

    const auto login = Await(device->Login());
    ASSERT_TRUE(login && login->IsSuccessful()) << (login ? login->ErrorMessage() : "no answer");
    const auto& info = login->PlayFabLoginResult()->InfoResultPayload;
    // The payload carries the account because InfoRequest() asks for the user's account
    // information.
    ASSERT_TRUE(info && info->AccountInfo && info->AccountInfo->AndroidDeviceInfo);
    EXPECT_EQ(info->AccountInfo->AndroidDeviceInfo->AndroidDeviceId, id);
    EXPECT_TRUE(data->Saved("playFabIsLinked_android_" + id).value_or(false));

    // The device id is all that reaches the new account: the title keeps it.
    const auto refused = Await(device->UnlinkAccount());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsSuccessful());
    ::PlayFab::ClientModels::LinkGooglePlayGamesServicesAccountRequest playGames;
    // Gives the account a second identity; after that the title lets the device id go.
    playGames.ServerAuthCode = CodeFor(Dana);
    ::PlayFab::PlayFabClientAPI::LinkGooglePlayGamesServicesAccount(playGames, {}, {});
    Run();

    const auto unlink = Await(device->UnlinkAccount());
    ASSERT_TRUE(unlink && unlink->IsSuccessful()) << unlink->ErrorMessage();
    const auto link = Await(device->LinkAccount({}, {}));
    ASSERT_TRUE(link && link->IsSuccessful()) << link->ErrorMessage();
    // The journal is not cleared in this test, so the refused unlink is in it as well as the one
    // that succeeded.
    EXPECT_EQ(LocalTitle::Calls(), (Calls{"LoginWithAndroidDeviceID", "UnlinkAndroidDeviceID",
                                          "LinkGooglePlayGamesServicesAccount", "UnlinkAndroidDeviceID",
                                          "LinkAndroidDeviceID"}));
}

}  // namespace
}  // namespace LoginTests
