/*
 * Drives the trophy road service with JSON trees and scripted cloud answers, then checks its
 * config, its claim flags and the order of its notifications. Trees pushed through the backend's
 * events set the state, while a claim goes out through the cloud sender and stays pending until
 * the test answers or fails it. Event handlers and claim callbacks write to one shared trace, so a
 * single comparison shows both what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/trophyroad/PlayFabTrophyRoadService.h"
#include "backend/trophyroad/TrophyRoadTypes.h"

namespace TrophyRoadTests {
namespace {

using Halvoran::GameBackend::PlayFabTrophyRoadService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

class PlayFabTrophyRoadServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendTrophyRoadTypes(registry);
        service.Initialize();
        updates = service.TrophyRoadUserDataUpdated().Subscribe(
            [this](bool fromServer) { trace.push_back(fromServer ? "updated from server" : "updated locally"); });
        rewards = backend->RewardsReceived().Subscribe(
            [this](const std::vector<RewardData>& granted, const std::string& source) {
                trace.push_back("broadcast " + source + " " + std::to_string(granted.size()));
            });
    }
    void TearDown() override { service.Deinitialize(); }

    void Claim(int level) {
        service.CollectReward(
            level, [this](bool success, const std::vector<RewardData>* granted, const std::string& text) {
                // A success that arrives with a null list is traced as a failure, so a "callback
                // N" entry also proves that the rewards were passed on.
                trace.push_back(success && granted ? "callback " + std::to_string(granted->size()) : "failed " + text);
            });
    }

    PlayFabTrophyRoadService service{{.module = {.backendService = backend, .dataService = nullptr},
                                      .matchmakingService = nullptr,
                                      .sendFunction = cloud.Sender()}};
    std::vector<std::string> trace;
    // Declared after the trace their handlers write to: members are destroyed in reverse, so both
    // subscriptions end before the trace and the service do.
    Halvoran::ScopedSubscription updates;
    Halvoran::ScopedSubscription rewards;
};

TEST_F(PlayFabTrophyRoadServiceTest, TheRowAndTheClaimsComeFromTheirTrees) {
    backend->ApplicationDataReceived().Invoke(Tree(R"({"trophyRoadConfig": {"trophiesNeeded": [20, 60],
        "rewards": [{"rewardType": "Currency", "name": "SC", "count": 200}, {"rewardType": "Chest", "name": "chest_common", "count": 1}]}})"));
    backend->UserDataEntryReceived().Invoke(Tree(R"({"trophyRoadUserData": {"claimedRewards": [true, false]}})"));
    EXPECT_EQ(service.TrophyRoadConfig().trophiesNeeded, (std::vector<std::int32_t>{20, 60}));
    EXPECT_EQ(Halvoran::GameBackend::ClaimedRewards::Flags(service.TrophyRoadUserData().claimedRewards),
              (std::vector<bool>{true, false}));
    // One entry for two trees: storing the config row raises no update, only the claims do.
    EXPECT_EQ(trace, std::vector<std::string>{"updated from server"});

    // A tree without the row keeps it; one without the claims empties them, silently.
    backend->ApplicationDataReceived().Invoke(Tree("{}"));
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_EQ(service.TrophyRoadConfig().trophiesNeeded.size(), 2u);
    EXPECT_TRUE(service.TrophyRoadUserData().claimedRewards.empty());
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(PlayFabTrophyRoadServiceTest, AnUnreadableClaimListBecomesEmptyAndIsAnnounced) {
    // The key is present but holds text where a list belongs. That still counts as an update,
    // unlike a tree that lacks the key, which empties the claims without an event.
    backend->UserDataEntryReceived().Invoke(Tree(R"({"trophyRoadUserData": {"claimedRewards": "all"}})"));
    EXPECT_TRUE(service.TrophyRoadUserData().claimedRewards.empty());
    EXPECT_EQ(trace, std::vector<std::string>{"updated from server"});
}

struct ClaimCase {
    std::string name;
    std::string claimed;
    int level = 0;
    std::vector<bool> expected;
};

class TrophyRoadClaimTest : public PlayFabTrophyRoadServiceTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TrophyRoadClaimTest, AClaimMarksItsStepAfterTheBroadcast) {
    backend->UserDataEntryReceived().Invoke(
        Tree(R"({"trophyRoadUserData": {"claimedRewards": )" + GetParam().claimed + "}}"));
    trace.clear();
    Claim(GetParam().level);
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "TrophyRoadClaimReward");
    EXPECT_NE(cloud.Parameter(0).find("\"level\":" + std::to_string(GetParam().level)), std::string::npos);
    cloud.AnswerLast(R"([{"rewardType": "Currency", "name": "SC", "count": 200, "source": "trophy_road"}])");
    EXPECT_EQ(Halvoran::GameBackend::ClaimedRewards::Flags(service.TrophyRoadUserData().claimedRewards),
              GetParam().expected);
    // Both numbers count rewards, not the 200 coins. The update event comes last, so its handlers
    // may rely on the broadcast and the claim's callback having run.
    EXPECT_EQ(trace, (std::vector<std::string>{"broadcast trophy_road 1", "callback 1", "updated locally"}));
}

// The level is a zero-based index into the flags. Level 5 on an empty list grows it to six
// entries, with 0 to 4 filled as false; level 1 on three entries sets just the second and keeps
// the length. The names become test name suffixes, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Steps, TrophyRoadClaimTest,
    ::testing::Values(ClaimCase{"PastAnEmptyList", "[]", 5, {false, false, false, false, false, true}},
                      ClaimCase{"WithinTheList", "[true, false, false]", 1, {true, true, false}}),
    [](const ::testing::TestParamInfo<ClaimCase>& testCase) { return testCase.param.name; });

TEST_F(PlayFabTrophyRoadServiceTest, ARefusedClaimChangesNothing) {
    Claim(0);
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    EXPECT_EQ(trace, std::vector<std::string>{"failed Invalid parameters"});
    EXPECT_TRUE(service.TrophyRoadUserData().claimedRewards.empty());
    trace.clear();
    Claim(0);
    // Index 1, because the refused claim keeps index 0 in the call list. That refusal does not
    // block a second claim for the same level.
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(trace, std::vector<std::string>{"failed down"});
    EXPECT_EQ(log.Count("CollectReward errorCallback ServiceUnavailable"), 1);
}

}  // namespace
}  // namespace TrophyRoadTests
