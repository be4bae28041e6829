/*
 * Checks how a local title ties identities (custom id, Android device, Play Games player, Google
 * account) to accounts, how sessions belong to authentication contexts, and what a login returns.
 * Static helpers build a request, make the call and pump the queue until it has answered, so a
 * test reads as plain sequential code. Login helpers return the whole answer; link, unlink and
 * update helpers return an optional error that is empty on success. Google codes come from
 * ServerAuthCodes, which is reset along with the title. Holder finds an identity's account through
 * a separate context, and LinkTest adds a second account that already owns identities.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/gameservices/ServerAuthCodes.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/title/TitleSwitches.h"

namespace PlayFabTests {
namespace {

using namespace ::PlayFab;
using Context = std::shared_ptr<PlayFabAuthenticationContext>;
using Kind = ::Server::Title::IdentityKind;
using GooglePlayGames::ServerAuthCodes;

// The title with Google's side of the server auth codes beside it.
class IdentityTest : public LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        // ServerAuthCodes is static state that outlives a test: the codes it issued and a clock
        // that the ExpiredCode case moves. It is therefore reset before and after each test, as
        // the title is.
        ServerAuthCodes::Reset();
    }
    void TearDown() override {
        ServerAuthCodes::Reset();
        LocalTitleTest::TearDown();
    }

public:
    // The calls, for the tables of cases as well.
    static std::string CodeFor(const std::string& player, const std::string& googleAccount = {}) {
        // A code names a Play Games player and, if given, a Google account. Without the account it
        // is good for a Play Games login only; a Google login with it answers InvalidGoogleToken.
        // A code works once, so tests issue a new one for each use.
        return ServerAuthCodes::Issue({player, googleAccount});
    }

    // Without a context the login goes to the default one and ends the session that context had.
    // Pass a context to leave the default session alone. With create false an unknown id answers
    // AccountNotFound.
    static Answer<ClientModels::LoginResult> Device(const std::string& id, bool create = true, Context context = {}) {
        ClientModels::LoginWithAndroidDeviceIDRequest request;
        request.AuthenticationContext = std::move(context);
        request.AndroidDeviceId = id;
        request.AndroidDevice = "phone";
        request.CreateAccount = create;
        Answer<ClientModels::LoginResult> answer;
        PlayFabClientAPI::LoginWithAndroidDeviceID(request, answer.OnSuccess(), answer.OnError());
        // Delivers the answer into the local above before it is returned. The callbacks hold that
        // local's address, so none of them may still be waiting when the function ends.
        Settle();
        return answer;
    }
    // Always asks for the account to be created, so unlike the other login helpers it cannot tell
    // whether an id was known before, except through NewlyCreated.
    static Answer<ClientModels::LoginResult> Custom(const std::string& id, Context context = {},
                                                   std::optional<ClientModels::GetPlayerCombinedInfoRequestParams> info = {}) {
        ClientModels::LoginWithCustomIDRequest request;
        request.AuthenticationContext = std::move(context);
        request.CustomId = id;
        request.CreateAccount = true;
        request.InfoRequestParameters = std::move(info);
        Answer<ClientModels::LoginResult> answer;
        PlayFabClientAPI::LoginWithCustomID(request, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }
    // An empty titleId is accepted as this title, as is the title's own id; the id of another
    // title answers InvalidTitleId.
    static Answer<ClientModels::LoginResult> PlayGames(const std::string& code, bool create = true,
                                                      Context context = {}, const std::string& titleId = {}) {
        ClientModels::LoginWithGooglePlayGamesServicesRequest request;
        request.AuthenticationContext = std::move(context);
        request.ServerAuthCode = code;
        request.CreateAccount = create;
        request.TitleId = titleId;
        Answer<ClientModels::LoginResult> answer;
        PlayFabClientAPI::LoginWithGooglePlayGamesServices(request, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }
    // Takes the same kind of code as PlayGames but goes by the Google account in it, so one code
    // content can belong to a known Play Games player and an unknown Google account.
    static Answer<ClientModels::LoginResult> Google(const std::string& code, bool create = true, Context context = {}) {
        ClientModels::LoginWithGoogleAccountRequest request;
        request.AuthenticationContext = std::move(context);
        request.ServerAuthCode = code;
        request.CreateAccount = create;
        Answer<ClientModels::LoginResult> answer;
        PlayFabClientAPI::LoginWithGoogleAccount(request, answer.OnSuccess(), answer.OnError());
        Settle();
        return answer;
    }

    // The error a call answered, or none.
    template <typename Result, typename Request, typename Call>
    static std::optional<PlayFabError> Run(Call call, Request request) {
        // Result appears in no argument, so the caller has to name it; it sets the type of the
        // success callback.
        Answer<Result> answer;
        call(std::move(request), answer.OnSuccess(), answer.OnError());
        Settle();
        // Both callbacks raise this count, so a call that never answers or answers twice fails
        // here. An empty return value therefore means success and not silence.
        EXPECT_EQ(answer.answers, 1);
        return answer.error;
    }
    // Empty means linked, so ASSERT_FALSE(LinkDevice(...)) in the tests asserts that the link
    // succeeded. The same holds for the other helpers that go through Run.
    static std::optional<PlayFabError> LinkDevice(const std::string& id, bool force = false, Context context = {}) {
        ClientModels::LinkAndroidDeviceIDRequest request;
        request.AuthenticationContext = std::move(context);
        request.AndroidDeviceId = id;
        request.ForceLink = force;
        return Run<ClientModels::LinkAndroidDeviceIDResult>(PlayFabClientAPI::LinkAndroidDeviceID, request);
    }
    static std::optional<PlayFabError> LinkPlayGames(const std::string& code, bool force = false, Context context = {}) {
        ClientModels::LinkGooglePlayGamesServicesAccountRequest request;
        request.AuthenticationContext = std::move(context);
        request.ServerAuthCode = code;
        request.ForceLink = force;
        return Run<ClientModels::LinkGooglePlayGamesServicesAccountResult>(
            PlayFabClientAPI::LinkGooglePlayGamesServicesAccount, request);
    }
    static std::optional<PlayFabError> LinkGoogle(const std::string& code, bool force = false, Context context = {}) {
        ClientModels::LinkGoogleAccountRequest request;
        request.AuthenticationContext = std::move(context);
        request.ServerAuthCode = code;
        request.ForceLink = force;
        return Run<ClientModels::LinkGoogleAccountResult>(PlayFabClientAPI::LinkGoogleAccount, request);
    }
    // An empty id means the device linked to the caller. An id held by another account answers
    // AccountNotLinked and leaves that link in place.
    static std::optional<PlayFabError> UnlinkDevice(const std::string& id = {}) {
        ClientModels::UnlinkAndroidDeviceIDRequest request;
        request.AndroidDeviceId = id;
        return Run<ClientModels::UnlinkAndroidDeviceIDResult>(PlayFabClientAPI::UnlinkAndroidDeviceID, request);
    }
    static std::optional<PlayFabError> UnlinkPlayGames() {
        // The request names no player: the session decides whose link goes, and a caller with no
        // such link gets AccountNotLinked.
        return Run<ClientModels::UnlinkGooglePlayGamesServicesAccountResult>(
            PlayFabClientAPI::UnlinkGooglePlayGamesServicesAccount, ClientModels::UnlinkGooglePlayGamesServicesAccountRequest{});
    }
    static std::optional<PlayFabError> UnlinkGoogle() {
        return Run<ClientModels::UnlinkGoogleAccountResult>(PlayFabClientAPI::UnlinkGoogleAccount,
                                                             ClientModels::UnlinkGoogleAccountRequest{});
    }
    // Needs a live session in its context and answers NotAuthenticated without one, so the tests
    // also use it to find out whether a session still works.
    static std::optional<PlayFabError> UpdateData(const std::string& key, const std::string& value, Context context = {}) {
        ClientModels::UpdateUserDataRequest request;
        request.AuthenticationContext = std::move(context);
        request.Data[key] = value;
        return Run<ClientModels::UpdateUserDataResult>(PlayFabClientAPI::UpdateUserData, request);
    }

    // The account an identity logs in to now (empty: none), asked in a context of its own so that
    // the sessions under test stay as they are.
    static std::string Holder(Kind kind, const std::string& identity) {
        const auto probe = std::make_shared<PlayFabAuthenticationContext>();
        Answer<ClientModels::LoginResult> answer;
        // Each probe passes create as false. With true, the probe would itself make an account for
        // a free identity and could never report that there is none.
        switch (kind) {
            case Kind::AndroidDeviceId: answer = Device(identity, false, probe); break;
            case Kind::GooglePlayGames: answer = PlayGames(CodeFor(identity), false, probe); break;
            // The identity goes into the account part of the code; "probe" is only filler, as this
            // login goes by the account.
            case Kind::GoogleAccount: answer = Google(CodeFor("probe", identity), false, probe); break;
            // No call is made, so the answer stays empty. Its Code() is then Success, the check
            // for a result below fails as well, and "?" is returned.
            case Kind::CustomId: ADD_FAILURE() << "not probed"; break;
        }
        // The only error that means the identity is free. Any other one fails the test and gives
        // "?", so it cannot be mistaken for the empty string of a free identity.
        if (answer.Code() == PlayFabErrorCode::AccountNotFound) return {};
        EXPECT_TRUE(answer.result) << (answer.error ? answer.error->GenerateErrorReport() : "");
        return answer.result ? answer.result->PlayFabId : "?";
    }
};

// --- Logins ---------------------------------------------------------------------------------

struct LoginCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the table.
    std::string name;
    // Runs in the test body, after SetUp. Codes have to be issued inside it, because the table is
    // built before any test runs and the reset of ServerAuthCodes comes in between.
    std::function<Answer<ClientModels::LoginResult>()> login;
    PlayFabErrorCode expected;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// the type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class LoginTableTest : public IdentityTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTableTest, AnswersAsTheTitleRulesSay) {
    const auto answer = GetParam().login();
    // Checked first, because an answer that never came has no error either and would read as
    // Success below.
    ASSERT_EQ(answer.answers, 1);
    EXPECT_EQ(answer.Code(), GetParam().expected) << (answer.error ? answer.error->GenerateErrorReport() : "joined");
    if (GetParam().expected == PlayFabErrorCode::Success) {
        ASSERT_TRUE(answer.result);
        EXPECT_FALSE(answer.result->PlayFabId.empty());
        EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());
    } else {
        // Holds only if the case itself leaves the default context logged out, so a case that
        // needs a successful login on its way must make it in another context.
        EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn()) << "a refused login logs nobody in";
    }
}

// Every case runs on a fresh title, so they may share names: "d1" gets an account in the first
// case and is unknown again in the second.
INSTANTIATE_TEST_SUITE_P(
    Logins, LoginTableTest,
    ::testing::Values(
        LoginCase{"DeviceIdCreatesAnAccount", [] { return IdentityTest::Device("d1"); }, PlayFabErrorCode::Success},
        LoginCase{"UnknownDeviceIdWithoutCreateAccount", [] { return IdentityTest::Device("d1", false); },
                  PlayFabErrorCode::AccountNotFound},
        LoginCase{"EmptyDeviceId", [] { return IdentityTest::Device(""); }, PlayFabErrorCode::InvalidParams},
        LoginCase{"PlayGamesCodeCreatesAnAccount", [] { return IdentityTest::PlayGames(IdentityTest::CodeFor("g1")); },
                  PlayFabErrorCode::Success},
        LoginCase{"UnknownPlayGamesPlayerWithoutCreateAccount",
                  [] { return IdentityTest::PlayGames(IdentityTest::CodeFor("g1"), false); },
                  PlayFabErrorCode::AccountNotFound},
        LoginCase{"ForgedCode", [] { return IdentityTest::PlayGames("0123456789abcdef0123456789abcdef"); },
                  PlayFabErrorCode::InvalidGoogleToken},
        LoginCase{"EmptyCode", [] { return IdentityTest::PlayGames(""); }, PlayFabErrorCode::InvalidParams},
        LoginCase{"ReusedCode",
                  [] {
                      const std::string code = IdentityTest::CodeFor("g1");
                      // The first use must succeed, or the second would prove nothing about reuse.
                      // It logs in through a context of its own, because the test expects the
                      // default one to be logged out after the refusal.
                      EXPECT_TRUE(IdentityTest::PlayGames(code, true, std::make_shared<PlayFabAuthenticationContext>())
                                      .result);
                      return IdentityTest::PlayGames(code);
                  },
                  PlayFabErrorCode::InvalidGoogleToken},
        LoginCase{"ExpiredCode",
                  [] {
                      const std::string code = IdentityTest::CodeFor("g1");
                      // One second past the lifetime, so the result does not depend on how a code
                      // is treated at the exact limit.
                      ServerAuthCodes::AdvanceClock(ServerAuthCodes::CodeLifetime + std::chrono::seconds(1));
                      return IdentityTest::PlayGames(code);
                  },
                  PlayFabErrorCode::InvalidGoogleToken},
        LoginCase{"AnotherTitlesId", [] { return IdentityTest::PlayGames(IdentityTest::CodeFor("g1"), true, {}, "OTHER"); },
                  PlayFabErrorCode::InvalidTitleId},
        LoginCase{"ThisTitlesIdByName",
                  [] { return IdentityTest::PlayGames(IdentityTest::CodeFor("g1"), true, {}, PlayFabSettings::TitleId()); },
                  PlayFabErrorCode::Success},
        LoginCase{"GoogleAccountCodeCreatesAnAccount",
                  [] { return IdentityTest::Google(IdentityTest::CodeFor("g1", "account-1")); }, PlayFabErrorCode::Success},
        LoginCase{"UnknownGoogleAccountWithoutCreateAccount",
                  [] { return IdentityTest::Google(IdentityTest::CodeFor("g1", "account-1"), false); },
                  PlayFabErrorCode::AccountNotFound},
        LoginCase{"GoogleAccountCodeThatNamesNoGoogleAccount",
                  [] { return IdentityTest::Google(IdentityTest::CodeFor("g1")); }, PlayFabErrorCode::InvalidGoogleToken}),
    [](const ::testing::TestParamInfo<LoginCase>& testCase) { return testCase.param.name; });

TEST_F(IdentityTest, EachIdentityKeepsLoggingInToItsOwnAccount) {
    const auto first = PlayGames(CodeFor("player-1", "account-1"));
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.result->NewlyCreated);
    // With create false this can succeed only by finding the account made above. The code is a new
    // one for the same player, since the first has been spent.
    const auto again = PlayGames(CodeFor("player-1", "account-1"), false);
    ASSERT_TRUE(again.result);
    EXPECT_FALSE(again.result->NewlyCreated);
    EXPECT_EQ(again.result->PlayFabId, first.result->PlayFabId);

    // The Google account behind the same code is another identity, not yet linked to anyone.
    EXPECT_EQ(Google(CodeFor("player-1", "account-1"), false).Code(), PlayFabErrorCode::AccountNotFound);
    // An unknown player must not end up in the account that player-1 already has.
    EXPECT_EQ(Holder(Kind::GooglePlayGames, "player-2"), "");
    EXPECT_EQ(Device("player-1", false).Code(), PlayFabErrorCode::AccountNotFound)
        << "the same text as another kind of identity is another player";
}

TEST_F(IdentityTest, TicketsTokensAndCodesStayOutOfTheJournalAndTheAnswers) {
    const std::string code = CodeFor("player-1");
    const auto first = PlayGames(code);
    // The same player again: each login has to bring a ticket and an entity token of its own, even
    // though the account is the same.
    const auto second = PlayGames(CodeFor("player-1"));
    ASSERT_TRUE(first.result && second.result);
    ASSERT_TRUE(first.result->EntityToken && second.result->EntityToken);
    EXPECT_NE(first.result->SessionTicket, second.result->SessionTicket);
    EXPECT_NE(first.result->EntityToken->EntityToken, second.result->EntityToken->EntityToken);
    EXPECT_GE(first.result->EntityToken->EntityToken.size(), 64u);

    // Using the spent code again produces an error report, the place where the code could be
    // quoted back.
    const auto reused = PlayGames(code);
    ASSERT_TRUE(reused.error);
    EXPECT_EQ(reused.error->GenerateErrorReport().find(code), std::string::npos);
    for (const auto& call : LocalTitle::Calls()) {
        // A journal entry is the bare name of the call, without any data of the request.
        EXPECT_EQ(call, "LoginWithGooglePlayGamesServices");
        EXPECT_EQ(call.find(code), std::string::npos);
    }
    EXPECT_TRUE(log.Entries().empty()) << "the title writes nothing to the log";
}

// --- Contexts -------------------------------------------------------------------------------

TEST_F(IdentityTest, ASeparateContextLoginLeavesTheDefaultSessionWorking) {
    const auto main = Device("main-device");
    ASSERT_TRUE(main.result);
    // Compares pointers: a login without a context answers with the default context object itself
    // and not with a copy.
    EXPECT_EQ(main.result->AuthenticationContext, PlayFabClientAPI::DefaultAuthenticationContext());

    const auto other = std::make_shared<PlayFabAuthenticationContext>();
    const auto alternative = PlayGames(CodeFor("someone-else"), true, other);
    ASSERT_TRUE(alternative.result);
    EXPECT_EQ(alternative.result->AuthenticationContext, other);
    EXPECT_EQ(other->PlayFabId, alternative.result->PlayFabId);
    EXPECT_TRUE(other->IsClientLoggedIn());

    const auto defaults = PlayFabClientAPI::DefaultAuthenticationContext();
    EXPECT_EQ(defaults->PlayFabId, main.result->PlayFabId);
    EXPECT_TRUE(PlayFabClientAPI::IsClientLoggedIn());
    // Both sessions write the same key. If the second login had taken over the default session,
    // the main player would not be left with "main" in the check at the end.
    EXPECT_FALSE(UpdateData("owner", "main"));
    EXPECT_FALSE(UpdateData("owner", "other", other));

    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    // The stored data is read back as part of a login's payload. That login uses a third context,
    // since it would end the session of whichever context it ran in.
    const auto probe = std::make_shared<PlayFabAuthenticationContext>();
    ClientModels::LoginWithAndroidDeviceIDRequest request;
    request.AuthenticationContext = probe;
    request.AndroidDeviceId = "main-device";
    request.InfoRequestParameters = info;
    Answer<ClientModels::LoginResult> read;
    PlayFabClientAPI::LoginWithAndroidDeviceID(request, read.OnSuccess(), read.OnError());
    Settle();
    // The conditions are tested from left to right, so each optional is opened only after it is
    // known to hold a value.
    ASSERT_TRUE(read.result && read.result->InfoResultPayload && read.result->InfoResultPayload->UserData);
    EXPECT_EQ(read.result->InfoResultPayload->UserData->at("owner").Value, "main");
}

TEST_F(IdentityTest, ForgettingTheCredentialsEndsEveryContextsSession) {
    ASSERT_TRUE(Device("main-device").result);
    const auto other = std::make_shared<PlayFabAuthenticationContext>();
    ASSERT_TRUE(Device("other-device", true, other).result);
    // A context that copied the credentials before they were forgotten gets nowhere either.
    const auto copy = std::make_shared<PlayFabAuthenticationContext>(*other);

    // Emptying the contexts would not be enough for `copy`, which the client never logged in. Its
    // call is refused only if the session itself has ended.
    PlayFabClientAPI::ForgetAllCredentials();
    EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
    EXPECT_FALSE(other->IsClientLoggedIn());
    EXPECT_EQ(UpdateData("k", "v")->Error, PlayFabErrorCode::NotAuthenticated);
    EXPECT_EQ(UpdateData("k", "v", copy)->Error, PlayFabErrorCode::NotAuthenticated);
}

TEST_F(IdentityTest, ALoginEndsTheEarlierSessionOfItsContext) {
    const auto context = std::make_shared<PlayFabAuthenticationContext>();
    ASSERT_TRUE(Device("first-device", true, context).result);
    // Copied before the next login, which replaces the credentials in `context`. The copy is the
    // only way left to present the earlier session.
    const auto before = std::make_shared<PlayFabAuthenticationContext>(*context);
    ASSERT_TRUE(Device("second-device", true, context).result);
    EXPECT_EQ(UpdateData("k", "v", before)->Error, PlayFabErrorCode::NotAuthenticated);
    // The newer session of the same context works, so the second login ended only the one before
    // it.
    EXPECT_FALSE(UpdateData("k", "v", context));

    // A made-up ticket is no session either.
    const auto forged = std::make_shared<PlayFabAuthenticationContext>(*context);
    // Begins with the id of a player who really is logged in, so a check of that part alone would
    // let it through.
    forged->ClientSessionTicket = context->PlayFabId + "-0000000000000000";
    EXPECT_EQ(UpdateData("k", "v", forged)->Error, PlayFabErrorCode::NotAuthenticated);
}

// --- Links and unlinks ----------------------------------------------------------------------

// The caller logs in with a custom id (no other identity); the other account holds the device id
// "d-other", the Play Games player "g-other" and the Google account "a-other".
class LinkTest : public IdentityTest {
protected:
    void SetUp() override {
        IdentityTest::SetUp();
        // The other account is built in a context of its own. The default context stays free for
        // the caller, whom the tests act for whenever they pass no context.
        const auto context = std::make_shared<PlayFabAuthenticationContext>();
        const auto holder = PlayGames(CodeFor("g-other"), true, context);
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so no test runs
        // with empty ids.
        ASSERT_TRUE(holder.result);
        other = holder.result->PlayFabId;
        ASSERT_FALSE(LinkDevice("d-other", false, context));
        // A second code for the same player, this time with the account named: the first one is
        // spent and carried no account to link.
        ASSERT_FALSE(LinkGoogle(CodeFor("g-other", "a-other"), false, context));
        const auto login = Custom("caller");
        ASSERT_TRUE(login.result);
        caller = login.result->PlayFabId;
        // Drops the set-up's own calls, so that from here the journal holds those of the test
        // alone.
        LocalTitle::ClearCalls();
    }

    // The account ids, known only once SetUp has logged both players in.
    std::string caller;
    std::string other;
};

TEST_F(LinkTest, ALinkWithoutSessionIsRefusedAndLeavesTheCodeUnused) {
    PlayFabClientAPI::ForgetAllCredentials();
    // The session has to be checked before the code is redeemed. In the other order the refused
    // call would use the code up, and the link at the end would fail.
    const std::string code = CodeFor("g-free");
    EXPECT_EQ(LinkPlayGames(code)->Error, PlayFabErrorCode::NotAuthenticated);
    EXPECT_EQ(LinkDevice("d-free")->Error, PlayFabErrorCode::NotAuthenticated);
    // The same custom id leads back to the caller's account and gives the default context a
    // session again.
    ASSERT_TRUE(Custom("caller").result);
    EXPECT_FALSE(LinkPlayGames(code)) << "the code was not spent by the refused call";
}

struct UnlinkCase {
    std::string name;
    std::function<std::optional<PlayFabError>()> unlink;
    PlayFabErrorCode expected;
    // Together with `identity`, says which link is looked up after the call. That need not be the
    // one the call was aimed at.
    Kind kind;
    std::string identity;
    // The word "caller" or "other", or empty for nobody. The real ids do not exist yet when the
    // table is built, so the test translates the word.
    std::string holder;
};

void PrintTo(const UnlinkCase& c, std::ostream* os) { *os << c.name; }

class UnlinkTableTest : public LinkTest, public ::testing::WithParamInterface<UnlinkCase> {};

TEST_P(UnlinkTableTest, UnlinksOnlyTheCallersOwnLink) {
    const UnlinkCase& c = GetParam();
    // The links are made anew for each case, so every unlink starts from a caller with one device
    // and one Play Games player.
    ASSERT_FALSE(LinkDevice("d-caller"));
    // The code also names the Google account "a-caller", yet a Play Games link does not link that
    // account. The case AGoogleAccountNeverLinked depends on this.
    ASSERT_FALSE(LinkPlayGames(CodeFor("g-caller", "a-caller")));
    const auto error = c.unlink();
    EXPECT_EQ(error ? error->Error : PlayFabErrorCode::Success, c.expected)
        << (error ? error->GenerateErrorReport() : "unlinked");
    // Turns the word into an id; every other text, the empty one included, stands for no holder.
    const std::string expectedHolder = c.holder == "caller" ? caller : c.holder == "other" ? other : "";
    // Asks the title who owns the identity now, so a call that answers the right code but removes
    // the wrong link, or none, still fails.
    EXPECT_EQ(Holder(c.kind, c.identity), expectedHolder);
}

// Refused cases check that a link stays where it was: after the attempt on "d-other" that device
// still logs in to the other account.
INSTANTIATE_TEST_SUITE_P(
    Unlinks, UnlinkTableTest,
    ::testing::Values(
        UnlinkCase{"TheOwnDeviceId", [] { return IdentityTest::UnlinkDevice(); }, PlayFabErrorCode::Success,
                   Kind::AndroidDeviceId, "d-caller", ""},
        UnlinkCase{"TheOwnDeviceIdByName", [] { return IdentityTest::UnlinkDevice("d-caller"); },
                   PlayFabErrorCode::Success, Kind::AndroidDeviceId, "d-caller", ""},
        UnlinkCase{"AnotherAccountsDeviceId", [] { return IdentityTest::UnlinkDevice("d-other"); },
                   PlayFabErrorCode::AccountNotLinked, Kind::AndroidDeviceId, "d-other", "other"},
        UnlinkCase{"TheOwnPlayGamesPlayer", [] { return IdentityTest::UnlinkPlayGames(); }, PlayFabErrorCode::Success,
                   Kind::GooglePlayGames, "g-caller", ""},
        UnlinkCase{"AGoogleAccountNeverLinked", [] { return IdentityTest::UnlinkGoogle(); },
                   PlayFabErrorCode::AccountNotLinked, Kind::GoogleAccount, "a-other", "other"},
        UnlinkCase{"TwiceTheSecondIsNotLinked",
                   [] {
                       // The first unlink has to succeed; only the answer of the second is
                       // compared with the expected code.
                       EXPECT_FALSE(IdentityTest::UnlinkPlayGames());
                       return IdentityTest::UnlinkPlayGames();
                   },
                   PlayFabErrorCode::AccountNotLinked, Kind::GooglePlayGames, "g-caller", ""}),
    [](const ::testing::TestParamInfo<UnlinkCase>& testCase) { return testCase.param.name; });

TEST_F(LinkTest, UnlinkingAGoogleAccountLeavesThePlayGamesLink) {
    // Both links use the same player and account, each with its own code, so the kind of link is
    // all that tells them apart.
    ASSERT_FALSE(LinkGoogle(CodeFor("g-caller", "a-caller")));
    ASSERT_FALSE(LinkPlayGames(CodeFor("g-caller", "a-caller")));
    EXPECT_FALSE(UnlinkGoogle());
    EXPECT_EQ(Holder(Kind::GoogleAccount, "a-caller"), "");
    EXPECT_EQ(Holder(Kind::GooglePlayGames, "g-caller"), caller);
}

// --- What a login returns -------------------------------------------------------------------

ClientModels::GetPlayerCombinedInfoRequestParams Everything() {
    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetPlayerProfile = true;
    // Asking for the profile is not enough: details such as the creation time come only if their
    // constraint is set. The values are given by position, so they depend on the order of the
    // fields.
    info.ProfileConstraints = ClientModels::PlayerProfileViewConstraints{true, true, true, true, true, true};
    info.GetTitleData = true;
    info.GetUserData = true;
    info.GetUserVirtualCurrency = true;
    info.GetUserAccountInfo = true;
    return info;
}

TEST_F(IdentityTest, TheCombinedInfoHoldsWhatTheLoginAskedFor) {
    ASSERT_TRUE(::Server::Title::SetTitleData("venues", "[1,2]"));
    ASSERT_TRUE(::Server::Title::SetTitleData("shop", "{}"));
    ASSERT_TRUE(::Server::Title::SetVirtualCurrency("CO", 250));
    ASSERT_TRUE(::Server::Title::SetVirtualCurrency("GE", 5));
    // This first login only makes the account; the profile and the tags below need its id.
    const auto first = Custom("player");
    ASSERT_TRUE(first.result);
    const std::string id = first.result->PlayFabId;
    ASSERT_TRUE(::Server::Title::SetPlayerProfile(id, "Bowler", "avatar-3"));
    ASSERT_TRUE(::Server::Title::SetPlayerTags(id, {"tester", "early"}));
    ASSERT_FALSE(LinkDevice("device-1"));
    ASSERT_FALSE(LinkPlayGames(CodeFor("g-1", "a-1")));
    ASSERT_FALSE(UpdateData("progress", "7"));

    // A second login of the same player gathers what was stored since the first, with everything
    // asked for.
    const auto login = Custom("player", {}, Everything());
    ASSERT_TRUE(login.result && login.result->InfoResultPayload);
    const auto& payload = *login.result->InfoResultPayload;

    ASSERT_TRUE(payload.PlayerProfile);
    EXPECT_EQ(payload.PlayerProfile->PlayerId, id);
    EXPECT_EQ(payload.PlayerProfile->DisplayName, "Bowler");
    EXPECT_EQ(payload.PlayerProfile->AvatarUrl, "avatar-3");
    EXPECT_TRUE(payload.PlayerProfile->Created && payload.PlayerProfile->LastLogin);
    ASSERT_EQ(payload.PlayerProfile->Tags.size(), 2u);
    // "early" was given second and comes back first, so the tags do not keep the order of the
    // call.
    EXPECT_EQ(payload.PlayerProfile->Tags[0].TagValue, "early");
    // The account's country, a title setting that is "US" unless set.
    ASSERT_EQ(payload.PlayerProfile->Locations.size(), 1u);
    EXPECT_EQ(payload.PlayerProfile->Locations[0].CountryCode, "US");

    // Compares the whole map, so an entry that nobody set would fail the test as well.
    EXPECT_EQ(payload.TitleData, (std::map<std::string, std::string>{{"shop", "{}"}, {"venues", "[1,2]"}}));
    ASSERT_TRUE(payload.UserData);
    EXPECT_EQ(payload.UserData->at("progress").Value, "7");
    // One successful update since the account was made gives version 1.
    EXPECT_EQ(payload.UserDataVersion, 1u);
    // The title's own wallet comes with the configured currencies.
    EXPECT_EQ(payload.UserVirtualCurrency,
              (std::map<std::string, std::int32_t>{{"CO", 250}, {"GE", 5}, {"HC", 20}, {"SC", 500}}));
    // Present but empty: the currencies were asked for, and none of them has a recharge time.
    ASSERT_TRUE(payload.UserVirtualCurrencyRechargeTimes);
    EXPECT_TRUE(payload.UserVirtualCurrencyRechargeTimes->empty());

    ASSERT_TRUE(payload.AccountInfo);
    EXPECT_EQ(payload.AccountInfo->PlayFabId, id);
    ASSERT_TRUE(payload.AccountInfo->AndroidDeviceInfo);
    EXPECT_EQ(payload.AccountInfo->AndroidDeviceInfo->AndroidDeviceId, "device-1");
    ASSERT_TRUE(payload.AccountInfo->GooglePlayGamesInfo);
    EXPECT_EQ(payload.AccountInfo->GooglePlayGamesInfo->GooglePlayGamesPlayerId, "g-1");
    EXPECT_FALSE(payload.AccountInfo->GoogleInfo) << "the Google account was never linked";
    ASSERT_TRUE(payload.AccountInfo->CustomIdInfo);
    EXPECT_EQ(payload.AccountInfo->CustomIdInfo->CustomId, "player");
}

TEST_F(IdentityTest, ThePartsALoginDidNotAskForAreAbsent) {
    // The title does have data, so its absence from the payload shows that it was left out and not
    // that there was none.
    ASSERT_TRUE(::Server::Title::SetTitleData("venues", "[1,2]"));
    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetPlayerProfile = true;
    // Starts with no constraint chosen and then switches on a single one, so the other profile
    // details have to stay away.
    info.ProfileConstraints = ClientModels::PlayerProfileViewConstraints{};
    info.ProfileConstraints->ShowDisplayName = true;
    const auto login = Custom("player", {}, info);
    ASSERT_TRUE(login.result && login.result->InfoResultPayload);
    const auto& payload = *login.result->InfoResultPayload;
    // A part that was not asked for is an empty optional, which a caller can tell from a part that
    // is there but holds nothing.
    EXPECT_FALSE(payload.AccountInfo);
    EXPECT_FALSE(payload.TitleData);
    EXPECT_FALSE(payload.UserData);
    EXPECT_FALSE(payload.UserVirtualCurrency);
    ASSERT_TRUE(payload.PlayerProfile);
    EXPECT_FALSE(payload.PlayerProfile->Created) << "the constraints did not ask for it";
    EXPECT_FALSE(payload.PlayerProfile->LastLogin);
    EXPECT_FALSE(Custom("player").result->InfoResultPayload) << "nothing asked, no payload";
}

TEST_F(IdentityTest, EachPlayerKeepsHisTreatmentVariant) {
    // Without an experiment the assignment is still there, with an empty list of variants.
    const auto none = Custom("player-0");
    ASSERT_TRUE(none.result && none.result->TreatmentAssignment);
    EXPECT_TRUE(none.result->TreatmentAssignment->Variants.empty()) << "no experiment, no variant";

    ASSERT_TRUE(::Server::Title::SetTreatmentVariants(
        {{"control", {}}, {"cheap-shop", {{"shopPrices", "shopPricesCheap"}}}, {"big-prizes", {{"prizes", "x2"}}}}));
    std::set<std::string> seen;
    // Starts at player-0, whose account is older than the experiment, so existing players have to
    // be given a variant too.
    for (int player = 0; player < 12; ++player) {
        const std::string name = "player-" + std::to_string(player);
        const auto first = Custom(name);
        const auto again = Custom(name);
        ASSERT_TRUE(first.result && again.result);
        ASSERT_EQ(first.result->TreatmentAssignment->Variants.size(), 1u);
        // Two logins in a row must agree, so the variant cannot be drawn anew at each login.
        EXPECT_EQ(again.result->TreatmentAssignment->Variants, first.result->TreatmentAssignment->Variants);
        const std::string variant = first.result->TreatmentAssignment->Variants[0];
        seen.insert(variant);
        const auto& variables = first.result->TreatmentAssignment->Variables;
        if (variant == "cheap-shop") {
            // Only the variables of the assigned variant come along, here the single pair that was
            // set for cheap-shop.
            ASSERT_EQ(variables.size(), 1u);
            EXPECT_EQ(variables[0].Name, "shopPrices");
            EXPECT_EQ(variables[0].Value, "shopPricesCheap");
        } else if (variant == "control") {
            EXPECT_TRUE(variables.empty());
        }
    }
    // Asks for just two different variants among twelve players and three choices, as nothing here
    // promises an even spread.
    EXPECT_GT(seen.size(), 1u) << "players are spread over the variants";
}

TEST_F(IdentityTest, GetTimeAnswersTheTitlesClockWithoutALogin) {
    // The answer has to lie between two readings of the real clock, which allows for the time the
    // call takes.
    const auto before = Halvoran::DateTime::UtcNow();
    Answer<ClientModels::GetTimeResult> now;
    PlayFabClientAPI::GetTime({}, now.OnSuccess(), now.OnError());
    Settle();
    ASSERT_TRUE(now.result);
    EXPECT_GE(now.result->Time, before);
    EXPECT_LE(now.result->Time, Halvoran::DateTime::UtcNow());

    // Forty days ahead, far more than the test can take, so an answer from the real clock could
    // not pass for the set one.
    const Halvoran::DateTime set(Halvoran::DateTime::UtcNow().AddDays(40).Ticks(), Halvoran::DateTimeKind::Utc);
    ::Server::TitleSwitches::SetClock(set);
    Answer<ClientModels::GetTimeResult> later;
    PlayFabClientAPI::GetTime({}, later.OnSuccess(), later.OnError());
    Settle();
    ASSERT_TRUE(later.result);
    EXPECT_EQ(later.result->Time, set);
    // The complete journal in order: exactly two calls, so no login was made on the way.
    EXPECT_EQ(LocalTitle::Calls(), (std::vector<std::string>{"GetTime", "GetTime"}));
}

}  // namespace
}  // namespace PlayFabTests
