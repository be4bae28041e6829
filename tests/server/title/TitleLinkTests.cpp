/*
 * Checks what linking and unlinking do to an identity that a second account may already hold.
 * SetUp builds both accounts, then a table runs one link per row and compares the error, the
 * account the identity logs in to afterwards and the recorded conflict. Who holds an identity is
 * found by logging in with it without creating an account, so the check itself adds none. Further
 * tests cover the direction and age of a conflict, links without a session and the last identity
 * of an account.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "server/title/TitleFixture.h"
#include "server/title/TitleStorage.h"

namespace ServerTests {
namespace {

using ::PlayFab::PlayFabErrorCode;

// The caller logs in with a custom id (no other identity); the other account holds the device id
// "d-other", the Play Games player "g-other" and the Google account "a-other".
class TitleLinkTest : public TitleTest {
protected:
    // The base goes first because it sets the title's place and the redeemer that the Google codes
    // below depend on. Link returns an empty optional on success, hence ASSERT_FALSE; a fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        TitleTest::SetUp();
        const auto [holderTicket, holder] = LoggedIn(Kind::GooglePlayGames, CodeFor("g-other"));
        other = holder;
        ASSERT_FALSE(Link(holderTicket, Kind::AndroidDeviceId, "d-other"));
        // The login above spent its code, so this link needs a new one. The GoogleAccount kind
        // goes by the second name of the code, "a-other".
        ASSERT_FALSE(Link(holderTicket, Kind::GoogleAccount, CodeFor("g-other", "a-other")));
        const auto [callerTicket, callerId] = LoggedIn(Kind::CustomId, "caller");
        ticket = callerTicket;
        caller = callerId;
    }

public:
    // A link of the caller's session.
    std::optional<PlayFabError> LinkCaller(Kind kind, const std::string& identity, bool force = false) {
        return Link(ticket, kind, identity, force);
    }

    // The caller's session, then the ids of the two accounts; they are compared with what Holder
    // returns.
    std::string ticket;
    std::string caller;
    std::string other;
};

// One row of the table. kind and identity name what is looked up after the link, which need not be
// what the link asked for. For the Google kinds identity is the player or account name, never the
// code.
struct LinkCase {
    std::string name;
    // A function and not plain data, because the rows are built before a fixture exists and codes
    // can only be issued by the fixture that will redeem them.
    std::function<std::optional<::PlayFab::PlayFabError>(TitleLinkTest& title)> link;
    PlayFabErrorCode expected;
    ::Server::Title::IdentityKind kind;
    std::string identity;
    // "caller", "other" or "" (nobody): who holds the identity afterwards.
    std::string holder;
    bool conflictRecorded = false;
};

// GoogleTest finds this by argument lookup and prints the row's name in messages instead of the
// bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class TitleLinkTableTest : public TitleLinkTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(TitleLinkTableTest, MovesTheIdentityOnlyAsTheTitleRulesSay) {
    const LinkCase& c = GetParam();
    const auto error = c.link(*this);
    // No error counts as Success, so one column covers both outcomes.
    EXPECT_EQ(error ? error->Error : PlayFabErrorCode::Success, c.expected)
        << (error ? error->GenerateErrorReport() : "linked");
    // An empty holder matches the empty string Holder returns when the login answers
    // AccountNotFound.
    const std::string expectedHolder = c.holder == "caller" ? caller : c.holder == "other" ? other : "";
    EXPECT_EQ(Holder(c.kind, c.identity), expectedHolder);
    // Looked up from the caller towards the other account. The forced rows expect none, even where
    // the identity was claimed before.
    const auto conflict = ConflictBetween(caller, other);
    EXPECT_EQ(conflict.has_value(), c.conflictRecorded);
    if (conflict) {
        EXPECT_EQ(conflict->kind, c.kind);
        EXPECT_EQ(conflict->identity, c.identity);
    }
}

using Kind = ::Server::Title::IdentityKind;

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits or underscores. A claimed device id and a claimed Google identity are refused
// with different error codes.
INSTANTIATE_TEST_SUITE_P(
    Links, TitleLinkTableTest,
    ::testing::Values(
        LinkCase{"FreeDeviceIdJoinsTheCaller", [](TitleLinkTest& title) { return title.LinkCaller(Kind::AndroidDeviceId, "d-free"); },
                 PlayFabErrorCode::Success, Kind::AndroidDeviceId, "d-free", "caller"},
        LinkCase{"ClaimedDeviceIdIsAConflict",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::AndroidDeviceId, "d-other"); },
                 PlayFabErrorCode::LinkedIdentifierAlreadyClaimed, Kind::AndroidDeviceId, "d-other", "other", true},
        LinkCase{"ForcedDeviceIdMoves", [](TitleLinkTest& title) { return title.LinkCaller(Kind::AndroidDeviceId, "d-other", true); },
                 PlayFabErrorCode::Success, Kind::AndroidDeviceId, "d-other", "caller"},
        LinkCase{"ClaimedPlayGamesPlayerIsAConflict",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::GooglePlayGames, title.CodeFor("g-other")); },
                 PlayFabErrorCode::LinkedAccountAlreadyClaimed, Kind::GooglePlayGames, "g-other", "other", true},
        LinkCase{"ForcedPlayGamesPlayerMovesWithAValidCode",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::GooglePlayGames, title.CodeFor("g-other"), true); },
                 PlayFabErrorCode::Success, Kind::GooglePlayGames, "g-other", "caller"},
        LinkCase{"ForcedLinkWithAForgedCodeMovesNothing",
                 [](TitleLinkTest& title) {
                     // CodeFor never issued this text, so Redeem finds nothing: force overrides
                     // the present holder, not the proof of identity.
                     return title.LinkCaller(Kind::GooglePlayGames, "0123456789abcdef0123456789abcdef", true);
                 },
                 PlayFabErrorCode::InvalidGoogleToken, Kind::GooglePlayGames, "g-other", "other"},
        LinkCase{"ForcedLinkWithAnExpiredCodeMovesNothing",
                 [](TitleLinkTest& title) {
                     const std::string code = title.CodeFor("g-other");
                     // The code was issued but is gone before the link presents it, so it ends
                     // like one never issued.
                     title.ExpireCodes();
                     return title.LinkCaller(Kind::GooglePlayGames, code, true);
                 },
                 PlayFabErrorCode::InvalidGoogleToken, Kind::GooglePlayGames, "g-other", "other"},
        LinkCase{"FreePlayGamesPlayerJoinsTheCaller",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::GooglePlayGames, title.CodeFor("g-free")); },
                 PlayFabErrorCode::Success, Kind::GooglePlayGames, "g-free", "caller"},
        LinkCase{"ClaimedGoogleAccountIsAConflict",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::GoogleAccount, title.CodeFor("g-free", "a-other")); },
                 PlayFabErrorCode::LinkedAccountAlreadyClaimed, Kind::GoogleAccount, "a-other", "other", true},
        LinkCase{"CodeWithoutGoogleAccountLinksNoGoogleAccount",
                 [](TitleLinkTest& title) { return title.LinkCaller(Kind::GoogleAccount, title.CodeFor("g-free")); },
                 PlayFabErrorCode::InvalidGoogleToken, Kind::GoogleAccount, "a-other", "other"},
        LinkCase{"LinkingTheOwnIdentityAgainSucceeds",
                 [](TitleLinkTest& title) {
                     // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function
                     // that returns a value.
                     EXPECT_FALSE(title.LinkCaller(Kind::AndroidDeviceId, "d-free"));
                     return title.LinkCaller(Kind::AndroidDeviceId, "d-free");
                 },
                 PlayFabErrorCode::Success, Kind::AndroidDeviceId, "d-free", "caller"},
        LinkCase{"ASecondIdentityOfAKindIsRefused",
                 [](TitleLinkTest& title) {
                     // The caller now has a device id, so "d-second" is refused although nobody
                     // holds it, and it must still log in to nobody.
                     EXPECT_FALSE(title.LinkCaller(Kind::AndroidDeviceId, "d-free"));
                     return title.LinkCaller(Kind::AndroidDeviceId, "d-second");
                 },
                 PlayFabErrorCode::AccountAlreadyLinked, Kind::AndroidDeviceId, "d-second", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& testCase) { return testCase.param.name; });

TEST_F(TitleLinkTest, AConflictIsRecordedForTheCallerAndTheHolderOnly) {
    EXPECT_EQ(LinkCaller(Kind::AndroidDeviceId, "d-other")->Error, PlayFabErrorCode::LinkedIdentifierAlreadyClaimed);
    EXPECT_TRUE(ConflictBetween(caller, other));
    // The pair has a direction: the account that held the identity met no conflict itself.
    EXPECT_FALSE(ConflictBetween(other, caller));
    // The bound lies just past the present, so the conflict recorded above is too old for it.
    EXPECT_FALSE(ConflictBetween(caller, other, ::Server::TitleStorage::Now() + 1))
        << "a conflict older than asked for is not found";
}

TEST_F(TitleLinkTest, ALinkWithoutSessionIsRefusedAndLeavesTheCodeUnused) {
    const std::string code = CodeFor("g-free");
    EXPECT_EQ(Link("", Kind::GooglePlayGames, code)->Error, PlayFabErrorCode::NotAuthenticated);
    EXPECT_EQ(Link("forged-ticket", Kind::AndroidDeviceId, "d-free")->Error, PlayFabErrorCode::NotAuthenticated);
    // Redeem erases a code on first use, so this link would fail with InvalidGoogleToken had the
    // refused call redeemed it.
    EXPECT_FALSE(LinkCaller(Kind::GooglePlayGames, code)) << "the code was not spent by the refused call";
}

// An account nothing logs in to is a game lost: the last identity stays, whichever kind it is.
TEST_F(TitleLinkTest, TheLastIdentityOfAnAccountCannotBeUnlinked) {
    // A second identity is needed first, or the custom id would be the last one and could not go.
    ASSERT_FALSE(LinkCaller(Kind::AndroidDeviceId, "d-caller"));
    EXPECT_FALSE(::Server::Title::Unlink(ticket, Kind::CustomId, "caller"));
    EXPECT_EQ(Holder(Kind::CustomId, "caller"), "");

    // The identity is left empty here, so the call names only the kind; the device id is the only
    // one left.
    const auto last = ::Server::Title::Unlink(ticket, Kind::AndroidDeviceId, "");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Error, PlayFabErrorCode::NotAuthorized);
    EXPECT_EQ(Holder(Kind::AndroidDeviceId, "d-caller"), caller);

    // An account that began with a device id and never had another identity, this time unlinked by
    // its exact name.
    const auto [deviceTicket, deviceOnly] = LoggedIn(Kind::AndroidDeviceId, "d-alone");
    const auto alone = ::Server::Title::Unlink(deviceTicket, Kind::AndroidDeviceId, "d-alone");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->Error, PlayFabErrorCode::NotAuthorized);
    EXPECT_EQ(Holder(Kind::AndroidDeviceId, "d-alone"), deviceOnly);
}

}  // namespace
}  // namespace ServerTests
