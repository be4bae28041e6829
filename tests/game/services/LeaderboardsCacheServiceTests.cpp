/*
 * Checks how the leaderboard cache routes requests by ranking type, keeps the returned pages and
 * calls its caller back. Two fake backends write each request as a line of text, together with its
 * callback, into one shared list, and the test later answers or fails an entry by its index. This
 * separates the moment of asking from the moment of answering, so answers can arrive late, twice
 * or after another request has taken over. What the cache tells its callers is recorded as text
 * too, the type's number followed by the first name on the page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/services/LeaderboardsCacheService.h"

namespace LeaderboardsCacheTests {
namespace {

using Game::LeaderboardsCacheService;
using Game::RankingType;
using Halvoran::GameBackend::ILeaderboardsService;
using Halvoran::GameBackend::LeaderboardData;
using Halvoran::GameBackend::RankingUserData;

// Every request waits until the test answers it.
struct PendingAnswers {
    // Entries stay in the list after an answer, so indexes remain stable and the same request can
    // be answered again.
    std::vector<std::pair<std::string, ILeaderboardsService::LeaderboardCallback>> requests;

    // Delivers a page with a single row. The page is a local variable, so the pointer is valid
    // just during the callback and a receiver has to copy what it wants to keep. An index without
    // a request makes at() throw.
    void Answer(std::size_t index, const std::string& topName) {
        LeaderboardData page;
        page.ranking.push_back(RankingUserData{
            .statValue = 10, .id = topName, .name = topName, .avatarId = "0", .position = 0, .cachedRankingType = ""});
        requests.at(index).second(true, &page, "");
    }
    // A failure carries no page, so the callback has to test the flag or the pointer before
    // reading it.
    void Fail(std::size_t index) { requests.at(index).second(false, nullptr, "down"); }
};

// Turns the arguments into one line of text, so a test can compare a whole request with a single
// string. It answers nothing by itself.
class FakeLeaderboards : public Halvoran::CoreService, public ILeaderboardsService {
public:
    explicit FakeLeaderboards(PendingAnswers& answers) : answers_(answers) {}
    void GetGlobalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                              LeaderboardCallback callback) override {
        answers_.requests.emplace_back(
            "global " + statName + " " + std::to_string(startPosition) + " " + std::to_string(maxCount),
            std::move(callback));
    }
    void GetLocalLeaderboard(const std::string& statName, int startPosition, int maxCount, const std::string& country,
                             LeaderboardCallback callback) override {
        answers_.requests.emplace_back(
            "local " + statName + " " + std::to_string(startPosition) + " " + std::to_string(maxCount) + " " + country,
            std::move(callback));
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    // A reference to the fixture's list, which has to outlive this fake.
    PendingAnswers& answers_;
};

// Just GetRanking matters to these tests: it joins the same list as the leaderboard requests. The
// other methods return fixed values to satisfy the interface.
class FakeLeague : public Halvoran::CoreService, public Halvoran::GameBackend::ILeagueService {
public:
    explicit FakeLeague(PendingAnswers& answers) : answers_(answers) {}
    int LastSeenPosition() const override { return -1; }
    void SetLastSeenPosition(int) override {}
    Halvoran::Event<>& OnLeagueUserDataUpdated() override { return updated_; }
    const std::vector<Halvoran::GameBackend::LeagueTierData>& GetTiersData() const override { return tiers_; }
    const Halvoran::GameBackend::LeagueTierData* GetTierData(int) const override { return nullptr; }
    const Halvoran::GameBackend::RewardData* GetRewardData(int) const override { return nullptr; }
    const Halvoran::GameBackend::RewardData* GetRewardToClaim() const override { return nullptr; }
    const std::vector<Halvoran::GameBackend::LeaguePromotionRangeData>& GetPromotionRanges() const override {
        return ranges_;
    }
    int GetMaxUsersInLeagueGroup() const override { return MaxUsersInLeagueGroup; }
    int GetRemainingTimeInS() const override { return 0; }
    int GetCurrentLeagueId() const override { return 0; }
    const Halvoran::GameBackend::LeagueStatusData* GetLeagueStatusData() const override { return nullptr; }
    bool IsLeagueEndToShow() const override { return false; }
    int GetCurrentLeagueTier() const override { return 0; }
    int GetLastLeagueTier() const override { return 0; }
    int GetCurrentPosition() const override { return 99; }
    int GetUserLeagueId() const override { return 0; }
    void GetRanking(ILeaderboardsService::LeaderboardCallback callback) override {
        answers_.requests.emplace_back("league", std::move(callback));
    }
    // Drops the callback, so a caller waiting for this report would get no answer.
    void ReportLeagueEndShown(ReportCallback) override {}

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    PendingAnswers& answers_;
    // These members exist so that the accessors returning references have something to refer to.
    Halvoran::Event<> updated_;
    std::vector<Halvoran::GameBackend::LeagueTierData> tiers_;
    std::vector<Halvoran::GameBackend::LeaguePromotionRangeData> ranges_;
};

class LeaderboardsCacheServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LeaderboardsCacheService::Environment environment;
        // Both fakes share one list, so indexes follow the order of requests across the two
        // backends. The rest of the environment keeps its defaults.
        environment.leaderboardsService = std::make_shared<FakeLeaderboards>(answers);
        environment.leagueService = std::make_shared<FakeLeague>(answers);
        cache = std::make_unique<LeaderboardsCacheService>(std::move(environment));
        cache->Initialize();
    }

    // A null page is written as "none". A page without rows would make at(0) throw, so answers
    // need at least one row.
    LeaderboardsCacheService::RankingCallback Record() {
        return [this](const LeaderboardData* page, RankingType type) {
            calls.push_back(std::to_string(static_cast<int>(type)) + " " + (page ? page->ranking.at(0).name : "none"));
        };
    }

    // Declared before the cache and so destroyed after it, because the fakes inside the cache's
    // environment refer to this list.
    PendingAnswers answers;
    std::unique_ptr<LeaderboardsCacheService> cache;
    std::vector<std::string> calls;
};

TEST_F(LeaderboardsCacheServiceTest, EachTypeAsksItsBackendWithTheBoardsKeys) {
    cache->RequestRanking(RankingType::Global, Record());
    cache->RequestRanking(RankingType::Local, Record());
    cache->RequestRanking(RankingType::LeagueEnd, Record());
    ASSERT_EQ(answers.requests.size(), 3u);
    EXPECT_EQ(answers.requests[0].first, "global Trophies 0 100");
    EXPECT_EQ(answers.requests[1].first, "local Trophies 0 100 ") << "no user-data module: no country";
    // The league request carries no board name or range, and LeagueEnd goes to the same backend
    // call as League.
    EXPECT_EQ(answers.requests[2].first, "league");
}

// The answer of the earlier type fills its page and leaves the pending caller waiting.
TEST_F(LeaderboardsCacheServiceTest, OnlyThePendingTypesAnswerCallsBack) {
    cache->RequestRanking(RankingType::Global, Record());
    // The second request replaces the pending one, so the Global caller is not called even though
    // its answer arrives first.
    cache->RequestRanking(RankingType::League, Record());
    answers.Answer(0, "world");
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(cache->GetCachedRanking(RankingType::Global), nullptr);
    answers.Answer(1, "group");
    EXPECT_EQ(calls, std::vector<std::string>{"3 group"});
    // The backend callback runs a second time, yet the recorded calls do not grow.
    answers.Answer(1, "again");
    EXPECT_EQ(calls.size(), 1u) << "the callback is spent";
}

TEST_F(LeaderboardsCacheServiceTest, KindsNoBackendRanksAnswerAtOnceWithNone) {
    for (const auto type : {RankingType::Friends, RankingType::Clubs, RankingType::ClubsLocal, RankingType::LastGlobal})
        cache->RequestRanking(type, Record());
    // No answer was given by the test, so these calls happened inside RequestRanking itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"2 none", "5 none", "6 none", "7 none"}));
    EXPECT_TRUE(answers.requests.empty());
}

TEST_F(LeaderboardsCacheServiceTest, AFailedRequestForgetsThePageOfItsType) {
    cache->RequestRanking(RankingType::Global, Record());
    answers.Answer(0, "world");
    // A cached page does not replace the request: the backend is asked again, which creates index
    // 1, and the caller hears nothing until that answer comes.
    cache->RequestRanking(RankingType::Global, Record());
    answers.Fail(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 world", "0 none"}));
    // The old page "world" is gone as well, so a failure leaves no stale ranking to show.
    EXPECT_EQ(cache->GetCachedRanking(RankingType::Global), nullptr);
}

TEST_F(LeaderboardsCacheServiceTest, ClearingForgetsPages) {
    cache->RequestRanking(RankingType::Global, Record());
    answers.Answer(0, "world");
    cache->RequestRanking(RankingType::Local, Record());
    answers.Answer(1, "home");
    // Clearing one type leaves the others alone, which the Local page shows.
    cache->ClearRanking(RankingType::Global);
    EXPECT_EQ(cache->GetCachedRanking(RankingType::Global), nullptr);
    EXPECT_NE(cache->GetCachedRanking(RankingType::Local), nullptr);
    cache->ClearAllRankings();
    EXPECT_EQ(cache->GetCachedRanking(RankingType::Local), nullptr);
}

TEST(RankingTypeComparerTest, TypesAreEqualAndHashedByNumber) {
    const Game::RankingTypeComparer comparer;
    // One object serves as both equality and hash: two arguments compare, a single argument gives
    // the hash, here simply the enum's number.
    EXPECT_TRUE(comparer(RankingType::League, static_cast<RankingType>(3)));
    EXPECT_FALSE(comparer(RankingType::League, RankingType::LeagueEnd));
    EXPECT_EQ(comparer(RankingType::LastGlobal), 7u);
}

}  // namespace
}  // namespace LeaderboardsCacheTests
