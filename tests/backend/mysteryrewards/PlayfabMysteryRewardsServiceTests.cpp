/*
 * Drives PlayfabMysteryRewardsService with a scripted cloud sender: a test starts a request,
 * answers it by hand and compares the texts collected on the way. The backend's reward broadcast
 * and the request callbacks write into one shared trace, so a comparison checks their order as
 * well as their content. Answers are JSON text that ends up in reward records, so the record types
 * are registered before the service starts. A request has to be made before it can be answered,
 * since an answer goes to a recorded call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/mysteryrewards/MysteryRewardsTypes.h"
#include "backend/mysteryrewards/PlayfabMysteryRewardsService.h"

namespace MysteryRewardsTests {
namespace {

using Halvoran::GameBackend::MysteryRewardsUserData;
using Halvoran::GameBackend::PlayfabMysteryRewardsService;
using Halvoran::GameBackend::RewardData;

class PlayfabMysteryRewardsServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendMysteryRewardsTypes(registry);
        service.Initialize();
        // Subscribes to the backend rather than to the service, so an entry here means the rewards
        // reached everyone who listens there.
        rewards = backend->RewardsReceived().Subscribe([this](const std::vector<RewardData>& granted, const std::string& source) {
            trace.push_back("broadcast " + source + " " + std::to_string(granted.size()));
        });
    }
    void TearDown() override { service.Deinitialize(); }

    void GetReward() {
        service.MysteryRewardsGetReward([this](bool success, const std::vector<RewardData>* granted, const std::string& text) {
            // A success that brings no list is written down as failed, so a null list cannot pass
            // for an empty reward.
            trace.push_back(success && granted ? "callback " + std::to_string(granted->size()) : "failed " + text);
        });
    }
    void Cancel() {
        service.MysteryRewardsCancelReward(
            [this](bool success, const std::string& text) { trace.push_back(success ? "cancelled" : "failed " + text); });
    }

    // The backend and the cloud come from the base fixture; no data service is given, so these
    // requests have to work without one.
    PlayfabMysteryRewardsService service{{.module = {.backendService = backend, .dataService = nullptr},
                                          .sendFunction = cloud.Sender()}};
    std::vector<std::string> trace;
    // Declared after trace and so destroyed before it: the subscription ends while the list it
    // writes to still exists.
    Halvoran::ScopedSubscription rewards;
};

TEST_F(PlayfabMysteryRewardsServiceTest, RewardsAreBroadcastUnderTheFirstOnesSourceAndNoneWhenEmpty) {
    GetReward();
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "MysteryRewardsGetReward");
    // The two rewards carry different sources. One broadcast covers both, with the first one's
    // source and the full count: "broadcast chest_common 2".
    cloud.AnswerLast(R"([{"rewardType": "Currency", "name": "SC", "count": 40, "source": "chest_common"},
                         {"rewardType": "Currency", "name": "SC", "count": 100, "source": "mystery_rewards"}])");
    GetReward();
    // An empty list is still a success: the callback reports 0, and no broadcast line joins the
    // trace.
    cloud.AnswerLast("[]");
    EXPECT_EQ(trace, (std::vector<std::string>{"broadcast chest_common 2", "callback 2", "callback 0"}));
}

TEST_F(PlayfabMysteryRewardsServiceTest, FailuresReportTheirTextAndBroadcastNothing) {
    GetReward();
    // Two kinds of failure: here the function ran and its envelope says no, below the call itself
    // ends in a PlayFab error. Both hand their text to the callback.
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    GetReward();
    cloud.Fail(1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(trace, (std::vector<std::string>{"failed Invalid parameters", "failed down"}));
    EXPECT_EQ(log.Count("MysteryRewardsGetReward errorCallback ServiceUnavailable"), 1);
}

// A cancellation the title refused is reported as refused: the pending reward is not gone.
TEST_F(PlayfabMysteryRewardsServiceTest, ACancellationReportsWhatTheTitleAnswered) {
    Cancel();
    // An empty object is enough for success; the callback of a cancellation takes no payload.
    cloud.AnswerLast("{}");
    Cancel();
    cloud.Answer(1, ModuleTests::FailedEnvelope("Too many requests"));
    Cancel();
    cloud.Fail(2, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(cloud.calls[0].functionName, "MysteryRewardsCancelReward");
    EXPECT_EQ(trace, (std::vector<std::string>{"cancelled", "failed Too many requests", "failed down"}));
    EXPECT_EQ(log.Count("MysteryRewardsCancelReward errorCallback ServiceUnavailable"), 1);
}

TEST_F(PlayfabMysteryRewardsServiceTest, TheDebugResetAnswersTheTitlesRecord) {
    std::vector<std::string> answers;
    const auto keep = [&answers](bool success, const MysteryRewardsUserData* record, const std::string& text) {
        // Both the flag and the record are needed for a "counter" entry, so a success with a null
        // record would show up as failed.
        answers.push_back(success && record ? "counter " + std::to_string(record->mysteryCounter) + " interval " +
                                                  std::to_string(record->mysteryIntervalStartTicks)
                                            : "failed " + text);
    };
    service.DebugMysteryRewardsReset(keep);
    EXPECT_EQ(cloud.calls[0].functionName, "DebugMysteryRewardsReset");
    // The tick value is far beyond 32 bits and must come back digit for digit, as the expected
    // text below spells it out.
    cloud.AnswerLast(R"({"pendingReward": {"rewardType": "", "name": "", "count": 0}, "mysteryCounter": 0,
        "mysteryIntervalStartTicks": 638800000000000000, "mysteryRewardsThisInterval": 0,
        "extraGoldIntervalStartTicks": 638800000000000000, "extraGoldThisInterval": 0})");
    service.DebugMysteryRewardsReset(keep);
    cloud.Answer(1, ModuleTests::FailedEnvelope("Debug functions are disabled"));
    EXPECT_EQ(answers, (std::vector<std::string>{"counter 0 interval 638800000000000000", "failed Debug functions are disabled"}));
}

}  // namespace
}  // namespace MysteryRewardsTests
