/*
 * Checks how a PlayFab login controller logs in, links accounts and settles link conflicts,
 * without a real backend. Scripted "Games" and "Device" controllers queue each request until the
 * test answers or fails it by hand, so a test can look at the state in between. Link tests mostly
 * follow one path: LinkAccount, a failure with a conflict code, a choice made on the raised
 * conflict, then the link's own result. The fixture keeps the conflict, the reported statuses and
 * the open link, and table-driven cases cover the automatic device link and the resolutions.
 */
#include "backend/login/PlayFabLoginController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/login/AccountLinkConflict.h"
#include "backend/login/LoginTestSupport.h"
#include "backend/login/PlayerProfileLoginResult.h"
#include "platform/playfab/PlayFabSettings.h"
#include "support/CaseNames.h"

namespace LoginTests {
namespace {

using Halvoran::GameBackend::IAccountLinkConflict;
using Halvoran::GameBackend::IAccountLinkConflictResolutionStatus;
using Halvoran::GameBackend::IPlayerProfileLoginResult;
using Halvoran::PlayFab::AccountLinkResult;
using Halvoran::PlayFab::PlayFabLoginController;
using ::PlayFab::PlayFabErrorCode;
using ControllerLoginPtr = PlayFabLoginController::LoginResultPtr;
using ControllerLinkPtr = PlayFabLoginController::AccountLinkResultPtr;

// Starts each test with the device logged in as "CURRENT" and an empty log. That login is what a
// failed login must leave in place and what an alternative profile fetch must renew.
class LoginControllerTest : public LoginServiceFixture {
protected:
    void SetUp() override {
        LoginServiceFixture::SetUp();
        Start();
        // The service's current controller is the device's, logged in.
        service->LogInAsync("Device");
        device->AnswerLogin(PlayFabLogin("CURRENT", true, "Current Player"));
        // Clearing comes after the login, so that log counts in the tests cover only what the test
        // itself causes.
        log.Clear();
    }

    // A link of the Games controller that met a conflict; the conflict and the statuses are kept.
    void LinkIntoConflict(PlayFabErrorCode code = PlayFabErrorCode::LinkedAccountAlreadyClaimed) {
        // Both callbacks write into the fixture, so a conflict raised again later replaces the
        // stored one and raises the count. Using emplace lets one test open several links in turn,
        // dropping the previous answer.
        link.emplace(games->LinkAccount([this](const std::shared_ptr<IAccountLinkConflict>& raised) {
            conflict = raised;
            ++conflictsRaised;
        },
                                        [this](const std::shared_ptr<IAccountLinkConflictResolutionStatus>& status) {
                                            // Packs both flags into one string: a success that
                                            // needs a core restart becomes "success restart", a
                                            // plain failure becomes "failure".
                                            statuses.push_back(std::string(status->IsSuccessful() ? "success" : "failure") +
                                                               (status->IsCoreRestartRequired() ? " restart" : ""));
                                        }));
        games->FailLink(PlayFabErrorOf(code, "claimed"));
        // A fatal assertion in a helper leaves only the helper, so the calling test would still
        // run on after a failure here.
        ASSERT_TRUE(conflict);
    }

    // Empty until LinkIntoConflict has run; after that, link->value stays empty for as long as the
    // link is unanswered.
    std::optional<Answer<ControllerLinkPtr>> link;
    std::shared_ptr<IAccountLinkConflict> conflict;
    int conflictsRaised = 0;
    std::vector<std::string> statuses;
};

// --- logins ---

TEST_F(LoginControllerTest, AJoinedLoginGetsTheSameResultWhateverItAsksFor) {
    // The second call passes a context and a different flag on purpose. It must join the running
    // login, so just one request goes out and it carries the first call's null context.
    Answer<ControllerLoginPtr> first(games->Login());
    Answer<ControllerLoginPtr> second(games->Login(std::make_shared<::PlayFab::PlayFabAuthenticationContext>(), false));
    ASSERT_EQ(games->loginCount, 1);
    EXPECT_EQ(games->logins.front().context, nullptr) << "the first call's context";
    games->AnswerLogin(PlayFabLogin("P1", true));

    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(*first.value, *second.value);
    EXPECT_TRUE(games->IsLoggedIn());
    EXPECT_FALSE(games->IsLoggingIn());
}

// One login and the device link it should cause. deviceLinkSucceeds matters only when deviceLinks
// is above 0, since otherwise there is no link to answer.
struct AutoLinkCase {
    std::string name;
    std::string controller;
    bool accountHasDeviceId;
    bool deviceLinkSucceeds;
    int deviceLinks;
};

const std::vector<AutoLinkCase> autoLinkCases = {
    {"DeviceLoginLinksNothingMore", "Device", false, true, 0},
    {"GamesLoginWithoutDeviceIdLinksTheDevice", "Games", false, true, 1},
    {"AFailedDeviceLinkStillEndsTheLogin", "Games", false, false, 1},
    {"GamesLoginWithDeviceIdLinksNothing", "Games", true, true, 0},
};

class AutoLinkTest : public LoginControllerTest, public ::testing::WithParamInterface<AutoLinkCase> {};

TEST_P(AutoLinkTest, ALoginSetsItsFlagAndLinksTheDeviceWhenTheAccountHasNone) {
    const AutoLinkCase& c = GetParam();
    const auto controller = Controller(c.controller);
    // The user id is part of the saved key, here "linked_Games_u2" or "linked_Device_u2", so a
    // flag stored for another user cannot satisfy the check below.
    controller->script.platformUserId = "u2";
    // Counts from here because forces is a running history that keeps answered links too; the
    // difference is what this login added.
    const std::size_t linksBefore = device->forces.size();
    Answer<ControllerLoginPtr> answer(controller->Login());
    controller->AnswerLogin(PlayFabLogin("P2", c.accountHasDeviceId));

    EXPECT_EQ(static_cast<int>(device->forces.size() - linksBefore), c.deviceLinks);
    if (c.deviceLinks > 0) {
        // The login's result is held back until the device link has ended. A failed link delays
        // the result but does not turn it into a failure.
        EXPECT_FALSE(answer.value) << "the device link is answered first";
        // The automatic link is sent unforced, so it cannot take the device away from another
        // account.
        EXPECT_EQ(device->forces.back(), false);
        if (c.deviceLinkSucceeds)
            device->AnswerLink();
        else
            device->FailLink(PlayFabErrorOf(PlayFabErrorCode::LinkedIdentifierAlreadyClaimed));
    }
    ASSERT_TRUE(answer.value);
    EXPECT_TRUE((*answer.value)->IsSuccessful());
    EXPECT_EQ(data->Saved("linked_" + c.controller + "_u2"), true);
    EXPECT_FALSE(device->IsLinking()) << "the device link is no LinkAccount";
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoLinkTest, ::testing::ValuesIn(autoLinkCases), TestSupport::NameField());

// The error reaches the caller, while the controller keeps the result of the login made in SetUp
// and still counts as logged in.
TEST_F(LoginControllerTest, AFailedLoginLeavesTheLastLogin) {
    Answer<ControllerLoginPtr> answer(device->Login());
    device->FailLogin(PlayFabErrorOf(PlayFabErrorCode::Unknown, "down"));
    ASSERT_TRUE(answer.value);
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(), "down");
    EXPECT_TRUE(device->IsLoggedIn());
    EXPECT_EQ(device->LoginResult()->PlayFabId, "CURRENT");
}

TEST_F(LoginControllerTest, ASecondLinkOfTheControllerFailsAtOnceWithCodeZero) {
    // Left unanswered so that the next call meets a link in progress.
    games->LinkAccount({}, {});
    Answer<ControllerLinkPtr> second(games->LinkAccount({}, {}));
    const std::string text =
        "PlayFab Login Controller Linking already in progress. Failing link request as two link requests cannot be "
        "started at the same time.";
    ASSERT_TRUE(second.value);
    EXPECT_FALSE((*second.value)->IsSuccessful());
    EXPECT_EQ((*second.value)->ErrorMessage(), text);
    ASSERT_TRUE((*second.value)->PlayFabLinkError());
    // The refusal carries the code Success although IsSuccessful is false, so callers must judge
    // the outcome by IsSuccessful and not by the code.
    EXPECT_EQ((*second.value)->PlayFabLinkError()->Error, PlayFabErrorCode::Success);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, text), 1);
    // The refused call sent no request; the one in the list belongs to the first link.
    EXPECT_EQ(games->links.size(), 1u);
}

// --- conflicts and their resolutions ---

TEST_F(LoginControllerTest, ALinkConflictWaitsForItsResolution) {
    for (const auto code : {PlayFabErrorCode::LinkedAccountAlreadyClaimed, PlayFabErrorCode::LinkedIdentifierAlreadyClaimed}) {
        // Without the reset, the conflict from the previous pass would satisfy the helper's
        // assertion even if this code raised none.
        conflict.reset();
        LinkIntoConflict(code);
        EXPECT_FALSE(link->value) << "the link stays open";
        EXPECT_TRUE(games->IsLinking());
        EXPECT_EQ(conflict->ControllerName(), "Games");
        EXPECT_EQ(conflict->ControllerLoginType(), Halvoran::GameBackend::BackendLoginType::CustomDeviceId);
        EXPECT_EQ(log.Count("PlayFab Login Controller LinkAccount with 'GooglePlay' conflict."), 1);
        // Ends the link so the next pass can open one; a link still running would make the new
        // call fail at once. The log is emptied for the same reason, as each pass expects a count
        // of one.
        conflict->MarkConflictResolved();
        log.Clear();
    }
}

// One choice made on a conflict and the state expected once the link has ended.
struct ResolutionCase {
    std::string name;
    std::string resolution;
    // After the resolution: how the forced link (if any) answers.
    std::optional<PlayFabErrorCode> forcedLinkError;
    // The force flag of each link sent, in order: {false, true} is the first attempt followed by
    // the forced one, {false} means no second request was made.
    std::vector<bool> forces;
    std::vector<std::string> statuses;
    std::optional<bool> linkSucceeded;  // none: the link still runs
    std::string linkError;
    bool linkedAfterwards;
    // Whether the controller still holds the conflict afterwards, which is separate from the
    // conflict's own IsResolved.
    bool conflictStillPending;
};

// Two rows are easy to misread. When the forced link fails, no status is reported and the conflict
// stays pending, though a choice was made. With "external" the link succeeds but the linked flag
// stays unset, since the controller itself linked nothing.
const std::vector<ResolutionCase> resolutionCases = {
    {"UseCurrentAccountMovesTheIdentity", "current", std::nullopt, {false, true}, {"success"}, true, "", true, false},
    {"UseCurrentAccountWhoseForcedLinkFails", "current", PlayFabErrorCode::Unknown, {false, true}, {}, false, "forced",
     false, true},
    {"UseAlternativeAccountRestarts", "alternative", std::nullopt, {false}, {"success restart"}, true, "", true, false},
    {"FailConflictResolution", "fail", std::nullopt, {false}, {"failure"}, false,
     "Resolving conflict resolution failed by user.", false, false},
    {"MarkConflictResolved", "external", std::nullopt, {false}, {"success"}, true, "", false, false},
};

class ResolutionTest : public LoginControllerTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, EndsTheLinkAsTheResolutionSays) {
    const ResolutionCase& c = GetParam();
    LinkIntoConflict();
    if (c.resolution == "current") conflict->UseCurrentAccount();
    if (c.resolution == "alternative") conflict->UseAlternativeAccount();
    if (c.resolution == "fail") conflict->FailConflictResolution();
    if (c.resolution == "external") conflict->MarkConflictResolved();
    // Only this choice sends another link request, so only here is there something to answer.
    if (c.resolution == "current") {
        if (c.forcedLinkError)
            games->FailLink(PlayFabErrorOf(*c.forcedLinkError, "forced"));
        else
            games->AnswerLink();
    }

    // True in every row, even after a failed forced link: it records that a choice was made, not
    // that the choice worked.
    EXPECT_TRUE(conflict->IsResolved());
    EXPECT_EQ(games->forces, c.forces);
    EXPECT_EQ(statuses, c.statuses);
    // Must be fatal, because the lines below dereference the value.
    ASSERT_EQ(link->value.has_value(), c.linkSucceeded.has_value());
    if (c.linkSucceeded) {
        EXPECT_EQ((*link->value)->IsSuccessful(), *c.linkSucceeded);
        EXPECT_EQ((*link->value)->ErrorMessage(), c.linkError);
    }
    EXPECT_FALSE(games->IsLinking());
    EXPECT_EQ(games->IsLinked(), c.linkedAfterwards);
    EXPECT_EQ(games->PendingAccountLinkConflict() != nullptr, c.conflictStillPending);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolutionTest, ::testing::ValuesIn(resolutionCases), TestSupport::NameField());

// A conflict failed by the user gives the code Unknown, unlike the refusal of a second link, which
// gives Success. Two log lines are expected: one for the resolution, one for the failed link.
TEST_F(LoginControllerTest, FailingTheConflictEndsTheLinkWithCodeOneAndLogsIt) {
    LinkIntoConflict();
    conflict->FailConflictResolution();
    ASSERT_TRUE(link->value);
    ASSERT_TRUE((*link->value)->PlayFabLinkError());
    EXPECT_EQ((*link->value)->PlayFabLinkError()->Error, PlayFabErrorCode::Unknown);
    EXPECT_EQ(log.Count("PlayFab Login Controller LinkAccount with 'GooglePlay' conflict resolved. Success = 'False', "
                        "Restart = 'False'."),
              1);
    EXPECT_EQ(log.Count("PlayFab Login Controller LinkAccount with 'GooglePlay' failed. Error = 'Resolving conflict "
                        "resolution failed by user.'"),
              1);
}

TEST_F(LoginControllerTest, AForcedLinkThatMeetsAnotherConflictRaisesItAgain) {
    LinkIntoConflict();
    // Kept aside because the callback overwrites the stored conflict when the next one is raised.
    const auto first = conflict;
    conflict->UseCurrentAccount();
    games->FailLink(PlayFabErrorOf(PlayFabErrorCode::LinkedAccountAlreadyClaimed));
    EXPECT_EQ(conflictsRaised, 2);
    // A new object is needed, as the first has used up its one resolution. No status is reported
    // for the first choice, since it settled nothing.
    EXPECT_NE(conflict, first);
    EXPECT_FALSE(link->value);
    EXPECT_TRUE(statuses.empty());

    conflict->UseAlternativeAccount();
    ASSERT_TRUE(link->value);
    EXPECT_TRUE((*link->value)->IsSuccessful());
    EXPECT_EQ(statuses, std::vector<std::string>{"success restart"});
}

TEST_F(LoginControllerTest, ASecondResolutionIsIgnoredWithAWarning) {
    LinkIntoConflict();
    conflict->MarkConflictResolved();
    // Copied before the late calls, to show that they leave the delivered result as it was.
    const auto result = link->value;
    conflict->FailConflictResolution();
    conflict->UseCurrentAccount();

    EXPECT_EQ(statuses, std::vector<std::string>{"success"});
    EXPECT_EQ(link->value, result);
    EXPECT_EQ(games->forces, std::vector<bool>{false}) << "no forced link";
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "PlayFab Login Controller LinkAccount conflict of 'Games' is already "
                                                  "resolved. FailConflictResolution is ignored."),
              1);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "is already resolved. UseCurrentAccount is ignored."), 1);
}

TEST_F(LoginControllerTest, AConflictFromAnEndedLinkCannotTouchTheNextLink) {
    LinkIntoConflict();
    // The action is called on the concrete type to get past the check that ignores a second
    // resolution. What must stop it then is that its own link has ended.
    const auto old = std::dynamic_pointer_cast<Halvoran::PlayFab::AccountLinkConflict>(conflict);
    conflict->MarkConflictResolved();
    // A new link has to be running here, or there would be nothing for the old conflict to end by
    // mistake.
    Answer<ControllerLinkPtr> next(games->LinkAccount({}, {}));
    // The old conflict's own action, run again by hand, finds its link ended.
    old->UseAlternativeAccountAction();
    EXPECT_FALSE(next.value);
    EXPECT_TRUE(games->IsLinking());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "conflict resolved after its link ended"), 1);
}

// Calls LinkAccount directly because LinkIntoConflict passes both callbacks. The missing one is
// logged as an error, yet the link still ends with success.
TEST_F(LoginControllerTest, AResolutionWithoutAResolvedCallbackStillEndsTheLink) {
    Answer<ControllerLinkPtr> answer(
        games->LinkAccount([this](const std::shared_ptr<IAccountLinkConflict>& raised) { conflict = raised; }, {}));
    games->FailLink(PlayFabErrorOf(PlayFabErrorCode::LinkedAccountAlreadyClaimed));
    ASSERT_TRUE(conflict);
    conflict->UseAlternativeAccount();

    ASSERT_TRUE(answer.value);
    EXPECT_TRUE((*answer.value)->IsSuccessful());
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Account link conflict occured, but the 'linkConflictResolvedCallback' parameter is null. Make "
                        "sure to pass 'linkConflictResolvedCallback'when calling LinkAccount method."),
              1);
}

// --- profiles for the decision ---

TEST_F(LoginControllerTest, TheCurrentProfileIsTheCurrentLogin) {
    LinkIntoConflict();
    std::shared_ptr<IPlayerProfileLoginResult> profile;
    conflict->GetCurrentPlayerProfileAsync().Then([&profile](const auto& result) { profile = result; });
    // Filled without any login being answered, so the profile comes from the login already held.
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->DisplayName(), "Current Player");
}

// The focus time setting is global, so the test first gives it a known value and can then tell
// that the fetch switches it off and restores it.
TEST_F(LoginControllerTest, TheAlternativeProfileLogsInApartAndRenewsTheCurrentLogin) {
    LinkIntoConflict();
    ::PlayFab::PlayFabSettings::SetDisableFocusTimeCollection(false);
    std::shared_ptr<IPlayerProfileLoginResult> profile;
    conflict->GetAlternativePlayerProfileAsync().Then([&profile](const auto& result) { profile = result; });

    ASSERT_EQ(games->logins.size(), 1u);
    const auto context = games->logins.front().context;
    ASSERT_TRUE(context) << "a separate context";
    EXPECT_FALSE(context->IsClientLoggedIn());
    EXPECT_TRUE(::PlayFab::PlayFabSettings::DisableFocusTimeCollection()) << "off while the other account logs in";
    // The account is reported as having no device id, which in an ordinary Games login would
    // trigger a device link. The checks below therefore prove that the fetch suppresses it.
    games->AnswerLogin(PlayFabLogin("OTHER", false, "Other Player"));

    EXPECT_FALSE(::PlayFab::PlayFabSettings::DisableFocusTimeCollection()) << "put back";
    EXPECT_FALSE(games->IsLinked()) << "no automatic linking for the fetch";
    EXPECT_EQ(device->links.size(), 0u);
    // Answered logins leave this list, so the single entry is the renewal and not the login from
    // SetUp.
    ASSERT_EQ(device->logins.size(), 1u) << "the current login is renewed";
    EXPECT_EQ(device->logins.front().context, nullptr);
    // The profile is withheld until the current login is back, so a caller never receives it while
    // the renewal is still open.
    EXPECT_FALSE(profile);
    device->AnswerLogin(PlayFabLogin("CURRENT", true));

    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->DisplayName(), "Other Player");
    EXPECT_EQ(log.Count("Get player profile for id 'LoginTests.ScriptedLoginController'"), 1);
    EXPECT_FALSE(link->value) << "the conflict still waits";
}

// A failed fetch still renews the current login and still delivers a non-null result. Callers must
// check the optional fields, as a null check alone would not reveal the failure.
TEST_F(LoginControllerTest, AFailedAlternativeLoginGivesAnEmptyProfile) {
    LinkIntoConflict();
    std::shared_ptr<IPlayerProfileLoginResult> profile;
    conflict->GetAlternativePlayerProfileAsync().Then([&profile](const auto& result) { profile = result; });
    games->FailLogin(PlayFabErrorOf(PlayFabErrorCode::AccountNotFound));
    device->AnswerLogin(PlayFabLogin("CURRENT", true));

    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->DisplayName(), "");
    EXPECT_FALSE(profile->GameBackendPlayerProfile().has_value());
    EXPECT_FALSE(profile->GameBackendLoginResult().has_value());
}

// --- small parts ---

TEST(LoginControllerStaticsTest, OnlyTheRetryCodesAreWorthARetry) {
    // The codes are listed one by one because they form no range: 1123 and 1127 are worth a retry,
    // while 1124 between them is not.
    for (const int code : {1123, 1127, 1131, 1133, 1199, 1214, 1287, 1342})
        EXPECT_TRUE(PlayFabLoginController::RetryWorthCode(static_cast<PlayFabErrorCode>(code))) << code;
    for (const int code : {0, 1, 1001, 1012, 1124, 1184, 1295})
        EXPECT_FALSE(PlayFabLoginController::RetryWorthCode(static_cast<PlayFabErrorCode>(code))) << code;
}

TEST_F(LoginControllerTest, TheOneTimeCheckIsStoredUnderTheControllersName) {
    Answer<bool> saved(games->SetOneTimeCheckState());
    EXPECT_EQ(saved.value, true);
    // The key ends in the controller's name, so two controllers with different names keep separate
    // checks.
    EXPECT_EQ(data->Saved("PlayFabLoginController_OneTimeCheck_Games"), true);
    EXPECT_TRUE(games->GetIsOneTimeCheckedProperty()->Value());
}

TEST_F(LoginControllerTest, AnotherPlatformUserHasAFlagOfItsOwn) {
    games->SetLinkedState(true);
    EXPECT_TRUE(games->IsLinked());
    // The user changes after the flag was set, and IsLinked must follow at once. It has to look
    // the flag up for the present user instead of remembering an earlier answer.
    games->script.platformUserId = "someone-else";
    EXPECT_FALSE(games->IsLinked());
}

}  // namespace
}  // namespace LoginTests
