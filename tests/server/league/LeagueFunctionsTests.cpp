/*
 * Plays weekly leagues on a title with a clock that the tests move, from joining a group to the
 * paid end reward. Score comes from bot matches through WinMatch and LoseMatch, and EndLeague
 * jumps to the next league. Crossing the end is not enough by itself: the tests read the player's
 * record with League, which brings it into the new league, before they report the end as shown.
 * The last test checks the tier bands directly, without a title.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "server/economy/EconomyContent.h"
#include "server/economy/Wallet.h"
#include "server/league/League.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;
using Server::League::LeagueUserRecord;

// The leagues of a real title with its shipped content; the title's clock starts on 2026-05-01
// 12:00 UTC, inside league 121 (2024-01-01 + 847 days), which ends on 2026-05-04.
class LeagueTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    static constexpr int Running = 121;

    // More than a getter: reading the user data also joins a group or rolls the record over after
    // a league's end. Some tests call it for that alone and drop the result.
    json League(const Player& caller) { return UserData(caller)["leagueUserData"]; }
    json Status(const Player& caller) { return Payload(caller, "ApplicationStartClient")["applicationData"]["leagueStatusData"]; }
    std::int64_t Gems(const Player& caller) {
        return WithStore([&](auto& store) {
            return ::Server::Economy::Wallet::Balance(store, caller.id, ::Server::Economy::HardCurrency);
        });
    }
    void WinMatch(const Player& caller) {
        BotMatch(caller);
        Advance(25);
        Report(caller, 0);
    }
    // Place 1 in the report is a loss. It leaves the league score as it was: a win and a loss
    // together give 30.
    void LoseMatch(const Player& caller) {
        BotMatch(caller);
        Advance(25);
        Report(caller, 1);
    }
    // To the first second of the next league.
    void EndLeague() {
        const auto table = ::Server::TitleTables::Current()->league;
        const int league = ::Server::League::LeagueAt(table, now.Ticks());
        // The end of one league is the first moment of the next. `now` moves together with the
        // title's clock, because a second EndLeague works out the running league from it.
        now = Halvoran::DateTime(::Server::League::LeagueEnd(table, league), Halvoran::DateTimeKind::Utc);
        ::Server::TitleSwitches::SetClock(now);
    }
};

TEST_F(LeagueTest, TheStatusNamesTheRunningLeagueAndItsEndInUtc) {
    const json status = Status(me);
    EXPECT_EQ(status["LeagueId"], Running);
    EXPECT_EQ(status["LeagueEndTime"], "2026-05-04T00:00:00");
    EXPECT_EQ(status["HoursInterval"], 168);
}

TEST_F(LeagueTest, APlayerJoinsAGroupOfHisTierAtHisFirstRead) {
    const json league = League(me);
    EXPECT_EQ(league["CurrentLeagueId"], Running);
    // The id is made of league, tier and group. `other` lands in the same group below, as it still
    // has room.
    EXPECT_EQ(league["RankingId"], "L121-T0-G0");
    EXPECT_EQ(league["CurrentTierId"], 0);
    EXPECT_EQ(league["IsLeagueEndToShow"], false);
    EXPECT_EQ(League(other)["RankingId"], "L121-T0-G0");
}

TEST_F(LeagueTest, GroupsFillInJoinOrderUpToAHundred) {
    const auto rankings = WithStore([](auto& store) {
        store.BeginTransaction();
        std::vector<std::string> ids;
        for (int index = 0; index < 203; ++index)
            ids.push_back(::Server::League::LoadRolled(store, "joiner-" + std::to_string(index),
                                                       *::Server::TitleTables::Current())
                              .RankingId);
        store.CommitTransaction();
        return ids;
    });
    // me and other joined first.
    EXPECT_EQ(rankings[97], "L121-T0-G0");
    EXPECT_EQ(rankings[98], "L121-T0-G1");
    EXPECT_EQ(rankings[197], "L121-T0-G1");
    EXPECT_EQ(rankings[198], "L121-T0-G2");
    const json ranking = Payload(me, "GetLeagueRanking");
    // Of the 205 players in the tier, the caller sees only his own group.
    EXPECT_EQ(ranking["ranking"].size(), 100u);
}

TEST_F(LeagueTest, TrophiesWonAreTheScoreAndTheGroupRanksByIt) {
    WinMatch(me);
    LoseMatch(me);
    WinMatch(other);
    WinMatch(other);
    const json ranking = Payload(me, "GetLeagueRanking");
    // A group lists its members only; free places leave no empty rows.
    ASSERT_EQ(ranking["ranking"].size(), 2u);
    EXPECT_EQ(ranking["ranking"][0]["id"], other.id);
    EXPECT_EQ(ranking["ranking"][0]["statValue"], 60);
    EXPECT_EQ(ranking["ranking"][0]["position"], 0);
    EXPECT_EQ(ranking["ranking"][1]["id"], me.id);
    EXPECT_EQ(ranking["userRanking"]["position"], 1);
    EXPECT_EQ(ranking["userRanking"]["statValue"], 30);
    EXPECT_EQ(League(me)["CurrentScore"], 30);
    EXPECT_EQ(League(me)["CurrentPosition"], 1);
}

TEST_F(LeagueTest, ALeagueEndsByTheClockWithItsRewardPromotionAndFlags) {
    // Two wins against one: `me` ends on 60 in place 0, `other` on 30 in place 1. Both have the 30
    // points that a promotion asks for.
    WinMatch(me);
    WinMatch(me);
    WinMatch(other);
    EndLeague();
    const json status = Status(me);
    EXPECT_EQ(status["LeagueId"], Running + 1);
    const json mine = League(me);
    EXPECT_EQ(mine["IsLeagueEndToShow"], true);
    // Place and LastTierId tell of the league that ended, while CurrentTierId and CurrentLeagueId
    // already belong to the new one.
    EXPECT_EQ(mine["CurrentPosition"], 0);
    EXPECT_EQ(mine["LastTierId"], 0);
    EXPECT_EQ(mine["CurrentTierId"], 1);
    // Already in the new league's group of his new tier, so the refresh stops asking.
    EXPECT_EQ(mine["CurrentLeagueId"], Running + 1);
    EXPECT_EQ(mine["RankingId"], "L122-T1-G0");
    // Reward is JSON stored as text inside the record, so it needs a second parse. Once paid it is
    // the empty string, which would not parse.
    const json reward = json::parse(mine["Reward"].get<std::string>());
    EXPECT_EQ(reward["rewardType"], "Currency");
    EXPECT_EQ(reward["name"], "HC");
    EXPECT_EQ(reward["count"], 50);
    const json others = League(other);
    EXPECT_EQ(others["CurrentPosition"], 1);
    EXPECT_EQ(others["CurrentTierId"], 1);
    EXPECT_EQ(json::parse(others["Reward"].get<std::string>())["count"], 30);

    // Taken after the rollover, so the 50 gained below come from the report and not from the
    // league's end.
    const std::int64_t before = Gems(me);
    const json paid = Payload(me, "ReportLeagueEndShown");
    ASSERT_EQ(paid["Rewards"].size(), 1u);
    EXPECT_EQ(paid["Rewards"][0]["count"], 50);
    EXPECT_EQ(paid["Rewards"][0]["source"], "league");
    EXPECT_EQ(Gems(me), before + 50);
    EXPECT_EQ(League(me)["IsLeagueEndToShow"], false);
    EXPECT_EQ(League(me)["Reward"], "");
}

TEST_F(LeagueTest, ASecondEndReportGrantsNothingAndChangesNothing) {
    WinMatch(me);
    EndLeague();
    // The read that rolls the record over and sets the end to show; the report after it pays and
    // clears it.
    League(me);
    Payload(me, "ReportLeagueEndShown");
    const std::string before = Snapshot();
    EXPECT_EQ(Refusal(me, "ReportLeagueEndShown"), "No league end to show");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LeagueTest, UnshownEndRewardsAddUpAndArePaidTogether) {
    WinMatch(me);
    EndLeague();
    League(me);
    // Played in the next league while the first end is still unreported.
    WinMatch(me);
    EndLeague();
    const json league = League(me);
    EXPECT_EQ(league["CurrentTierId"], 2);
    const std::int64_t before = Gems(me);
    const json paid = Payload(me, "ReportLeagueEndShown");
    ASSERT_EQ(paid["Rewards"].size(), 1u);
    // Two first places at 50 each, merged into one entry instead of two.
    EXPECT_EQ(paid["Rewards"][0]["count"], 100);
    EXPECT_EQ(Gems(me), before + 100);
}

TEST_F(LeagueTest, APlaceWithoutTheBandsPointsMovesDownAndTiersStayInTheTable) {
    // A top place short of the promotion's 30 points is a demotion; at the lowest tier it stays.
    LoseMatch(me);
    EndLeague();
    // Place 0 with 0 points gives a change of -1, and 0 - 1 is held at tier 0. The end is still
    // shown, so the flag does not depend on a promotion.
    EXPECT_EQ(League(me)["CurrentTierId"], 0);
    EXPECT_EQ(League(me)["IsLeagueEndToShow"], true);
}

TEST(LeagueTierChange, FollowsTheShippedBands) {
    const auto tables = ServerTests::ShippedTables();
    struct Case {
        int position;
        std::int64_t score;
        int change;
    };
    // The cases sit on the edges of the bands. Places 0 to 9 go up with 30 points and down with
    // 29; 10 to 79 stay whatever the score; 80 to 99 go down even with 900. The result is the bare
    // change, not yet held within the table's tiers.
    for (const Case& c : {Case{0, 30, 1}, Case{9, 90, 1}, Case{0, 29, -1}, Case{10, 0, 0}, Case{79, 500, 0},
                          Case{80, 0, -1}, Case{99, 900, -1}})
        EXPECT_EQ(::Server::League::TierChange(tables->league, c.position, c.score), c.change)
            << "position " << c.position << " score " << c.score;
}

}  // namespace
