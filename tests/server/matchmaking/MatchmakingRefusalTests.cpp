/*
 * Sends the title calls it must refuse and checks two things of each: the refusal's text, and that
 * the database is the same before and after. One test body runs over a table of cases, where a
 * case first arranges the title, then builds its parameter from the arranged fixture, then calls
 * as the first player. Parameters are built here by hand, because the fixture's own helpers treat
 * a refusal as a failed test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "support/CaseNames.h"

namespace MatchmakingTests {
namespace refusals {

// Declared ahead because the two types need each other: a case holds functions that take the
// fixture, and the fixture is parameterised by the case.
class MatchmakingRefusalTest;

// A cheating or confused client's call: what the title looks like before it, and the call.
struct RefusedCall {
    std::string name;
    // May be empty when a fresh title is all the case needs.
    std::function<void(MatchmakingRefusalTest&)> arrange;
    std::string function;
    // A function and not a plain value, because player and ticket ids exist only once the test
    // runs, long after the table is built. It is called after the arrangement.
    std::function<nlohmann::json(MatchmakingRefusalTest&)> parameter;
    // The text most cases share; a case names its own when it differs.
    std::string refusal = "Invalid parameters";
};

class MatchmakingRefusalTest : public MatchmakingTitleTest, public ::testing::WithParamInterface<RefusedCall> {
public:
    // The other player's open ticket, for the cases that reach for it.
    nlohmann::json otherTicket;
};

TEST_P(MatchmakingRefusalTest, IsRefusedAndTheTitleKeepsNothing) {
    const RefusedCall& refused = GetParam();
    // Calling an empty std::function throws, so a case without an arrangement is skipped here.
    if (refused.arrange) refused.arrange(*this);
    // Taken after the arrangement, whose own matches and tickets would otherwise show up as a
    // difference.
    const std::string before = Snapshot();

    // A call that is answered gives an empty text, so a wrongly accepted one fails here too.
    EXPECT_EQ(Refusal(me, refused.function, refused.parameter(*this)), refused.refusal);
    EXPECT_EQ(Snapshot(), before);
}

// For parameters known in advance. The value is captured by copy because the function outlives
// this call, and the fixture is taken just to fit the signature.
std::function<nlohmann::json(MatchmakingRefusalTest&)> Fixed(nlohmann::json parameter) {
    return [parameter](MatchmakingRefusalTest&) { return parameter; };
}
nlohmann::json Bot(const std::string& venue, const std::string& queue) { return {{"MatchParams", {venue, queue}}}; }
// The same five parameters the fixture's ticket sends, with the queue left open so that an unknown
// one can be asked for.
nlohmann::json TicketAt(const std::string& venue, const std::string& queue) {
    return {{"MatchParams", {venue, queue, "us", "eu,us,asia,jp,au,usw,sa,cae,kr,in", "False"}}};
}
// Takes the place as text so that malformed ones can be sent. The flag comes last here for its
// default, but goes second in the call.
nlohmann::json Report(const std::string& place, const std::string& statistics, const std::string& flag = "false") {
    return {{"MatchParams", {place, flag, statistics}}};
}
// Leaves a match 25 s old, so a report after it is refused for its contents and not for want of a
// match or of time.
void Played(MatchmakingRefusalTest& test) { test.PlayMatch(); }
// Leaves the switch on for the call that follows, where the fixture's own helper turns it off
// again.
void DebugOn(MatchmakingRefusalTest&) { ::Server::TitleSwitches::SetDebugFunctionsEnabled(true); }

// Each case departs from an acceptable call in one point, so the refusal has one cause. The
// statistics count pins first, strikes and spares second and third, and splits fourth:
// "84,7,6,0,3" has 7 + 6 = 13 strikes and spares, one above 12, though neither number is too high
// alone.
const std::vector<RefusedCall> RefusedCalls = {
    {"bot match at a locked venue", {}, "RequestMatchmakingWithBot", Fixed(Bot("1", "Standard"))},
    {"bot match at a venue the title lacks", {}, "RequestMatchmakingWithBot", Fixed(Bot("3", "Standard"))},
    {"bot match with a venue that is no plain number", {}, "RequestMatchmakingWithBot", Fixed(Bot("+0", "Standard"))},
    {"bot match on an unknown queue", {}, "RequestMatchmakingWithBot", Fixed(Bot("0", "Ranked"))},
    {"ticket at a locked venue", {}, "RequestMatchmakingTicket", Fixed(TicketAt("2", "Standard"))},
    {"ticket on an unknown queue", {}, "RequestMatchmakingTicket", Fixed(TicketAt("0", "Ranked"))},
    {"poll of another player's ticket",
     [](MatchmakingRefusalTest& test) {
         // Kept in the fixture for the parameter below. After 5 s the owner's poll would make a
         // match, so a poll wrongly accepted from a stranger would change the database as well.
         test.otherTicket = test.Ticket(test.other);
         test.Advance(5);
     },
     "CheckMatchmakingStatus",
     [](MatchmakingRefusalTest& test) {
         return nlohmann::json{{"ticketId", test.otherTicket["ticketId"]}, {"queueId", test.otherTicket["queueId"]}};
     }},
    {"report without a match", {}, "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,0,3"))},
    {"report of a match already reported",
     [](MatchmakingRefusalTest& test) {
         test.PlayMatch();
         test.Report(test.me, 0);
     },
     "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,0,3"))},
    {"report sooner than a match can be played",
     [](MatchmakingRefusalTest& test) {
         // Requests the match directly, since the fixture's played match would already be 25 s
         // old. At 19.9 s it is just short of the 20 s minimum.
         test.BotMatch(test.me);
         test.Advance(19.9);
     },
     "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,0,3"))},
    {"report with place 3", Played, "MatchmakingReportMatchResult", Fixed(Report("3", "84,2,1,0,3"))},
    {"report with a negative place", Played, "MatchmakingReportMatchResult", Fixed(Report("-1", "84,2,1,0,3"))},
    {"report with 121 pins", Played, "MatchmakingReportMatchResult", Fixed(Report("0", "121,2,1,0,3"))},
    {"report with 13 splits", Played, "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,13,3"))},
    {"report with strikes and spares above 12", Played, "MatchmakingReportMatchResult", Fixed(Report("0", "84,7,6,0,3"))},
    {"report with a negative statistic", Played, "MatchmakingReportMatchResult", Fixed(Report("0", "84,-2,1,0,3"))},
    {"report with four statistics", Played, "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,0"))},
    {"report whose second parameter is not false", Played, "MatchmakingReportMatchResult",
     Fixed(Report("0", "84,2,1,0,3", "true"))},
    {"report after the match was cancelled",
     [](MatchmakingRefusalTest& test) {
         test.PlayMatch();
         test.Payload(test.me, "MatchmakingCancelMatch");
     },
     "MatchmakingReportMatchResult", Fixed(Report("0", "84,2,1,0,3"))},
    {"cancel without a match", {}, "MatchmakingCancelMatch", Fixed(nlohmann::json::object())},
    {"debug trophies with the switch off", {}, "DebugChangeTrophies", Fixed({{"TrophiesChange", "500"}}),
     "Debug functions are disabled"},
    {"debug trophies beyond the bound", DebugOn, "DebugChangeTrophies", Fixed({{"TrophiesChange", "100001"}})},
    {"debug trophies that are no integer", DebugOn, "DebugChangeTrophies", Fixed({{"TrophiesChange", "1.5"}})},
    {"bot match for another player's id", {}, "RequestMatchmakingWithBot",
     [](MatchmakingRefusalTest& test) {
         // The call would be accepted without the added id. The session is still the first
         // player's, so the id contradicts the caller and must not redirect the match.
         auto parameter = Bot("0", "Standard");
         parameter["PlayFabId"] = test.other.id;
         return parameter;
     }},
    {"report for another player's id", Played, "MatchmakingReportMatchResult",
     [](MatchmakingRefusalTest& test) {
         auto parameter = Report("0", "84,2,1,0,3");
         // The same contradiction on a report. The key is spelled differently from the bot
         // request's, and each case must keep the spelling of its function.
         parameter["playerId"] = test.other.id;
         return parameter;
     }},
};

INSTANTIATE_TEST_SUITE_P(Calls, MatchmakingRefusalTest, ::testing::ValuesIn(RefusedCalls), TestSupport::NameField());

}  // namespace refusals
}  // namespace MatchmakingTests
