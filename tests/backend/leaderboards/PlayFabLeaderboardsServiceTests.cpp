/*
 * Checks the two leaderboard requests and the ways their answers reach the caller. A test calls
 * the service with a recording callback, looks at the call captured by the fake cloud, then
 * answers or fails it by hand. The outcome is appended to a list shared through the fixture,
 * covering a readable page, an unreadable one, a refusal by the title and a PlayFab error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/leaderboards/LeaderboardsTypes.h"
#include "backend/leaderboards/PlayFabLeaderboardsService.h"
#include "backend/modules/ModuleTestSupport.h"

namespace LeaderboardsTests {
namespace {

using Halvoran::GameBackend::LeaderboardData;
using Halvoran::GameBackend::PlayFabLeaderboardsService;

// One callback's arguments, kept for checking afterwards. The page is copied, so it stays readable
// once the callback has returned, and it is nullopt when the callback received a null pointer.
struct Answer {
    bool success = false;
    std::optional<LeaderboardData> page;
    std::string text;
};

class PlayFabLeaderboardsServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendLeaderboardsTypes(registry);
        service.Initialize();
    }
    void TearDown() override { service.Deinitialize(); }

    // The callback captures the fixture, so it must not be called after the test ends. Each call
    // appends, which means the size of answers also reveals a callback made twice.
    PlayFabLeaderboardsService::LeaderboardCallback Record() {
        return [this](bool success, const LeaderboardData* page, const std::string& text) {
            answers.push_back({success, page ? std::optional<LeaderboardData>(*page) : std::nullopt, text});
        };
    }

    PlayFabLeaderboardsService service{
        {.module = {.backendService = backend, .dataService = nullptr}, .sendFunction = cloud.Sender()}};
    std::vector<Answer> answers;
};

TEST_F(PlayFabLeaderboardsServiceTest, TheRequestsSendTheirKeysInTheWireOrder) {
    service.GetGlobalLeaderboard("Trophies", 0, 100, Record());
    service.GetLocalLeaderboard("Trophies", 100, 50, "DE", Record());
    ASSERT_EQ(cloud.calls.size(), 2u);
    EXPECT_EQ(cloud.calls[0].functionName, "GetGlobalLeaderboard");
    // The closing brace is part of the match, so StatName must be the last key; what stands before
    // StartPos is left open. The local request below ends with Country instead.
    EXPECT_NE(cloud.Parameter(0).find(R"("StartPos":0,"MaxCount":100,"StatName":"Trophies"})"), std::string::npos)
        << cloud.Parameter(0);
    EXPECT_EQ(cloud.calls[1].functionName, "GetLocalLeaderboard");
    EXPECT_NE(cloud.Parameter(1).find(R"("StartPos":100,"MaxCount":50,"StatName":"Trophies","Country":"DE"})"),
              std::string::npos)
        << cloud.Parameter(1);
}

TEST_F(PlayFabLeaderboardsServiceTest, APageArrivesWithItsRowsAndTheOwnRow) {
    service.GetGlobalLeaderboard("Trophies", 0, 100, Record());
    // Positions count from 0, so the second row, the player's own, has position 1 and is repeated
    // as userRanking.
    cloud.AnswerLast(R"({"ranking": [{"statValue": 90, "id": "a", "name": "Ann", "avatarId": "2", "position": 0},
        {"statValue": 30, "id": "me", "name": "Me", "avatarId": "0", "position": 1}],
        "userRanking": {"statValue": 30, "id": "me", "name": "Me", "avatarId": "0", "position": 1}})");
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].success && answers[0].page);
    ASSERT_EQ(answers[0].page->ranking.size(), 2u);
    EXPECT_EQ(answers[0].page->ranking[0].name, "Ann");
    ASSERT_TRUE(answers[0].page->userRanking);
    EXPECT_EQ(answers[0].page->userRanking->position, 1);
}

TEST_F(PlayFabLeaderboardsServiceTest, AnotherCountrysPlayerHasNoOwnRow) {
    service.GetLocalLeaderboard("Trophies", 0, 100, "DE", Record());
    // A null userRanking becomes an empty optional, and an empty ranking still counts as a page.
    cloud.AnswerLast(R"({"ranking": [], "userRanking": null})");
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].page);
    EXPECT_FALSE(answers[0].page->userRanking);
}

TEST_F(PlayFabLeaderboardsServiceTest, ARefusedRequestCallsBackOnceWithTheTitlesText) {
    service.GetGlobalLeaderboard("Trophies", 0, 100, Record());
    // A refusal arrives as a delivered answer with a failed envelope, not as a PlayFab error. Its
    // text goes to the caller and nothing is logged as an error.
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[0].text, "Invalid parameters");
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(PlayFabLeaderboardsServiceTest, AnUnreadablePageSucceedsWithNone) {
    service.GetLocalLeaderboard("Trophies", 0, 100, "US", Record());
    cloud.AnswerLast("not a page");
    ASSERT_EQ(answers.size(), 1u);
    // The call itself went through, so success is true although no page could be read. Callers
    // have to test the page pointer as well as the flag.
    EXPECT_TRUE(answers[0].success);
    EXPECT_FALSE(answers[0].page);
}

TEST_F(PlayFabLeaderboardsServiceTest, APlayFabErrorIsLoggedUnderTheFunctionsName) {
    service.GetLocalLeaderboard("Trophies", 0, 100, "US", Record());
    // Unlike a refusal, this takes the error path: the caller gets the message and the log gets
    // one line with the function and error names.
    cloud.Fail(0, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[0].text, "down");
    EXPECT_EQ(log.Count("GetLocalLeaderboard errorCallback ServiceUnavailable"), 1);
}

}  // namespace
}  // namespace LeaderboardsTests
