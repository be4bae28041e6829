/*
 * Runs the free rewards service against a recorded cloud and a settable clock, and checks which
 * requests it lets through and what it reports. Updates, reward broadcasts and callback outcomes
 * are written to one trace, so a single comparison covers their order as well as their content.
 * The configuration arrives once in SetUp; each test then sends a user-data record and answers the
 * recorded calls itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/freerewards/FreeRewardsTypes.h"
#include "backend/freerewards/PlayFabFreeRewardsService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"

namespace FreeRewardsModuleTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::PlayFabFreeRewardsService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// The reset time is in minutes: a cycle that began at 12:00 ends 240 minutes later, at 16:00.
const std::string Config =
    R"({"freeRewardsConfig": {"freeRewardsResetTime": 240, "videosForVideoChest": 3, "videoChestId": "chest_common"}})";

// claimed is a count and at the same time the index of the next reward to claim: with 1 claimed,
// reward 1 is next, and with 3 none of the three rewards is left.
std::string UserTree(int videos, int claimed, const std::string& resetTime = "2026-05-01T12:00:00") {
    return R"({"freeRewardsUserData": {"videosWatched": )" + std::to_string(videos) +
           R"(, "currentFreeRewardsCycle": 5109, "lastFreeRewardsResetTime": ")" + resetTime +
           R"(", "claimedRewards": )" + std::to_string(claimed) +
           R"(, "freeRewards": [{"rewardType": "Currency", "name": "SC", "count": 50},
               {"rewardType": "Token", "name": "LuckyWheelToken", "count": 1},
               {"rewardType": "Currency", "name": "SC", "count": 100}]}})";
}

class FreeRewardsModuleTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendFreeRewardsTypes(registry);
        // Initialize comes before the configuration is sent, because the service hears the
        // backend's events only once it has subscribed to them.
        service.Initialize();
        backend->ApplicationDataReceived().Invoke(Tree(Config));
        // Subscribed after the configuration has been delivered, so the trace starts with what the
        // test itself causes.
        updates = service.FreeRewardsUserDataUpdated().Subscribe(
            [this](bool fromServer) { trace.push_back(fromServer ? "updated from server" : "updated locally"); });
        rewards = backend->RewardsReceived().Subscribe([this](const std::vector<RewardData>& granted, const std::string& source) {
            trace.push_back("broadcast " + source + " " + std::to_string(granted.size()));
        });
    }
    void TearDown() override { service.Deinitialize(); }

    // The text is put in quotes so that a failure with an empty text stays visible in the trace.
    PlayFabFreeRewardsService::ResponseCallback Outcome() {
        return [this](bool success, const auto* response, const std::string& text) {
            trace.push_back(success && response ? "paid " + std::to_string(response->rewards.size())
                                                : "failed '" + text + "'");
        };
    }
    std::vector<std::string> Flags() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags;
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock =
        std::make_shared<ModuleTests::ModuleServerTime>(DateTime(2026, 5, 1, 13, 0, 0, DateTimeKind::Utc));
    // Built from clock and from the base fixture's backend and cloud, so it has to be declared
    // after clock: members are initialized in the order of their declaration.
    PlayFabFreeRewardsService service{{.module = {.backendService = backend, .dataService = nullptr},
                                       .serverDateTime = clock,
                                       .sendFunction = cloud.Sender()}};
    // Declared before the two subscriptions, so it outlives the handlers that write to it.
    std::vector<std::string> trace;
    Halvoran::ScopedSubscription updates;
    Halvoran::ScopedSubscription rewards;
};

TEST_F(FreeRewardsModuleTest, OnlyTheNextRewardIsSentAndItsAnswerReplacesTheRecord) {
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(0, 1)));
    // One reward is already claimed, so 2 is too early and 0 is past. Both fail at once, with an
    // empty text and without a request.
    service.VideoWatchedForFreeReward(2, Outcome());
    service.VideoWatchedForFreeReward(0, Outcome());
    EXPECT_TRUE(cloud.calls.empty());
    service.VideoWatchedForFreeReward(1, Outcome());
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "FreeRewardsVideoWatchedForFreeReward");
    // The cycle is the one from the record, so the request says which cycle the reward belongs to.
    EXPECT_NE(cloud.Parameter(0).find(R"("cycle":5109,"rewardId":1)"), std::string::npos) << cloud.Parameter(0);
    const std::string answer = UserTree(1, 2);
    // Cuts off the record's outer braces, so that freeRewardsUserData becomes a neighbour of
    // rewards in one object.
    cloud.AnswerLast(R"({"rewards": [{"rewardType": "Token", "name": "LuckyWheelToken", "count": 1, "source": "free_rewards"}], )" +
                     answer.substr(1, answer.size() - 2) + "}");
    // The broadcast precedes the update, and the callback comes last. A record that arrives in a
    // claim's answer counts as a local update; the server flag marks one that came with the user
    // data.
    EXPECT_EQ(trace, (std::vector<std::string>{"updated from server", "failed ''", "failed ''", "broadcast free_rewards 1",
                                               "updated locally", "paid 1"}));
    EXPECT_EQ(service.FreeRewardsUserData().claimedRewards, 2);
    EXPECT_EQ(service.FreeRewardsUserData().videosWatched, 1);
}

TEST_F(FreeRewardsModuleTest, TheVideoChestIsSentOnceEnoughVideosAreCounted) {
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(2, 0)));
    trace.clear();
    service.CollectVideoChest(Outcome());
    EXPECT_TRUE(cloud.calls.empty());
    // The record has 2 videos and the chest needs 3. This counts the third locally, with an update
    // event, and so the second attempt is sent.
    service.NotifyVideoWasWatched();
    service.CollectVideoChest(Outcome());
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "FreeRewardsClaimVideoChest");
    cloud.AnswerLast(R"({"rewards": [{"rewardType": "Currency", "name": "SC", "count": 60, "source": "chest_common"},
        {"rewardType": "Item", "name": "hat_2", "count": 1, "source": "chest_common"}]})");
    // The broadcast carries the source video_chest although the rewards in it name chest_common.
    // The answer holds no record, yet an update is raised before the callback.
    EXPECT_EQ(trace, (std::vector<std::string>{"failed ''", "updated locally", "broadcast video_chest 2", "updated locally",
                                               "paid 2"}));
}

TEST_F(FreeRewardsModuleTest, ARefusalGivesTheServersTextAndATransportFailureNone) {
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(0, 0)));
    trace.clear();
    service.VideoWatchedForFreeReward(0, Outcome());
    cloud.Answer(0, ModuleTests::FailedEnvelope("Too many requests"));
    // The refusal left the claimed count at 0, so the same reward is still next and can be sent
    // again.
    service.VideoWatchedForFreeReward(0, Outcome());
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    // Unlike the server's refusal text, the transport message "down" does not reach the caller;
    // the failure shows up in the log instead.
    EXPECT_EQ(trace, (std::vector<std::string>{"failed 'Too many requests'", "failed ''"}));
    EXPECT_EQ(log.Count("FreeRewardsVideoWatchedForFreeReward errorCallback ServiceUnavailable"), 1);
    EXPECT_EQ(service.FreeRewardsUserData().claimedRewards, 0);
}

TEST_F(FreeRewardsModuleTest, TheCycleEndAsksForUserDataUntilANewCycleArrives) {
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(0, 3)));
    // 12:00 plus 240 minutes is 16:00, which is 180 minutes after the clock's 13:00.
    EXPECT_EQ(service.GetFreeRewardsResetTimeLeft(), Halvoran::TimeSpan::FromMinutes(180));
    EXPECT_TRUE(Flags().empty());
    clock->Set(DateTime(2026, 5, 1, 16, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"}) << "at the end exactly";
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"}) << "and at every tick after";
    // The new record starts its cycle at 16:00 and so runs until 20:00, which ends the asking.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(0, 0, "2026-05-01T16:00:00")));
    EXPECT_TRUE(Flags().empty());

    // A tree without the record empties it silently; its reset time lies far back.
    trace.clear();
    backend->UserDataEntryReceived().Invoke(Tree("{}"));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(service.FreeRewardsUserData().freeRewards.empty());
    EXPECT_EQ(service.FreeRewardsUserData().lastFreeRewardsResetTime, DateTime::MinValue);
    // The smallest date plus 240 minutes is long past, so the emptied record asks for user data by
    // itself.
    EXPECT_EQ(Flags(), std::vector<std::string>{"UserData"});
    ASSERT_NE(service.FreeRewardsConfig(), nullptr);
    // Configuration is treated differently from the record: a tree without it leaves the old one
    // in place.
    backend->ApplicationDataReceived().Invoke(Tree("{}"));
    EXPECT_EQ(service.FreeRewardsConfig()->videosForVideoChest, 3) << "the configuration is kept";
}

}  // namespace
}  // namespace FreeRewardsModuleTests
