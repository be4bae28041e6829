/*
 * Fills a title with a board whose order is known in advance and checks the pages that the global
 * and country leaderboard functions return. SetUp writes trophies and names straight to the store,
 * then Board asks through the function call as a client would. A page holds the requested slice in
 * "ranking" and the caller's own row in "userRanking". The expected ids and positions follow from
 * the arithmetic in SetUp, so a change there moves nearly every number below.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "server/leaderboards/Leaderboards.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/Title.h"

namespace {

using nlohmann::json;

// A board of 152 players: the two logged-in ones (0 trophies, "US") and 150 more with names,
// every third of them in "DE", trophies falling by 10 every second player so that pairs tie.
class LeaderboardTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    static constexpr int Others = 150;

    void SetUp() override {
        // The base has to go first: it sets up the title and players that the rest of this method
        // adds to.
        MatchmakingTitleTest::SetUp();
        WithStore([](auto& store) {
            store.BeginTransaction();
            for (int index = 0; index < Others; ++index) {
                const std::string id = Id(index);
                // Integer division makes the pairs: players 0 and 1 get 1000, 2 and 3 get 990, and
                // the last two 1000 - 74 * 10 = 260. Nobody here falls to 0, so the two logged-in
                // players come last. Writing in index order also settles the ties, since the
                // earlier one to reach a score ranks higher.
                store.SetStatistic(id, "Trophies", 1000 - (index / 2) * 10);
                store.SetDisplayName(id, "Bowler " + std::to_string(index));
            }
            store.CommitTransaction();
            return 0;
        });
        // Indices 0, 3, ... 147 make 50 players in "DE". The other 100 keep the default "US",
        // which with the two logged-in players makes 102 there.
        for (int index = 0; index < Others; index += 3) ::Server::Title::SetPlayerCountry(Id(index), "DE");
    }

    static std::string Id(int index) { return "player-" + std::to_string(index); }

    // An empty country means the global board, and the request then has no Country key at all.
    json Board(const Player& caller, int start, int count, const std::string& country = {}) {
        json own = {{"StartPos", start}, {"MaxCount", count}, {"StatName", "Trophies"}};
        if (country.empty()) return Payload(caller, "GetGlobalLeaderboard", own);
        own["Country"] = country;
        return Payload(caller, "GetLocalLeaderboard", own);
    }
};

TEST_F(LeaderboardTest, PagesRankByTrophiesWithTiesInTheOrderReachedAndPositionsFromZero) {
    const json first = Board(me, 0, 100);
    const json second = Board(me, 100, 100);
    ASSERT_EQ(first["ranking"].size(), 100u);
    // 100 rows were asked for, but 152 - 100 = 52 remain: the last page is simply shorter.
    ASSERT_EQ(second["ranking"].size(), 52u);
    std::vector<json> rows(first["ranking"].begin(), first["ranking"].end());
    rows.insert(rows.end(), second["ranking"].begin(), second["ranking"].end());
    // Positions run on across pages, so the second page starts at 100, not at 0.
    for (std::size_t index = 0; index < rows.size(); ++index) EXPECT_EQ(rows[index]["position"], index);
    // Player 0 reached 1000 before player 1 did.
    EXPECT_EQ(rows[0]["id"], Id(0));
    EXPECT_EQ(rows[1]["id"], Id(1));
    EXPECT_EQ(rows[1]["statValue"], 1000);
    EXPECT_EQ(rows[2]["statValue"], 990);
    EXPECT_EQ(rows[149]["id"], Id(149));
    EXPECT_EQ(rows[0]["name"], "Bowler 0");
}

TEST_F(LeaderboardTest, EveryPageCarriesTheCallersOwnRow) {
    AddTrophies(me, 995);
    // Only the first page contains the caller's place; the own row must be the same on all of
    // them.
    for (const int start : {0, 100, 140}) {
        const json page = Board(me, start, 10);
        EXPECT_EQ(page["userRanking"]["id"], me.id);
        EXPECT_EQ(page["userRanking"]["statValue"], 995);
        // Behind the two players at 1000, ahead of the two at 990.
        EXPECT_EQ(page["userRanking"]["position"], 2);
    }
}

TEST_F(LeaderboardTest, AWonMatchMovesThePlayersRow) {
    BotMatch(me);
    Advance(25);
    Report(me, 0);
    // The page has one row and the caller isn't in it: a win's 30 trophies are far below the 260
    // of the lowest named player.
    EXPECT_EQ(Board(me, 0, 1)["userRanking"]["statValue"], 30);
}

TEST_F(LeaderboardTest, ACountrysBoardHoldsItsPlayersOnlyAndTheirPlacesAmongThem) {
    const json germany = Board(me, 0, 100, "DE");
    ASSERT_EQ(germany["ranking"].size(), 50u);
    for (std::size_t index = 0; index < 50; ++index) {
        // Row n is player 3n, while the positions count 0 to 49 within the country instead of
        // repeating the global places.
        EXPECT_EQ(germany["ranking"][index]["id"], Id(static_cast<int>(index) * 3));
        EXPECT_EQ(germany["ranking"][index]["position"], index);
    }
    // The caller's country is the title's ("US" by default), whatever board he asks for.
    EXPECT_TRUE(germany["userRanking"].is_null());
    const json home = Board(me, 0, 100, "US");
    EXPECT_EQ(home["ranking"].size(), 100u);
    EXPECT_EQ(home["userRanking"]["id"], me.id);
    // The 100 named "US" players fill places 0 to 99 and the whole page, so the caller's row comes
    // only through userRanking.
    EXPECT_EQ(home["userRanking"]["position"], 100);
    for (const auto& row : home["ranking"]) EXPECT_NE(row["id"], Id(0));
}

TEST_F(LeaderboardTest, RowsCarryPublicFieldsOnly) {
    const std::set<std::string> expected = {"statValue", "id", "name", "avatarId", "position"};
    // From 140 the page holds the last ten named players and the two logged-in ones, so both kinds
    // of row are checked. Comparing whole sets catches an extra key as well as an absent one.
    const json page = Board(me, 140, 100);
    std::vector<json> rows(page["ranking"].begin(), page["ranking"].end());
    rows.push_back(page["userRanking"]);
    for (const auto& row : rows) {
        std::set<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.insert(key);
        EXPECT_EQ(keys, expected) << row.dump();
    }
}

TEST_F(LeaderboardTest, MalformedRequestsAreRefusedAndChangeNothing) {
    const json good = {{"StartPos", 0}, {"MaxCount", 10}, {"StatName", "Trophies"}, {"Country", "US"}};
    struct Case {
        const char* name;
        const char* key;
        json value;
    };
    // Each case spoils one key of a good request. 101 is just past the largest count, as the tests
    // above get pages of 100.
    const std::vector<Case> cases = {
        {"an unknown statistic", "StatName", "Coins"},  {"a negative start", "StartPos", -1},
        {"no rows", "MaxCount", 0},                      {"too many rows", "MaxCount", 101},
        {"a start that is text", "StartPos", "0"},       {"a three-letter country", "Country", "USA"},
        {"a lower-case country", "Country", "us"},       {"a country that is a number", "Country", 1},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        json own = good;
        own[c.key] = c.value;
        EXPECT_EQ(Refusal(me, "GetLocalLeaderboard", own), "Invalid parameters") << c.name;
    }
    json missing = good;
    missing.erase("Country");
    EXPECT_EQ(Refusal(me, "GetLocalLeaderboard", missing), "Invalid parameters");
    // One comparison covers all the refusals, since any write among them would still show here.
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
