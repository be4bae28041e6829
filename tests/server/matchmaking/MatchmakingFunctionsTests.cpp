/*
 * Plays the matchmaking functions against a real title on a clock that moves when a test advances
 * it. A match is first requested, either straight from a bot or by a ticket that is polled, and
 * the title writes it into the player's record. A report or a cancel then settles that record into
 * trophies, coins, unlocks and statistics. The steps hang together through the clock: a report
 * needs a match old enough, and a ticket meets its bot at a poll late enough. Results are read
 * back through the start-up call or the wallet, so a test sees what was kept as well as what was
 * answered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/api/MultiplayerModels.h"
#include "server/matchmaking/MatchmakingCalls.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "support/CaseNames.h"

namespace MatchmakingTests {
namespace functions {

using json = nlohmann::json;

class MatchmakingFunctionsTest : public MatchmakingTitleTest {};

TEST_F(MatchmakingFunctionsTest, ANewPlayerStartsAtVenueZeroWithTheWholeVenueTable) {
    const auto tree = Payload(me, "ApplicationStartClient");

    const auto& venues = tree["applicationData"]["matchmakingData"]["venuesData"];
    ASSERT_EQ(venues.size(), 3u);
    // Compares the venue as a whole object, so a field added to, dropped from or changed in the
    // shipped table fails here. The expected values must follow the table when it changes.
    EXPECT_EQ(venues[1], json::parse(R"({"venueId":1,"requiredTrophies":100,"maxTrophies":299,"tokensPerPlace":[4,1],
        "guildWinTokens":0,"entryFee":0,"winCurrencyPrize":[99,0],"maxWaitTime":10,"resultPollIntervals":[2,3,5]})"));
    const auto& record = tree["userData"]["matchmakingUserData"];
    EXPECT_EQ(record["totalTrophies"], 0);
    // Progress comes in venue order, and later tests rely on this when they index it by venue
    // number.
    EXPECT_EQ(record["venuesProgress"], json::parse(R"([{"venueId":0,"userTrophies":0,"unlocked":true},
        {"venueId":1,"userTrophies":0,"unlocked":false},{"venueId":2,"userTrophies":0,"unlocked":false}])"));
    // An empty id is how the record says that no match is in progress; a settled match leaves the
    // same mark.
    EXPECT_EQ(record["matchInProgressData"]["matchId"], "");
}

TEST_F(MatchmakingFunctionsTest, ABotMatchComesFromTheVenueTableAndIsRecordedForTheReport) {
    const auto answer = BotMatch(me);

    EXPECT_EQ(answer["Status"], "MatchedBot");
    const auto& match = answer["MatchData"];
    // Pairs are indexed by place: place 0 takes the first value, place 1 the second. A win here
    // moves 30 trophies up and a loss 5 down.
    EXPECT_EQ(match["trophies"], json::parse("[30,-5]"));
    EXPECT_EQ(match["tokens"], json::parse("[3,1]"));
    EXPECT_EQ(match["softCurrency"], json::parse("[50,0]"));
    EXPECT_EQ(match["matchVenueId"], 0);
    EXPECT_EQ(match["matchArenaId"], 0);
    EXPECT_EQ(match["matchId"].get<std::string>().size(), 32u) << "128 random bits";
    ASSERT_EQ(match["players"].size(), 2u);
    EXPECT_EQ(match["players"][0]["id"], me.id);
    const auto& bot = match["players"][1];
    EXPECT_TRUE(bot["isBot"].get<bool>());
    // The bot's trophies are checked as a range, 0 to 25 for a player who has none, so the test
    // does not depend on one exact value.
    EXPECT_GE(bot["Trophies"].get<int>(), 0);
    EXPECT_LE(bot["Trophies"].get<int>(), 25);
    EXPECT_FALSE(bot["name"].get<std::string>().empty());

    // Reads the match back with a second call. The report is later paid from this record and not
    // from the client's word, so it must agree with the answer given above.
    const auto recorded = UserData(me)["matchmakingUserData"]["matchInProgressData"];
    EXPECT_EQ(recorded["matchId"], match["matchId"]);
    // The order matters in this comparison: the player comes first and the bot second, as in the
    // answer's list.
    EXPECT_EQ(recorded["playersIds"], json::array({me.id, bot["id"]}));
    EXPECT_EQ(recorded["trophies"], match["trophies"]);
    EXPECT_EQ(recorded["usedSet"], "0") << "the set the player has equipped";
}

TEST_F(MatchmakingFunctionsTest, AWonReportPaysTheRecordedPrizeAndAnswersTheWholeUserData) {
    // Taken before the match, because a new player's wallet is not empty and the prize can be told
    // only as a difference.
    const auto coins = Coins(me);
    PlayMatch();

    const auto userData = Report(me, 0);

    std::set<std::string> keys;
    for (const auto& [key, value] : userData.items()) keys.insert(key);
    // The report answers with the complete user data, so a section lost from the answer or added
    // to it changes this count. The dump names the keys when it does.
    EXPECT_EQ(keys.size(), 14u) << userData.dump();
    const auto& record = userData["matchmakingUserData"];
    EXPECT_EQ(record["totalTrophies"], 30);
    EXPECT_EQ(record["venuesProgress"][0]["userTrophies"], 30);
    // The report clears the match, which is why the same match cannot be reported twice.
    EXPECT_EQ(record["matchInProgressData"]["matchId"], "");
    const auto& profile = userData["PlayerProfileServerData"];
    EXPECT_EQ(profile["matchesWon"], 1);
    EXPECT_EQ(profile["currentWinStreak"], 1);
    EXPECT_EQ(profile["bestWinStreak"], 1);
    EXPECT_EQ(profile["maxTrophies"], 30);
    EXPECT_EQ(Coins(me), coins + 50);
    // No time passes between the report and this read, so the two must be equal in full, not just
    // in the fields checked above.
    EXPECT_EQ(UserData(me), userData) << "the answer is what the title keeps";
}

// Results by venue and place: trophies from the venue's [win, loss] with a floor of 0, coins for
// a win only, unlocks that stay.
struct ResultCase {
    std::string name;
    // Given by the debug function before the match, which also unlocks the venues this total
    // reaches. It must be enough for the case's venue, or the match request is refused.
    int trophiesBefore;
    int venue;
    // 0 is a win, 1 a loss and 2 a draw.
    int place;
    int trophiesAfter;
    // The change in the wallet, not its balance.
    std::int64_t coinsWon;
    // One flag for each venue, in the order of the record's progress list.
    std::vector<bool> unlocked;
};

class MatchResultTest : public MatchmakingTitleTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(MatchResultTest, MovesTrophiesCoinsAndVenues) {
    const ResultCase& result = GetParam();
    if (result.trophiesBefore > 0) AddTrophies(me, result.trophiesBefore);
    // Read after the trophies are set and before the match, so that the difference holds the
    // match's prize alone.
    const auto coins = Coins(me);
    // A refused request fails the test inside the fixture, so a case at a locked venue does not
    // pass unnoticed.
    PlayMatch(result.venue);

    const auto record = Report(me, result.place)["matchmakingUserData"];

    EXPECT_EQ(record["totalTrophies"], result.trophiesAfter);
    EXPECT_EQ(Coins(me), coins + result.coinsWon);
    std::vector<bool> unlocked;
    for (const auto& progress : record["venuesProgress"]) unlocked.push_back(progress["unlocked"].get<bool>());
    EXPECT_EQ(unlocked, result.unlocked);
}

// The numbers sit at the edges. 80 + 30 = 110 crosses the 100 that venue 1 requires and unlocks
// it; 3 - 5 would be -2 and stops at 0; 305 - 20 = 285 falls back into venue 1's range of 100 to
// 299, yet venue 2 stays unlocked.
INSTANTIATE_TEST_SUITE_P(
    Places, MatchResultTest,
    ::testing::Values(ResultCase{"win at venue 0", 0, 0, 0, 30, 50, {true, false, false}},
                      ResultCase{"win into venue 1", 80, 0, 0, 110, 50, {true, true, false}},
                      ResultCase{"loss at venue 0", 10, 0, 1, 5, 0, {true, false, false}},
                      ResultCase{"loss below zero stops at zero", 3, 0, 1, 0, 0, {true, false, false}},
                      ResultCase{"draw moves nothing", 10, 0, 2, 10, 0, {true, false, false}},
                      ResultCase{"win at venue 1", 150, 1, 0, 180, 99, {true, true, false}},
                      ResultCase{"loss at venue 2 keeps it unlocked", 305, 2, 1, 285, 0, {true, true, true}}),
    TestSupport::NameField());

TEST_F(MatchmakingFunctionsTest, APremiumPassWinPaysThePrizeWithItsBonusTruncated) {
    // The shipped configuration with the pass's bonus of economy.md.
    ::Server::TitleTables::SetContentSource([](std::string_view path) -> std::optional<std::string> {
        // Wraps the shipped content: a missing file stays missing and other tables pass through
        // unchanged, so the bonus is the one difference from the title the other tests see.
        auto text = ShippedContent(path);
        if (!text || path != ::Server::TitleTables::ConfigPath) return text;
        auto config = json::parse(*text);
        // Replaces the whole list of bonuses, leaving the currency bonus as its single entry.
        config["PlayFabBattlePassConfig"]["bonusMultipliers"] =
            json::parse(R"([{"bonusName":"currencyBonus","bonusMultiplier":1.25}])");
        return config.dump();
    });
    // 150 trophies open venue 1, whose win pays 99 coins.
    AddTrophies(me, 150);
    // Written straight into the store, past the cloud functions. The record then holds nothing but
    // this flag.
    PutRecord(me, "battlePassUserData", {{"isPremiumActive", true}});
    const auto coins = Coins(me);
    PlayMatch(1);

    Report(me, 0);

    // 99 x 1.25 = 123.75. Rounding would give 124, so this number tells truncation apart from it.
    EXPECT_EQ(Coins(me), coins + 123) << "99 x 1.25";
}

TEST_F(MatchmakingFunctionsTest, StatisticsCountResultsAndStreaks) {
    // Win, win, loss, win, draw. The trophies run 30, 60, 55, 85, 85 and the win streak 1, 2, 0,
    // 1, 0, so the draw ends a streak just as the loss does, and the best streak of 2 outlives
    // both.
    for (const int place : {0, 0, 1, 0, 2}) {
        PlayMatch();
        Report(me, place);
    }

    const auto profile = UserData(me)["PlayerProfileServerData"];
    EXPECT_EQ(profile["matchesWon"], 3);
    EXPECT_EQ(profile["matchesLost"], 1);
    EXPECT_EQ(profile["matchesDraw"], 1);
    EXPECT_EQ(profile["bestWinStreak"], 2);
    EXPECT_EQ(profile["currentWinStreak"], 0);
    EXPECT_EQ(profile["maxTrophies"], 85);
}

TEST_F(MatchmakingFunctionsTest, CancellingTheMatchCountsAsALoss) {
    AddTrophies(me, 10);
    // No time is advanced before the cancel: unlike a report, it has no minimum age to wait for.
    BotMatch(me);

    const auto userData = Payload(me, "MatchmakingCancelMatch");

    // The recorded loss at venue 0 applies: 10 - 5 = 5.
    EXPECT_EQ(userData["matchmakingUserData"]["totalTrophies"], 5);
    EXPECT_EQ(userData["PlayerProfileServerData"]["matchesLost"], 1);
}

TEST_F(MatchmakingFunctionsTest, ANewRequestReplacesAFreshMatchAndCountsAnOlderOneAsALoss) {
    AddTrophies(me, 10);
    const auto first = BotMatch(me);
    // One second short of the 20 at which an unreported match begins to count.
    Advance(19);
    const auto second = BotMatch(me);
    EXPECT_NE(second["MatchData"]["matchId"], first["MatchData"]["matchId"]);
    EXPECT_EQ(UserData(me)["matchmakingUserData"]["totalTrophies"], 10) << "replaced within the minimum time";

    // The second match began at 19 s and is replaced at 39 s, so it is exactly 20 s old and the
    // limit itself already counts as a loss: 10 - 5 = 5. The first match adds no loss of its own.
    Advance(20);
    BotMatch(me);

    const auto userData = UserData(me);
    EXPECT_EQ(userData["matchmakingUserData"]["totalTrophies"], 5) << "the unreported match was lost";
    EXPECT_EQ(userData["PlayerProfileServerData"]["matchesLost"], 1);
}

TEST_F(MatchmakingFunctionsTest, DebugTrophiesMoveTheTotalWithinItsFloor) {
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);

    // The change travels as text. 320 is enough to unlock the last venue in one step.
    auto record = Payload(me, "DebugChangeTrophies", {{"TrophiesChange", "320"}})["matchmakingUserData"];
    EXPECT_EQ(record["totalTrophies"], 320);
    EXPECT_EQ(record["venuesProgress"][2]["unlocked"], true);

    // 100000 is still within the accepted bound, in contrast to the refused 100001, so the call is
    // answered and the total stops at 0 instead of turning negative.
    record = Payload(me, "DebugChangeTrophies", {{"TrophiesChange", "-100000"}})["matchmakingUserData"];
    EXPECT_EQ(record["totalTrophies"], 0);
    EXPECT_EQ(record["venuesProgress"][2]["unlocked"], true) << "a venue once unlocked stays so";
}

// The ticket road on a lone title: the venue's intervals [2, 3, 5] poll at 2, 5, 10 and 15 s.
TEST_F(MatchmakingFunctionsTest, TicketPollsMeetABotAtTheFirstPollAfterFourSecondsAndThenStayTheSame) {
    // The ticket is issued at 0 s on this test's clock, and the polls below add up to 2, 5, 10 and
    // 15 s.
    const auto ticket = Ticket(me);
    ASSERT_EQ(ticket["ticketId"].get<std::string>().size(), 32u);
    EXPECT_EQ(ticket["queueId"], "Standard");

    Advance(2);
    EXPECT_EQ(Poll(me, ticket)["Status"], "WaitingForParticipants");
    Advance(3);
    const auto matched = Poll(me, ticket);
    EXPECT_EQ(matched["Status"], "MatchedBot");
    EXPECT_EQ(matched["MatchData"]["trophies"], json::parse("[30,-5]"));
    // The match a poll makes is recorded like one from a direct bot request, so the same report
    // settles it.
    EXPECT_EQ(UserData(me)["matchmakingUserData"]["matchInProgressData"]["matchId"], matched["MatchData"]["matchId"]);
    Advance(5);
    EXPECT_EQ(Poll(me, ticket), matched);
    Advance(5);
    EXPECT_EQ(Poll(me, ticket), matched);

    // The match dates from the poll at 5 s and is only 10 s old at 15 s, too young to report.
    // Another 20 s make it 30.
    Advance(20);
    Report(me, 0);
    EXPECT_EQ(Poll(me, ticket), matched) << "a final status stays after the match";
}

TEST_F(MatchmakingFunctionsTest, PollsCloserThanASecondAnswerTheLastStatus) {
    const auto ticket = Ticket(me);
    Advance(3.5);
    EXPECT_EQ(Poll(me, ticket)["Status"], "WaitingForParticipants");
    // 4.4 s is late enough for a bot, but the last evaluated poll was at 3.5 s, so the stored
    // status comes back.
    Advance(0.9);
    EXPECT_EQ(Poll(me, ticket)["Status"], "WaitingForParticipants") << "4.4 s, but 0.9 s after the last poll";
    // At 4.5 s a full second has passed since 3.5 s. The early poll at 4.4 s did not start the
    // second anew, or this one would still be waiting.
    Advance(0.1);
    EXPECT_EQ(Poll(me, ticket)["Status"], "MatchedBot");
}

TEST_F(MatchmakingFunctionsTest, ANewTicketCancelsTheOpenOne) {
    const auto first = Ticket(me);
    Advance(1);
    const auto second = Ticket(me);
    EXPECT_NE(first["ticketId"], second["ticketId"]);

    // The second ticket was taken at 1 s and is now 5 s old, ready for its bot, while the first is
    // 6 s old and would be too, had it not been canceled.
    Advance(5);
    EXPECT_EQ(Poll(me, first)["Status"], "Canceled");
    EXPECT_EQ(Poll(me, second)["Status"], "MatchedBot");
    Advance(5);
    EXPECT_EQ(Poll(me, first)["Status"], "Canceled");
}

// PlayFab's CancelMatchmakingTicket, as the title answers it for the session's player.
class TicketCancelTest : public MatchmakingTitleTest {
public:
    // Gives the error, or nothing when the cancel was taken. Two tickets meet here: the caller's
    // session ticket says who asks, and the JSON one names the matchmaking ticket by queue and id.
    static std::optional<::PlayFab::PlayFabError> Cancel(const Player& caller, const json& ticket) {
        ::PlayFab::MultiplayerModels::CancelMatchmakingTicketRequest request;
        request.QueueName = ticket["queueId"].get<std::string>();
        request.TicketId = ticket["ticketId"].get<std::string>();
        return ::Server::Matchmaking::CancelMatchmakingTicket(caller.ticket, request);
    }
};

TEST_F(TicketCancelTest, AnOpenTicketIsCanceledForGood) {
    const auto ticket = Ticket(me);
    Advance(2);

    EXPECT_EQ(Cancel(me, ticket), std::nullopt);
    EXPECT_EQ(Cancel(me, ticket), std::nullopt) << "a repeat after a lost answer";
    // Brings the ticket to 5 s, when an open one would have met a bot, so the status proves that
    // the cancel holds.
    Advance(3);
    EXPECT_EQ(Poll(me, ticket)["Status"], "Canceled");
    EXPECT_EQ(UserData(me)["matchmakingUserData"]["matchInProgressData"]["matchId"], "") << "no match was made";
}

TEST_F(TicketCancelTest, AMatchedTicketAnswers2029AndItsMatchStands) {
    const auto ticket = Ticket(me);
    Advance(5);
    // This poll makes the match; until it comes, the ticket is still open and could be canceled.
    const auto matched = Poll(me, ticket);
    ASSERT_EQ(matched["Status"], "MatchedBot");

    const auto error = Cancel(me, ticket);

    ASSERT_TRUE(error);
    // Checks the number as well as the name, since a client may go by either.
    EXPECT_EQ(static_cast<int>(error->Error), 2029);
    EXPECT_EQ(error->ErrorName(), "MatchmakingTicketAlreadyCompleted");
    EXPECT_EQ(Poll(me, ticket), matched);
}

TEST_F(TicketCancelTest, AnotherPlayersTicketIsNotFoundAndStaysOpen) {
    const auto ticket = Ticket(other);
    // Taken once the other player's ticket exists, so the comparison covers the refused cancel
    // alone.
    const std::string before = Snapshot();

    const auto error = Cancel(me, ticket);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, ::PlayFab::PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(Snapshot(), before);
    // An untouched ticket still meets its bot at 5 s, which shows that it is open in behaviour as
    // well as in its stored rows.
    Advance(5);
    EXPECT_EQ(Poll(other, ticket)["Status"], "MatchedBot");
}

}  // namespace functions
}  // namespace MatchmakingTests
