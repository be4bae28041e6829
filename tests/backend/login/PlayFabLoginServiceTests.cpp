/*
 * Drives PlayFabLoginService through scripted controllers and a fake data store, and checks the
 * controller it picks, the results it hands out, the events it raises, the flags it stores and the
 * lines it logs. Configuration and stored flags are prepared before Start(). A test then begins a
 * login, link or unlink and answers or fails it by hand, which lets it look at the state between
 * request and answer. The last part changes the setting: merges run through the client API against
 * the local title, and raw answer texts go straight to the two static functions that read them.
 */
#include "backend/login/PlayFabLoginService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/login/LoginTestSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace LoginTests {
namespace {

using Halvoran::PlayFab::PlayFabLoginResultOf;
using Halvoran::PlayFab::PlayFabLoginService;
using Halvoran::PlayFab::Configuration::PlayFabLoginConfigNode;
using Halvoran::PlayFab::Configuration::PlayFabLoginControllerDefinition;
using ::PlayFab::PlayFabErrorCode;
using ::PlayFab::ClientModels::LoginIdentityProvider;
using LoginResultPtr = PlayFabLoginService::LoginResultPtr;
using AccountLinkResultPtr = PlayFabLoginService::AccountLinkResultPtr;

using LoginServiceTest = LoginServiceFixture;

// --- the automatic choice ---

struct ChoiceCase {
    std::string name;
    // Passed to the service's switch of the same meaning after Start(). False takes the default
    // controller out of the automatic choice unless it is already linked.
    bool useDefaultBeforeAnonymous;
    // The three stored flags are written just when true. A false here means the key is absent from
    // the store, as on a new installation.
    bool deviceLinked;
    bool gamesLinked;
    bool gamesAvailable;
    bool defaultAlreadyTried;
    // False empties the default key before Start() but leaves the controller definitions alone, so
    // the row removes the default try and nothing else.
    bool defaultKeyConfigured;
    // Key of the one controller that has to receive the login: "Games" is the listed default,
    // "Device" the anonymous one.
    std::string chosen;
    bool triedAfterwards;  // the one-time flag after the choice
};

// Together the rows fix the order of the choice: a linked and available listed controller, then
// the linked anonymous one, then a single try of the default, then the anonymous one. In
// LinkedListedControllerIsPreferred the default has already been tried, so the linked flag alone
// can explain "Games". In the four last rows the default is not tried, and the one-time flag has
// to stay false.
const std::vector<ChoiceCase> choiceCases = {
    {"FirstStartTriesTheDefaultOnce", true, false, false, true, false, true, "Games", true},
    {"DefaultTriedBeforeGoesAnonymous", true, false, false, true, true, true, "Device", true},
    {"DefaultSwitchedOffGoesAnonymous", false, false, false, true, false, true, "Device", false},
    {"LinkedListedControllerIsPreferred", true, false, true, true, true, true, "Games", true},
    {"LinkedButUnavailableIsSkippedForTheLinkedAnonymous", true, true, true, false, false, true, "Device", false},
    {"LinkedAnonymousBeatsTheDefaultTry", true, true, false, true, false, true, "Device", false},
    {"UnavailableDefaultIsNotTried", true, false, false, false, false, true, "Device", false},
    {"NoDefaultKeyGoesAnonymous", true, false, false, true, false, false, "Device", false},
};

// Joins the scripted fixture with one row of the table. GoogleTest builds a new fixture for each
// row, so flags stored by one row do not reach the next.
class AutomaticChoiceTest : public LoginServiceTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Sets up the row in two halves. Stored flags and the default key must be in place before Start(),
// while availability and the switch are set afterwards, which works because the choice is made
// inside LogInAsync().
TEST_P(AutomaticChoiceTest, ChoosesTheControllerAndKeepsTheOneTimeFlag) {
    const ChoiceCase& c = GetParam();
    if (c.deviceLinked) data->Store(LinkedKey("Device"), true);
    if (c.gamesLinked) data->Store(LinkedKey("Games"), true);
    if (c.defaultAlreadyTried) data->Store(OneTimeCheck, true);
    if (!c.defaultKeyConfigured) node->defaultLoginControllerKey.clear();
    Start();
    games->script.available = c.gamesAvailable;
    service->SetUseDefaultControllerBeforeAnonymous(c.useDefaultBeforeAnonymous);

    service->LogInAsync();

    EXPECT_EQ(service->CurrentLoginControllerKey(), c.chosen);
    // No answer has been given to the login yet, so a count of 1 shows that the request leaves
    // during the LogInAsync() call itself.
    EXPECT_EQ(Controller(c.chosen)->loginCount, 1);
    // With the line above this forces the other count to zero: for "Games" the counts are 1 and 1
    // in total, which leaves 0 for Device.
    EXPECT_EQ(device->loginCount + games->loginCount, 1) << "one controller logs in";
    EXPECT_EQ(data->Value(OneTimeCheck), c.triedAfterwards);
    // Holds for the first row only, where the choice itself turns the flag on. Rows that start
    // with the flag set would prove nothing about a save made by this login.
    if (c.triedAfterwards && !c.defaultAlreadyTried) {
        EXPECT_EQ(data->Saved(OneTimeCheck), true) << "stored for the next start";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticChoiceTest, ::testing::ValuesIn(choiceCases), TestSupport::NameField());

// The flag is spent by the try and not by its success. Games answers with an error in the first
// run, yet the second run goes to Device, so a broken default cannot hold up each start.
TEST_F(LoginServiceTest, AFailedFirstTryOfTheDefaultLeavesTheNextStartAnonymous) {
    Start();
    service->LogInAsync();
    games->FailLogin(PlayFabErrorOf(PlayFabErrorCode::Unknown));

    // Begins a second run over the same store. The one-time flag saved by the first run has to
    // outlast this call for the choice below to fall on Device.
    data->NewRun();
    Start();
    service->LogInAsync();
    EXPECT_EQ(service->CurrentLoginControllerKey(), "Device");
    // Zero although Games was asked once in the first run: after the second Start() the count
    // covers the second run alone.
    EXPECT_EQ(games->loginCount, 0);
}

// A choice made before the local data is loaded would read the linked flags as absent and could
// send a linked player to the wrong account. The login therefore stays pending, and the load
// triggers the choice.
TEST_F(LoginServiceTest, TheChoiceWaitsForTheLocalContainer) {
    data->localInitialized = false;
    Start();
    Answer<LoginResultPtr> answer(service->LogInAsync());
    EXPECT_EQ(device->loginCount + games->loginCount, 0) << "the linked flags are not loaded yet";

    data->LoadLocalContainer(true);
    // No flag was stored, so this counts as a first start and the default gets its single try.
    ASSERT_EQ(games->loginCount, 1);
    games->AnswerLogin(PlayFabLogin("P1", true));
    ASSERT_TRUE(answer.value);
    EXPECT_TRUE((*answer.value)->IsSuccessful());
}

// The failure happens before a controller is chosen. It still reaches the caller,
// LastLoginResult() and the error log with one and the same text.
TEST_F(LoginServiceTest, ALocalContainerThatFailsToLoadFailsTheLoginWithAClearText) {
    data->localInitialized = false;
    Start();
    Answer<LoginResultPtr> answer(service->LogInAsync());

    data->LoadLocalContainer(false);

    ASSERT_TRUE(answer.value);
    const std::string text = "PlayFab Login Service. Login failed: the default local data container 'Local' failed to load.";
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(), text);
    // Compares shared pointers, so the service must keep the very object it gave to the caller and
    // not an equal copy.
    EXPECT_EQ(service->LastLoginResult(), *answer.value);
    EXPECT_EQ(log.Count(Engine::LogType::Error, text), 1);
    EXPECT_EQ(device->loginCount + games->loginCount, 0);
    // Login events belong to attempts that reached a controller. This one did not, so listeners
    // hear nothing and the caller's task is the only notice.
    EXPECT_TRUE(events.empty());
    // A load that succeeds later must not revive a login whose caller has already been told that
    // it failed.
    data->LoadLocalContainer(true);
    EXPECT_EQ(device->loginCount + games->loginCount, 0) << "the failed wait has ended";
}

// --- controllers from the node ---

TEST_F(LoginServiceTest, WithoutAnAnonymousDefinitionNothingIsMadeAndTheLoginFails) {
    // The anonymous controller is the fallback of the automatic choice. Without its definition
    // Start() makes no controllers, not even the listed Games one, but it reports this through the
    // log and leaves the service callable.
    node->anonymousLoginControllerDefinition.reset();
    Start();
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Anonymous login controller is undefined, but it is required that it's defined. It can be defined "
                        "in 'PlayFabLoginConfigNode'."),
              1);
    EXPECT_FALSE(games) << "no controller at all";
    EXPECT_EQ(service->AnonymousLoginControllerKey(), "");

    // The login on such a service completes at once with a failed result that has a text of its
    // own, different from the one logged at the start.
    Answer<LoginResultPtr> answer(service->LogInAsync());
    ASSERT_TRUE(answer.value);
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(),
              "Login failed. Anonymous login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.");
    EXPECT_EQ(service->LastLoginResult(), *answer.value);
    EXPECT_TRUE(events.empty());
}

struct BadTypeCase {
    std::string name;
    // Name under which the type is looked up in the reflection registry when the controllers are
    // made.
    std::string type;
    std::string logged;
};

// Each row fails one step later than the row before. The first name is not registered, the second
// is found but is no controller, and the third is a controller type that cannot be instantiated
// because it is abstract.
const std::vector<BadTypeCase> badTypeCases = {
    {"UnknownType", "No.Such.Controller", "Unable to find type 'No.Such.Controller' for login controller 'Other'."},
    {"TypeThatIsNoController", "Halvoran.PlayFab.LoginResult",
     "Type 'Halvoran.PlayFab.LoginResult' for login controller 'Other' is not a PlayFabLoginController. The controller is "
     "not created."},
    {"AbstractController", "Halvoran.PlayFab.PlayFabLoginController",
     "Type 'Halvoran.PlayFab.PlayFabLoginController' for login controller 'Other' cannot be created. The controller is not "
     "created."},
};

class BadControllerTypeTest : public LoginServiceTest, public ::testing::WithParamInterface<BadTypeCase> {};

// A bad definition costs its own controller and no other: Device and Games are still made, and the
// error names both the type and the key.
TEST_P(BadControllerTypeTest, IsLoggedAndTheControllerIsAbsent) {
    // Appended to the list, so the definitions that are already there remain and can be checked
    // next to the bad one.
    node->loginControllersDefinitions.push_back({"Other", GetParam().type, true});
    Start();
    EXPECT_EQ(log.Count(Engine::LogType::Error, GetParam().logged), 1);
    EXPECT_FALSE(service->GetLoginController("Other"));
    EXPECT_TRUE(device && games) << "the other controllers are made";

    EXPECT_FALSE(service->IsLinked("Other"));
    // The count of one also covers the GetLoginController call above, so the two lookups of the
    // missing key log a single warning between them.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Login controller 'Other' not found."), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadControllerTypeTest, ::testing::ValuesIn(badTypeCases), TestSupport::NameField());

// Follows two settings from the node into the controllers: the login flag of a single definition,
// and the request parameters that the node holds once for all controllers.
TEST_F(LoginServiceTest, ControllersGetTheirDefinitionAndTheCombinedInfoParameters) {
    ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    node->loginCombinedInfoRequestParam = info;
    // Replaces the whole list. The third member is false here, unlike the true in the other
    // definitions of these tests, so the check on LoginToAuthenticationService() can tell a passed
    // value from a constant true.
    node->loginControllersDefinitions = {{"Games", ScriptedLoginController::TypeName, false}};
    Start();
    EXPECT_EQ(games->Name(), "Games");
    EXPECT_FALSE(games->LoginToAuthenticationService());
    ASSERT_TRUE(games->GetPlayerCombinedInfoRequestParams());
    EXPECT_TRUE(games->GetPlayerCombinedInfoRequestParams()->GetUserData);
    EXPECT_EQ(service->AnonymousLoginController(), device);
}

// Reads a node from JSON that leaves some members out. An absent flag reads as false, and an
// absent anonymous definition keeps the value the node is built with, which matters because the
// service makes no controllers without one.
TEST(PlayFabLoginConfigNodeTest, ReadsTheShippedShapeAndKeepsDefaultsForWhatIsAbsent) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(registry);
    RegisterScriptedLoginTypes();
    // "Some.Type" is not registered, and reading succeeds all the same: the node carries the name
    // as text, and the lookup waits until a service makes its controllers.
    const auto node = Halvoran::Serialization::Json::Json::DeserializeFromString<PlayFabLoginConfigNode>(R"({
        "loginCombinedInfoRequestParam": {"GetPlayerProfile": true, "ProfileConstraints": {"ShowDisplayName": true,
            "ShowTags": true}, "GetUserData": true, "GetUserAccountInfo": true},
        "defaultLoginControllerKey": "Games",
        "loginControllersDefinitions": [{"key": "Games", "type": "Some.Type", "loginToAuthenticationService": false}],
        "isGoogleAccountLinkingSupported": true})");
    ASSERT_TRUE(node);
    ASSERT_TRUE(node->loginCombinedInfoRequestParam);
    EXPECT_TRUE(node->loginCombinedInfoRequestParam->GetPlayerProfile);
    ASSERT_TRUE(node->loginCombinedInfoRequestParam->ProfileConstraints);
    EXPECT_TRUE(node->loginCombinedInfoRequestParam->ProfileConstraints->ShowTags);
    // ShowAvatarUrl is missing from the nested object, so this shows that absent members fall back
    // to false one level down as well.
    EXPECT_FALSE(node->loginCombinedInfoRequestParam->ProfileConstraints->ShowAvatarUrl);
    EXPECT_TRUE(node->loginCombinedInfoRequestParam->GetUserAccountInfo);
    EXPECT_FALSE(node->loginCombinedInfoRequestParam->GetTitleData);
    EXPECT_EQ(node->defaultLoginControllerKey, "Games");
    ASSERT_EQ(node->loginControllersDefinitions.size(), 1u);
    EXPECT_EQ(node->loginControllersDefinitions[0].type, "Some.Type");
    EXPECT_FALSE(node->loginControllersDefinitions[0].loginToAuthenticationService);
    EXPECT_TRUE(node->isGoogleAccountLinkingSupported);
    ASSERT_TRUE(node->anonymousLoginControllerDefinition) << "the default definition stays";
    EXPECT_EQ(node->anonymousLoginControllerDefinition->key, "DeviceId");
    EXPECT_EQ(node->anonymousLoginControllerDefinition->type, "Halvoran.PlayFab.DeviceIdPlayFabLoginController");
}

// --- logins by key ---

TEST_F(LoginServiceTest, ALoginSetsTheStateBeforeTellingAnyone) {
    // Starts a login by key, which skips the automatic choice, and looks at the service before the
    // answer, during the event and after it.
    Start();
    Answer<LoginResultPtr> answer(service->LogInAsync("Device"));
    EXPECT_TRUE(service->IsLoggingIn());
    device->AnswerLogin(PlayFabLogin("P1", true));

    // The recorded entry includes the login state met while the event ran. "logged-in" shows that
    // the service had updated itself before it called its listeners, so a handler may query it.
    EXPECT_EQ(events, std::vector<std::string>{"succeeded logged-in last"});
    ASSERT_TRUE(answer.value);
    EXPECT_EQ(PlayFabLoginResultOf(answer.value->get())->PlayFabId, "P1");
    EXPECT_EQ(service->LoginResult()->PlayFabId, "P1");
    EXPECT_FALSE(service->IsLoggingIn());
    // The log names the controller by its login type, "AndroidDevice", and not by the key "Device"
    // that the caller passed.
    EXPECT_EQ(log.Count(Engine::LogType::Log, "PlayFab Login with 'AndroidDevice'."), 1);
}

// Login state lives in two places. After a failed second login the service reports logged out,
// while the controller still holds its last successful result for P1.
TEST_F(LoginServiceTest, AFailedLoginIsReportedAndKeepsTheControllersLastLogin) {
    Start();
    service->LogInAsync("Device");
    device->AnswerLogin(PlayFabLogin("P1", true));
    Answer<LoginResultPtr> answer(service->LogInAsync("Device"));
    device->FailLogin(PlayFabErrorOf(PlayFabErrorCode::APIRequestsDisabledForTitle, "maintenance"));

    ASSERT_TRUE(answer.value);
    EXPECT_EQ((*answer.value)->ErrorMessage(), "maintenance");
    // The events come in the order of the answers, and the failed one already finds the service
    // logged out.
    EXPECT_EQ(events, (std::vector<std::string>{"succeeded logged-in last", "failed logged-out last"}));
    EXPECT_FALSE(service->IsLoggedIn());
    EXPECT_TRUE(device->IsLoggedIn()) << "a failed login leaves the controller's state";
    EXPECT_EQ(device->LoginResult()->PlayFabId, "P1");
}

// The second call sends no request of its own. It waits for the running one, so a single answer
// completes both tasks with the same result object and raises one event.
TEST_F(LoginServiceTest, ASecondLoginWithTheSameControllerJoinsTheFirst) {
    Start();
    Answer<LoginResultPtr> first(service->LogInAsync("Device"));
    Answer<LoginResultPtr> second(service->LogInAsync("Device"));
    EXPECT_EQ(device->loginCount, 1);
    device->AnswerLogin(PlayFabLogin("P1", true));

    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(*first.value, *second.value);
    EXPECT_EQ(events.size(), 1u) << "raised once";
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "PlayFab Login Service Login called, while login request already in progress. This is unexpected, "
                        "please check your code."),
              1);
}

// Joining works for the same controller only. A login that would use another controller is refused
// at once, since the service follows one login at a time.
TEST_F(LoginServiceTest, ALoginWithAnotherControllerWhileOneRunsIsRefused) {
    Start();
    // First start: the default is tried, so the second automatic choice is the anonymous one.
    service->LogInAsync();
    ASSERT_EQ(games->loginCount, 1);
    Answer<LoginResultPtr> second(service->LogInAsync());

    const std::string text =
        "PlayFab Login Service. Failing login request for 'AndroidDevice' because login is already in progress using "
        "different login controller: 'LoginTests.ScriptedLoginController'";
    ASSERT_TRUE(second.value);
    EXPECT_FALSE((*second.value)->IsSuccessful());
    EXPECT_EQ((*second.value)->ErrorMessage(), text);
    // The refusal is recorded as the last result even though the Games login is still waiting for
    // its answer.
    EXPECT_EQ(service->LastLoginResult(), *second.value);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, text), 1);
    EXPECT_EQ(device->loginCount, 0);
    EXPECT_TRUE(events.empty());
    // A refused login must not take over the current key, because the answer still to come belongs
    // to Games.
    EXPECT_EQ(service->CurrentLoginControllerKey(), "Games");
}

// An unknown key fails before a controller is involved: the caller gets the text, no event is
// raised and the current key stays empty.
TEST_F(LoginServiceTest, ALoginWithAnUnknownKeyFailsWithoutEvent) {
    Start();
    Answer<LoginResultPtr> answer(service->LogInAsync("Nobody"));
    ASSERT_TRUE(answer.value);
    EXPECT_EQ((*answer.value)->ErrorMessage(), "Login controller 'Nobody' not found.");
    EXPECT_EQ(service->LastLoginResult(), *answer.value);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(service->CurrentLoginControllerKey(), "");
}

// Runs one login that succeeds and one that fails, so that the messages of both paths are in the
// log when it is searched.
TEST_F(LoginServiceTest, TheLogNeverShowsTheSessionTicket) {
    Start();
    service->LogInAsync();
    games->AnswerLogin(PlayFabLogin("P1"));
    // A link request reaches Device after the Games login without the test asking for one. It is
    // answered here before the next login begins.
    device->AnswerLink();
    service->LogInAsync("Device");
    device->FailLogin(PlayFabErrorOf(PlayFabErrorCode::Unknown));
    // With an empty log the search below would pass without having looked at anything.
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Count("ticket-of-"), 0);
}

// --- links, unlinks and flags by key ---

struct KeyFailureCase {
    std::string name;
    bool defaultKeyConfigured;
    std::string key;  // empty: the default controller
    bool unlink;
    // Expected twice: as the error message of the result and as one line in the log.
    std::string text;
};

// Two causes, a missing default key and a key without a controller, each for link and unlink. An
// empty key in a row stands for the overload that takes no key and uses the default.
const std::vector<KeyFailureCase> keyFailureCases = {
    {"LinkWithoutDefault", false, "", false,
     "Link failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it."},
    {"UnlinkWithoutDefault", false, "", true,
     "Unlink failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it."},
    {"LinkUnknownKey", true, "Nobody", false, "Login controller 'Nobody' not found."},
    {"UnlinkUnknownKey", true, "Nobody", true, "Login controller 'Nobody' not found."},
};

class KeyFailureTest : public LoginServiceTest, public ::testing::WithParamInterface<KeyFailureCase> {};

// The task is kept as it is, not wrapped in an Answer, so that IsCompleted() can be read right
// after the call. These failures need no answer from a controller or the store.
TEST_P(KeyFailureTest, FailsAtOnceWithTheText) {
    const KeyFailureCase& c = GetParam();
    if (!c.defaultKeyConfigured) node->defaultLoginControllerKey.clear();
    Start();
    Halvoran::Task<AccountLinkResultPtr> task;
    if (c.unlink)
        task = c.key.empty() ? service->UnlinkAsync() : service->UnlinkAsync(c.key);
    else
        task = c.key.empty() ? service->LinkAsync({}, {}) : service->LinkAsync(c.key, {}, {});
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result()->IsSuccessful());
    EXPECT_EQ(task.Result()->ErrorMessage(), c.text);
    EXPECT_EQ(log.Count(c.text), 1);
    // Nothing may be left waiting on the Games controller, or a later answer could end a link that
    // the caller was told had failed.
    EXPECT_TRUE(games->links.empty() && games->unlinks.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyFailureTest, ::testing::ValuesIn(keyFailureCases), TestSupport::NameField());

// Steps through a link in order: the controller answers, the linked flag is stored, the save is
// confirmed, and then the caller's task ends. A caller that sees success can therefore rely on the
// flag being on disk whenever the save worked.
TEST_F(LoginServiceTest, ALinkOfTheDefaultStoresTheFlagAndEndsAfterTheSave) {
    Start();
    // Holds back the confirmation of the save, which opens the gap between the link's answer and
    // the end of the task that is checked below.
    data->answerSavesLater = true;
    Answer<AccountLinkResultPtr> answer(service->LinkAsync({}, {}));
    EXPECT_TRUE(service->IsLinking());
    EXPECT_EQ(log.Count("PlayFab LinkAccount with 'GooglePlay'."), 1);
    games->AnswerLink();
    EXPECT_FALSE(answer.value) << "waits for the save";
    data->AnswerSaves();

    ASSERT_TRUE(answer.value);
    EXPECT_TRUE((*answer.value)->IsSuccessful());
    EXPECT_FALSE(service->IsLinking());
    EXPECT_TRUE(service->IsLinked("Games"));
    EXPECT_EQ(data->Saved(LinkedKey("Games")), true);
    // One request went out, and it was not forced. An ordinary link must not take an identity away
    // from another account.
    EXPECT_EQ(games->forces, std::vector<bool>{false});
}

// The account is already linked on the server when the save fails, so reporting a failed link
// would be untrue. The lost save does not change the result.
TEST_F(LoginServiceTest, AFailedSaveStillEndsTheLinkAsSuccessful) {
    Start();
    data->savesSucceed = false;
    Answer<AccountLinkResultPtr> answer(service->LinkAsync("Games", {}, {}));
    games->AnswerLink();
    ASSERT_TRUE(answer.value);
    EXPECT_TRUE((*answer.value)->IsSuccessful());
}

// An error that does not say the identity is claimed raises no conflict. It ends the link with the
// server's text, and the stored flag is not touched.
TEST_F(LoginServiceTest, ALinkErrorFailsTheLinkAndLeavesTheFlag) {
    Start();
    Answer<AccountLinkResultPtr> answer(service->LinkAsync("Games", {}, {}));
    games->FailLink(PlayFabErrorOf(PlayFabErrorCode::Unknown, "no"));
    ASSERT_TRUE(answer.value);
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(), "no");
    EXPECT_FALSE(service->IsLinking());
    EXPECT_FALSE(service->IsLinked("Games"));
}

// A conflict keeps the link open until someone resolves it, and the service allows one link at a
// time across all its controllers. That is why a link with Device is refused while Games waits.
TEST_F(LoginServiceTest, ASecondLinkWhileAConflictWaitsIsRefused) {
    Start();
    // The callback fills this through a reference while FailLink runs, so it is declared before
    // the link starts.
    std::shared_ptr<Halvoran::GameBackend::IAccountLinkConflict> conflict;
    Answer<AccountLinkResultPtr> first(
        service->LinkAsync([&conflict](const auto& raised) { conflict = raised; }, [](const auto&) {}));
    games->FailLink(PlayFabErrorOf(PlayFabErrorCode::LinkedAccountAlreadyClaimed));
    ASSERT_TRUE(conflict);
    EXPECT_TRUE(service->IsLinking()) << "the link waits for the resolution";

    Answer<AccountLinkResultPtr> second(service->LinkAsync("Device", {}, {}));
    const std::string text = "PlayFab Login Service AccountLink already in progress. Cannot start two account link processes at once.";
    ASSERT_TRUE(second.value);
    EXPECT_EQ((*second.value)->ErrorMessage(), text);
    EXPECT_EQ(log.Count(Engine::LogType::Error, text), 1);
    EXPECT_TRUE(device->links.empty());

    // Marking the conflict as resolved ends the first link as successful. The controller gets no
    // further answer from the test.
    conflict->MarkConflictResolved();
    ASSERT_TRUE(first.value);
    EXPECT_TRUE((*first.value)->IsSuccessful());
    EXPECT_FALSE(service->IsLinking());
}

// Without a callback nobody receives the conflict, so nobody could resolve it. The link has to end
// as failed and drop the pending conflict, or later links would be refused as already in progress.
TEST_F(LoginServiceTest, AConflictWithoutACallbackEndsTheLinkAsFailed) {
    Start();
    Answer<AccountLinkResultPtr> answer(service->LinkAsync("Games", {}, {}));
    games->FailLink(PlayFabErrorOf(PlayFabErrorCode::LinkedIdentifierAlreadyClaimed, "claimed"));

    ASSERT_TRUE(answer.value);
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(), "claimed");
    EXPECT_FALSE(service->IsLinking());
    EXPECT_FALSE(games->IsLinking());
    EXPECT_FALSE(games->PendingAccountLinkConflict());
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Account link conflict occured, but the 'linkConflictCallback' parameter is null. Make sure to "
                        "pass 'linkConflictCallback' when calling LinkAccount method."),
              1);
    // The next link runs again.
    service->LinkAsync("Games", {}, {});
    // One entry after two links: the failed request has left the list, and the one counted here
    // belongs to the new link.
    EXPECT_EQ(games->links.size(), 1u);
}

// The first call uses the default key and the second names Games, which is the same controller.
// The second therefore joins the running unlink and receives the same result object.
TEST_F(LoginServiceTest, AnUnlinkClearsTheFlagAndJoinsACallerThatComesMeanwhile) {
    data->Store(LinkedKey("Games"), true);
    Start();
    Answer<AccountLinkResultPtr> first(service->UnlinkAsync());
    Answer<AccountLinkResultPtr> second(service->UnlinkAsync("Games"));
    EXPECT_EQ(games->unlinkCount, 1);
    games->AnswerUnlink();

    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(*first.value, *second.value);
    EXPECT_TRUE((*first.value)->IsSuccessful());
    EXPECT_FALSE(service->IsLinked("Games"));
    // The false is saved explicitly, so the next start will not prefer Games as a linked
    // controller.
    EXPECT_EQ(data->Saved(LinkedKey("Games")), false);
    // Two lines for one request, because each caller's unlink is logged even when it joins.
    EXPECT_EQ(log.Count("PlayFab Unlink from 'GooglePlay'."), 2);
}

// The flag is cleared after a successful answer only. Even the error AccountNotLinked leaves it
// set.
TEST_F(LoginServiceTest, AFailedUnlinkLeavesTheFlag) {
    data->Store(LinkedKey("Games"), true);
    Start();
    Answer<AccountLinkResultPtr> answer(service->UnlinkAsync());
    games->FailUnlink(PlayFabErrorOf(PlayFabErrorCode::AccountNotLinked, "not linked"));
    ASSERT_TRUE(answer.value);
    EXPECT_FALSE((*answer.value)->IsSuccessful());
    EXPECT_EQ((*answer.value)->ErrorMessage(), "not linked");
    EXPECT_TRUE(service->IsLinked("Games"));
    EXPECT_EQ(log.Count("PlayFab Login Controller UnlinkAccount with 'GooglePlay' failed. Error = 'not linked'"), 1);
}

// Here the answer tells whether the flag reached the store, unlike a link, which ends as
// successful even when the save fails.
TEST_F(LoginServiceTest, SetLinkedStateStoresTheFlagAndAnswersWhetherItWasSaved) {
    Start();
    Answer<bool> saved(service->SetLinkedState("Games", true));
    EXPECT_EQ(saved.value, true);
    EXPECT_TRUE(service->IsLinked("Games"));
    EXPECT_EQ(log.Count("PlayFab SetLinkedState of 'GooglePlay' to 'True'."), 1);

    data->savesSucceed = false;
    Answer<bool> refused(service->SetLinkedState("Games", false));
    // The value is an optional, and an empty one does not equal false. The check therefore also
    // fails if the task never completed.
    EXPECT_EQ(refused.value, false);

    Answer<bool> unknown(service->SetLinkedState("Nobody", true));
    EXPECT_EQ(unknown.value, false);
}

}  // namespace
}  // namespace LoginTests

// --- the merge over the local title ---

namespace LoginTests {
namespace {

// Runs MergeAccount through the client API against the local title, with a fake store for the
// service's own flags. The tests log in as a player first, because the server compares the caller
// with the account to merge from.
class MergeAccountTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        RegisterScriptedLoginTypes();
        Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry());
        auto node = std::make_shared<PlayFabLoginConfigNode>();
        // The service makes no controllers without an anonymous definition, so the node gets a
        // scripted one, though the merges do not log in through it.
        node->anonymousLoginControllerDefinition = PlayFabLoginControllerDefinition{"Device", ScriptedLoginController::TypeName, true};
        service = std::make_shared<PlayFabLoginService>(
            PlayFabLoginService::Environment{std::make_shared<FakeLoginDataService>(), node, {}});
        service->Initialize();
    }

    // The title's default session, as a player.
    std::string LogIn(const std::string& customId) {
        // Filled through a reference while Settle() delivers the answer. No error callback is
        // given, so a failed login leaves it empty, and the test that uses the id can check for
        // that.
        std::string playFabId;
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = customId;
        // Lets the first login with an unknown custom id create its account instead of failing.
        request.CreateAccount = true;
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(
            request, [&playFabId](const ::PlayFab::ClientModels::LoginResult& result) { playFabId = result.PlayFabId; }, {});
        Settle();
        return playFabId;
    }

    // Returns an empty optional when no answer arrived by the end of Settle(), so comparing with
    // false separates a refused merge from an unanswered one.
    std::optional<bool> Merge(const std::string& from, const std::string& to) {
        Answer<bool> answer(service->MergeAccount(from, to, "Games", Halvoran::GameBackend::BackendLoginType::GameCenter));
        Settle();
        return answer.value;
    }

    std::shared_ptr<PlayFabLoginService> service;
};

TEST_F(MergeAccountTest, ARefusedMergeIsFalseAndLogsTheServersCode) {
    const std::string player = LogIn("merge-player");
    ASSERT_FALSE(player.empty());
    // The four members arrive: the caller and the title are accepted, the target is not there.
    EXPECT_EQ(Merge(player, "NO-SUCH-ACCOUNT"), false);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Error on player device get Merge result AccountToNotFound"), 1);
    // The refusal is final: the service made one server call and did not try again.
    EXPECT_EQ(CallCount("ExecuteFunction"), 1);

    // Drops the lines of the first merge so that the count below covers the second alone.
    log.Clear();
    // Both accounts are wrong here, but the code reported is that of the caller, so the server
    // checks the source account before the target.
    EXPECT_EQ(Merge("SOMEONE-ELSE", "NO-SUCH-ACCOUNT"), false);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Error on player device get Merge result AccountFromIsNotCaller"), 1);
}

// The call itself fails, so there is no answer to take a code from. The caller still gets false,
// and no line with a merge result is written.
TEST_F(MergeAccountTest, AFailedCallIsFalseAndLogsNothing) {
    const std::string player = LogIn("merge-player");
    ::PlayFab::LocalTitle::FailNext("ExecuteFunction", Error(PlayFabErrorCode::ServiceUnavailable));
    log.Clear();
    EXPECT_EQ(Merge(player, "OTHER"), false);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

// --- reading the merge answer ---

struct MergeAnswerCase {
    std::string name;
    std::string answer;
    bool merged;
    std::string logged;  // the error line, empty when none
};

// Success is a conversion to true: the boolean, the text "TRUE" in any case and the number 1 pass,
// while 0, a missing member, a nested object and a list do not. On failure tkErrorCode is appended
// as text, so {"success":0,"tkErrorCode":42} logs a line ending in 42. Without a code the line
// ends after "result ".
const std::vector<MergeAnswerCase> mergeAnswerCases = {
    {"BooleanTrue", R"({"success":true})", true, ""},
    {"TextTrueInAnyCase", R"({"success":"TRUE","tkErrorCode":0})", true, ""},
    {"NonZeroNumber", R"({"success":1})", true, ""},
    {"FalseWithErrorCode", R"({"success":false,"tkErrorCode":"E_LINKED"})",
     false, "Error on player device get Merge result E_LINKED"},
    {"NumericErrorCode", R"({"success":0,"tkErrorCode":42})", false, "Error on player device get Merge result 42"},
    {"NoSuccessMember", R"({"tkErrorCode":"E_GONE"})", false, "Error on player device get Merge result E_GONE"},
    {"NestedAnswerIsNoSuccess", R"({"success":{"value":true}})", false, "Error on player device get Merge result "},
    {"ListInsteadOfObject", R"([true])", false, "Error on player device get Merge result "},
};

class MergeAnswerTest : public ::testing::TestWithParam<MergeAnswerCase> {
protected:
    // Runs once before the first row, because the registry is shared by the process and need not
    // be filled for each row.
    static void SetUpTestSuite() { Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry()); }
    TestSupport::LogCapture log;
};

}  // namespace

// Reads an answer in the two steps the service offers, text to object and object to verdict. The
// second step also writes the error line, so the log is part of its result.
TEST_P(MergeAnswerTest, MergeSucceedsOnlyWhenSuccessConvertsToTrue) {
    const MergeAnswerCase& c = GetParam();
    auto answer = PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize(c.answer);
    EXPECT_EQ(PlayFabLoginService::ProcessAzureFailCheck(answer.get()), c.merged);
    const auto errors = log.Messages(Engine::LogType::Error);
    if (c.logged.empty()) {
        EXPECT_TRUE(errors.empty());
    } else {
        // Compares the complete list of errors, so an extra line from the parsing step would fail
        // the row as well.
        EXPECT_EQ(errors, std::vector<std::string>{c.logged});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeAnswerTest, ::testing::ValuesIn(mergeAnswerCases), TestSupport::NameField());

// Unreadable text must lead to the same result as a refusal without a code: false and one error
// line, with no exception reaching the caller. The last text is valid JSON but not an object.
TEST(MergeAnswerReadTest, AnAnswerThatIsNoJsonObjectIsNoMerge) {
    Halvoran::RegisterFoundationTypes(Halvoran::Utility::ReflectionUtility::Registry());
    for (const char* text : {"{\"success\":", "not json at all", "", "true"}) {
        SCOPED_TRACE(text);
        // Created anew for each text, so the count of one applies to that text and not to the sum
        // so far.
        TestSupport::LogCapture log;
        auto answer = PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize(text);
        EXPECT_FALSE(PlayFabLoginService::ProcessAzureFailCheck(answer.get()));
        EXPECT_EQ(log.Count(Engine::LogType::Error, "Error on player device get Merge result "), 1);
    }
}

}  // namespace LoginTests
