/*
 * Covers the league service from incoming data to reported league end. League status arrives
 * through the interval or application data signal and the player's part through the user data
 * signal; the service keeps a copy of each. Getters and refresh flags combine those copies with
 * the config tables and a test clock, so many results depend on whether both name the same league.
 * Reporting a shown end goes through the fake cloud, and its answer changes the stored part and
 * the backend's refresh state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/leaderboards/LeaderboardsTypes.h"
#include "backend/league/LeagueTypes.h"
#include "backend/league/PlayFabLeagueService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "framework/config/Config.h"

namespace LeagueTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::PlayFabLeagueService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// The reward bands start at position 1 and the promotion range at 0. Tier ids skip 1, which gives
// the tier look-up an id to miss.
constexpr const char* Tables = R"({"PlayFabLeagueConfig": {"leagueConfig": {
    "PromotionRanges": [{"FromPos": 0, "ToPos": 9, "MinPoints": 30, "TierChange": 1}],
    "Rewards": [{"StartPos": 1, "EndPos": 3, "Reward": {"rewardType": "Currency", "name": "HC", "count": 30}},
                {"StartPos": 4, "EndPos": 10, "Reward": {"rewardType": "Currency", "name": "SC", "count": 300}}],
    "Tiers": [{"Id": 0, "LocaleKey": "league_tier_0", "CardsBonus": 0}, {"Id": 2, "LocaleKey": "league_tier_2", "CardsBonus": 0.25}]}}})";

// The end time is pasted between quotes unescaped, so it must not contain quotes or backslashes.
std::string Status(int leagueId, const std::string& endTime) {
    return R"({"leagueStatusData": {"LeagueId": )" + std::to_string(leagueId) + R"(, "LeagueEndTime": ")" + endTime +
           R"(", "HoursInterval": 168}})";
}
// The reward is JSON text carried inside a JSON string, hence escaped and then quoted; the ranking
// id is inserted as it is. Position 12, current tier 1 and last tier 0 are the same for every
// caller.
std::string User(int leagueId, const std::string& rankingId, bool endToShow, const std::string& reward = "") {
    return R"({"leagueUserData": {"CurrentLeagueId": )" + std::to_string(leagueId) + R"(, "RankingId": ")" + rankingId +
           R"(", "IsLeagueEndToShow": )" + (endToShow ? "true" : "false") +
           R"(, "CurrentPosition": 12, "CurrentTierId": 1, "LastTierId": 0, "Reward": )" +
           Halvoran::Serialization::Json::Json::Enquote(Halvoran::Serialization::Json::Json::Escape(reward)) + "}}";
}

class PlayFabLeagueServiceTest : public ModuleTests::ModuleTest {
protected:
    // The service is created here and not in a member initializer, which keeps the type
    // registration ahead of parsing the tables and of Initialize.
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        // The group ranking comes back as a leaderboard page, so those types are needed too.
        Halvoran::GameBackend::RegisterBackendLeaderboardsTypes(registry);
        Halvoran::GameBackend::RegisterBackendLeagueTypes(registry);
        PlayFabLeagueService::Environment environment;
        environment.module.backendService = backend;
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(Tables));
        environment.serverDateTime = clock;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabLeagueService>(std::move(environment));
        service->Initialize();
    }
    void TearDown() override { service->Deinitialize(); }

    // Asks for the flags anew on each call, so the result reflects the copies and the clock at
    // that moment.
    std::vector<std::string> Flags() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }

    // Noon UTC on 3 January 2024, the instant from which the remaining times below are counted.
    std::shared_ptr<ModuleTests::ModuleServerTime> clock =
        std::make_shared<ModuleTests::ModuleServerTime>(DateTime{2024, 1, 3, 12, 0, 0, DateTimeKind::Utc});
    std::unique_ptr<PlayFabLeagueService> service;
};

TEST_F(PlayFabLeagueServiceTest, WithoutAUserPartTheStandingReadsAsNone) {
    // A missing standing reads as 99 and not 0, because 0 is a real position in a ranking. The
    // last seen position uses -1 for none.
    EXPECT_EQ(service->GetCurrentPosition(), 99);
    EXPECT_EQ(service->GetCurrentLeagueTier(), 0);
    EXPECT_EQ(service->GetLastLeagueTier(), 0);
    EXPECT_EQ(service->GetUserLeagueId(), 0);
    EXPECT_FALSE(service->IsLeagueEndToShow());
    EXPECT_EQ(service->GetRewardToClaim(), nullptr);
    EXPECT_EQ(service->GetCurrentLeagueId(), 0);
    EXPECT_EQ(service->GetRemainingTimeInS(), 0);
    EXPECT_EQ(service->LastSeenPosition(), -1);
}

TEST_F(PlayFabLeagueServiceTest, TheBandsAndTiersOfTheNodeAnswerTheLookUps) {
    // Both ends of a band belong to it: 3 falls in 1 to 3 and 4 in 4 to 10. Positions 0 and 11 lie
    // in no band and give null.
    ASSERT_NE(service->GetRewardData(4), nullptr);
    EXPECT_EQ(service->GetRewardData(4)->name, "SC");
    EXPECT_EQ(service->GetRewardData(3)->name, "HC");
    EXPECT_EQ(service->GetRewardData(11), nullptr);
    EXPECT_EQ(service->GetRewardData(0), nullptr);
    // Tiers are matched by Id, not by index: Id 2 is the second entry, and asking for 1 finds
    // nothing.
    ASSERT_NE(service->GetTierData(2), nullptr);
    EXPECT_FLOAT_EQ(service->GetTierData(2)->CardsBonus, 0.25f);
    EXPECT_EQ(service->GetTierData(1), nullptr);
    EXPECT_EQ(service->GetPromotionRanges().size(), 1u);
    // The tables set no group size, so 100 is the default.
    EXPECT_EQ(service->GetMaxUsersInLeagueGroup(), 100);
}

// The name serves as the test's suffix and must be unique.
struct EndTimeCase {
    std::string name;
    std::string text;
    int remaining = 0;  // seconds from 2024-01-03T12:00:00 UTC
};

class LeagueEndTimeTest : public PlayFabLeagueServiceTest, public ::testing::WithParamInterface<EndTimeCase> {};

// The title writes UTC without a zone; a zoned text is the same instant wherever the device is.
TEST_P(LeagueEndTimeTest, TheEndTimeIsReadAsUtc) {
    // Status and player both name league 7, since time is only counted when the two agree.
    backend->IntervalDataReceived().Invoke(Tree(Status(7, GetParam().text)));
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", false)));
    ASSERT_NE(service->GetLeagueStatusData(), nullptr);
    EXPECT_EQ(service->GetLeagueStatusData()->LeagueEndDateTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(service->GetRemainingTimeInS(), GetParam().remaining);
}

// From 3 January noon to 8 January midnight is 4 days and 12 hours, 388800 seconds. 02:00 at
// +02:00 and 19:00 the day before at -05:00 are both that midnight in UTC. An end one minute ago
// gives -60, so the value is not clamped at zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeagueEndTimeTest,
    ::testing::Values(EndTimeCase{"TitlesForm", "2024-01-08T00:00:00", 4 * 86400 + 12 * 3600},
                      EndTimeCase{"Zulu", "2024-01-08T00:00:00Z", 4 * 86400 + 12 * 3600},
                      EndTimeCase{"OffsetEast", "2024-01-08T02:00:00+02:00", 4 * 86400 + 12 * 3600},
                      EndTimeCase{"OffsetWest", "2024-01-07T19:00:00-05:00", 4 * 86400 + 12 * 3600},
                      EndTimeCase{"Passed", "2024-01-03T11:59:00", -60}),
    [](const ::testing::TestParamInfo<EndTimeCase>& testCase) { return testCase.param.name; });

TEST_F(PlayFabLeagueServiceTest, AnUnreadableEndTimeLeavesNoStatus) {
    backend->IntervalDataReceived().Invoke(Tree(Status(7, "2024-01-08T00:00:00")));
    // The unreadable text removes the readable status of league 7 instead of leaving it in place,
    // and the league id falls back to 0.
    backend->IntervalDataReceived().Invoke(Tree(Status(8, "next week")));
    EXPECT_EQ(service->GetLeagueStatusData(), nullptr);
    EXPECT_EQ(service->GetCurrentLeagueId(), 0);
}

TEST_F(PlayFabLeagueServiceTest, TreesWithoutTheKeysKeepTheCopies) {
    // Status is accepted from the application data signal as well as from the interval one.
    backend->ApplicationDataReceived().Invoke(Tree(Status(7, "2024-01-08T00:00:00")));
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", false)));
    // A tree that lacks the key is no news and leaves the copy alone, unlike a status that is
    // present but unreadable.
    backend->ApplicationDataReceived().Invoke(Tree("{}"));
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_EQ(service->GetCurrentLeagueId(), 7);
    EXPECT_EQ(service->GetUserLeagueId(), 7);
}

// The whole flag list is compared, so the order matters as well as the content.
struct FlagsCase {
    std::string name;
    std::string status;  // empty: none
    std::string user;    // empty: none
    std::vector<std::string> flags;
};

class LeagueFlagsTest : public PlayFabLeagueServiceTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(LeagueFlagsTest, TheRefreshAsksForWhatIsStale) {
    if (!GetParam().status.empty()) backend->IntervalDataReceived().Invoke(Tree(GetParam().status));
    if (!GetParam().user.empty()) backend->UserDataEntryReceived().Invoke(Tree(GetParam().user));
    EXPECT_EQ(Flags(), GetParam().flags);
}

// The status is stale when it is absent or its end has passed, as with 11:00 against a clock at
// 12:00. The player's part is stale when it is absent, unreadable or names another league than the
// status, here 7 against 8. The exception is an end still to be shown: then the old league's part
// is kept and nothing is asked for.
INSTANTIATE_TEST_SUITE_P(
    Cycle, LeagueFlagsTest,
    ::testing::Values(
        FlagsCase{"NothingYet", "", "", {"LeagueStatusData", "UserData"}},
        FlagsCase{"Playing", Status(7, "2024-01-08T00:00:00"), User(7, "L7-T0-G0", false), {}},
        FlagsCase{"EndedStatus", Status(7, "2024-01-03T11:00:00"), User(7, "L7-T0-G0", false), {"LeagueStatusData"}},
        FlagsCase{"NewLeagueNoEndToShow", Status(8, "2024-01-15T00:00:00"), User(7, "L7-T0-G0", false), {"UserData"}},
        FlagsCase{"NewLeagueEndToShow", Status(8, "2024-01-15T00:00:00"), User(7, "L7-T0-G0", true), {}},
        FlagsCase{"EmptyRankingId", Status(7, "2024-01-08T00:00:00"), User(7, "", false), {"UserData"}},
        FlagsCase{"UnreadableUserPart", Status(7, "2024-01-08T00:00:00"), R"({"leagueUserData": [1]})", {"UserData"}}),
    [](const ::testing::TestParamInfo<FlagsCase>& testCase) { return testCase.param.name; });

TEST_F(PlayFabLeagueServiceTest, AnotherLeaguesPlayerHasNoTimeLeft) {
    // League 8 has 11 days and 12 hours left, but the player is still in league 7, so the answer
    // is 0.
    backend->IntervalDataReceived().Invoke(Tree(Status(8, "2024-01-15T00:00:00")));
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", false)));
    EXPECT_EQ(service->GetRemainingTimeInS(), 0);
}

TEST_F(PlayFabLeagueServiceTest, TheEndRewardIsClaimableWhileTheEndIsToShow) {
    int updates = 0;
    const auto updated = service->OnLeagueUserDataUpdated().Subscribe([&] { ++updates; });
    // The service parses the reward out of its string, which is why the claimable reward can be
    // read as an object with count 50. The last seen position is the 12 that User writes.
    backend->UserDataEntryReceived().Invoke(Tree(
        User(7, "L7-T0-G0", true, R"({"rewardType": "Currency", "name": "HC", "count": 50, "source": "league"})")));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service->LastSeenPosition(), 12);
    ASSERT_NE(service->GetRewardToClaim(), nullptr);
    EXPECT_EQ(service->GetRewardToClaim()->count, 50);
}

TEST_F(PlayFabLeagueServiceTest, TheShownEndPaysClearsTheFlagAndForcesARefresh) {
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", true, R"({"name": "HC", "count": 50})")));
    std::vector<std::string> sources;
    const auto rewards =
        backend->RewardsReceived().Subscribe([&](const std::vector<RewardData>& granted, const std::string& source) {
            // Records the source and the number of rewards, so one reward from "league" becomes
            // "league 1".
            sources.push_back(source + " " + std::to_string(granted.size()));
        });
    std::optional<bool> answered;
    service->ReportLeagueEndShown([&](bool success, const auto* response, const std::string&) {
        answered = success && response;
        // Checked inside the callback because only there can the order be seen: by then the
        // broadcast must already have been recorded.
        EXPECT_EQ(sources.size(), 1u) << "the rewards are broadcast before the callback";
    });
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "ReportLeagueEndShown");
    // The answer's reward differs from the stored one, with a count of 80 instead of 50 and a
    // source.
    cloud.AnswerLast(R"({"Rewards": [{"rewardType": "Currency", "name": "HC", "count": 80, "source": "league"}]})");
    EXPECT_EQ(answered, std::optional<bool>(true));
    EXPECT_EQ(sources, std::vector<std::string>{"league 1"});
    // The flag is cleared on the stored copy at once, without waiting for new user data. The
    // forced refresh then makes the backend fetch again.
    EXPECT_FALSE(service->IsLeagueEndToShow());
    EXPECT_EQ(service->LastSeenPosition(), -1);
    EXPECT_TRUE(backend->IntervalDataForceRequest());
}

TEST_F(PlayFabLeagueServiceTest, AnEmptyRewardListBroadcastsNothingButStillEndsTheShow) {
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", true)));
    int broadcasts = 0;
    const auto rewards = backend->RewardsReceived().Subscribe([&](const auto&, const auto&) { ++broadcasts; });
    // An empty callback is allowed, so the service has to check it before calling.
    service->ReportLeagueEndShown({});
    // With nothing granted there is no broadcast, yet the flag is cleared and the refresh forced
    // just as with a reward.
    cloud.AnswerLast(R"({"Rewards": []})");
    EXPECT_EQ(broadcasts, 0);
    EXPECT_FALSE(service->IsLeagueEndToShow());
    EXPECT_TRUE(backend->IntervalDataForceRequest());
}

TEST_F(PlayFabLeagueServiceTest, ARefusedReportChangesNothing) {
    backend->UserDataEntryReceived().Invoke(Tree(User(7, "L7-T0-G0", true)));
    std::optional<std::string> failure;
    service->ReportLeagueEndShown([&](bool success, const auto*, const std::string& text) {
        if (!success) failure = text;
    });
    // On a refusal the end stays to be shown and no refresh is forced, so the report can be made
    // again.
    cloud.Answer(0, ModuleTests::FailedEnvelope("No league end to show"));
    EXPECT_EQ(failure, std::optional<std::string>("No league end to show"));
    EXPECT_TRUE(service->IsLeagueEndToShow());
    EXPECT_FALSE(backend->IntervalDataForceRequest());
}

TEST_F(PlayFabLeagueServiceTest, TheGroupRankingIsOneLeaderboardPage) {
    std::optional<std::size_t> rows;
    service->GetRanking([&](bool success, const auto* page, const std::string&) {
        if (success && page) rows = page->ranking.size();
    });
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "GetLeagueRanking");
    cloud.AnswerLast(R"({"ranking": [{"id": "a", "position": 0}], "userRanking": {"id": "a", "position": 0}})");
    EXPECT_EQ(rows, std::optional<std::size_t>(1));
    // Dropping the first call makes the next request index 0 again.
    cloud.calls.clear();
    service->GetRanking([](bool, const auto*, const std::string&) {});
    cloud.Fail(0, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    // The log line carries the service method's name, GetRanking, while the cloud function is
    // called GetLeagueRanking.
    EXPECT_EQ(log.Count("GetRanking errorCallback ServiceUnavailable"), 1);
}

// Needs no fixture, since the node checks its own fields without a service or config around it.
TEST(PlayFabLeagueConfigNodeTest, BandsThatRunBackwardsAreProblems) {
    Halvoran::GameBackend::PlayFabLeagueConfigNode node;
    // Runs from 5 to 2, which is reported at ToPos.
    node.leagueConfig.PromotionRanges.push_back({5, 2, 0, 1});
    // One band with two problems, a start below the first position and a reward count of 0.
    // Promotion ranges are checked before rewards, so these come second and third.
    node.leagueConfig.Rewards.push_back({-1, 3, RewardData("Currency", "HC", 0)});
    std::vector<std::string> problems;
    node.CollectProblems(problems);
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("PromotionRanges[0].ToPos"), std::string::npos);
    EXPECT_NE(problems[1].find("Rewards[0].StartPos"), std::string::npos);
    EXPECT_NE(problems[2].find("Rewards[0].Reward.count"), std::string::npos);
}

}  // namespace
}  // namespace LeagueTests
