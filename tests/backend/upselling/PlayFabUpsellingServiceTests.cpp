/*
 * Checks an offer ladder in which gems are counted toward the current level and each claim moves
 * on to the next. Received trees replace the service's record, local calls and store deliveries
 * change its gem count, and claims or activations go to a scripted cloud that the test answers by
 * hand. Events, reward broadcasts and some callbacks are written to one trace, which shows their
 * order and also proves silence when it stays empty. Most tests start by receiving a record, since
 * the offer's active flag, level and gems decide what the service accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/upselling/PlayFabUpsellingService.h"
#include "backend/upselling/UpsellingTypes.h"
#include "framework/config/Config.h"

namespace UpsellingTests {
namespace {

using Halvoran::GameBackend::PlayFabUpsellingService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// Three levels: 0, 500 and 1000 gems.
constexpr const char* Config = R"({"PlayFabUpsellingConfig": {"matchesToUpsellingPopup": 5, "upsellingConfig": {"rewards": [
    {"offerName": "first", "gemsToRecharge": 0, "offerValue": 300, "rewards": [{"rewardType": "Currency", "name": "HC", "count": 100}]},
    {"offerName": "second", "gemsToRecharge": 500, "offerValue": 600, "rewards": [{"rewardType": "Currency", "name": "HC", "count": 200}]},
    {"offerName": "third", "gemsToRecharge": 1000, "offerValue": 1200, "rewards": [{"rewardType": "Currency", "name": "HC", "count": 400}]}]}}})";

// The flag is spelled out by hand because std::to_string would turn it into 1 or 0, which JSON
// reads as a number. Record(0, 1, true) gives {"CurrentGems": 0, "RechargeLevel": 1,
// "UpsellingOfferActive": true}.
std::string Record(int gems, int level, bool active) {
    return R"({"CurrentGems": )" + std::to_string(gems) + R"(, "RechargeLevel": )" + std::to_string(level) +
           R"(, "UpsellingOfferActive": )" + (active ? "true" : "false") + "}";
}

class PlayFabUpsellingServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendUpsellingTypes(registry);
        PlayFabUpsellingService::Environment environment;
        environment.module.backendService = backend;
        // The argument is the JSON text above, which hides nothing of the fully qualified class.
        // It leaves out the offer's key store, so the service has to fall back on a default for
        // it.
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(Config));
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabUpsellingService>(std::move(environment));
        service->Initialize();
        // The handlers are attached after Initialize, so the trace covers only what a test itself
        // causes.
        subscriptions.push_back(service->OfferActivated().Subscribe([this] { trace.push_back("activated"); }));
        subscriptions.push_back(service->GemsToRechargeChanged().Subscribe([this] { trace.push_back("gems"); }));
        subscriptions.push_back(service->UpsellingFinished().Subscribe([this] { trace.push_back("finished"); }));
        subscriptions.push_back(backend->RewardsReceived().Subscribe(
            [this](const std::vector<RewardData>& rewards, const std::string& source) {
                trace.push_back(source + " " + std::to_string(rewards.size()));
            }));
    }
    void TearDown() override { service->Deinitialize(); }

    // Replaces the whole record without raising a gems event, even when the count changes, so
    // tests can set up a state and still expect an empty trace.
    void Receive(const std::string& record) {
        backend->UserDataEntryReceived().Invoke(Tree(R"({"upsellingUserData": )" + record + "}"));
    }
    // The claim's answer: the rewards and the record the title wrote.
    static std::string ClaimAnswer(const std::string& record) {
        return R"({"Rewards": [{"rewardType": "Currency", "name": "HC", "count": 100, "source": "upselling"}], "UserData": )" +
               record + "}";
    }

    std::unique_ptr<PlayFabUpsellingService> service;
    std::vector<std::string> trace;
    // Kept as the last member so that it is destroyed first, while the trace and the service its
    // handlers belong to still exist.
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

TEST_F(PlayFabUpsellingServiceTest, TheLadderCountsTheGemsLeftAndIsReadyAtLevelZeroWhateverTheGems) {
    EXPECT_EQ(service->GetOfferKeyStore(), "bowling_recharge_offer") << "the node's default";
    EXPECT_EQ(service->GetMatchesCountForPopup(), 5);
    EXPECT_EQ(service->GetAllRewards().size(), 3u);
    EXPECT_FALSE(service->IsRewardReady()) << "inactive";
    Receive(Record(0, 0, true));
    EXPECT_TRUE(service->IsRewardReady());
    // A plain comparison with the first level's threshold of 0 would reject -40. Level 0 must be
    // ready without looking at the count, as long as the offer is active.
    Receive(Record(-40, 0, true));
    EXPECT_TRUE(service->IsRewardReady()) << "level 0 is free";

    // Levels index the configured rewards from zero, so level 1 is the second entry, with 500 gems
    // to recharge.
    Receive(Record(0, 1, true));
    EXPECT_EQ(service->GetCurrentOfferName(true), "second");
    EXPECT_EQ(service->GetCurrentOfferValue(), 600);
    EXPECT_EQ(service->GetGemsToRechargeForCurrentLevel(), 500);
    struct Step {
        int gems;
        int left;
        bool ready;
    };
    // Gems add up across the steps: 500 - 0 = 500, 500 - 300 = 200, then 500 - 600 = -100. The
    // remainder is not clamped at zero, so a caller that displays it must expect a negative value
    // once the level is overfilled.
    for (const Step& s : {Step{0, 500, false}, Step{300, 200, false}, Step{300, -100, true}}) {
        service->AddGemsToRechargeLocal(s.gems);
        EXPECT_EQ(service->GetGemsLeftToRecharge(), s.left) << s.gems;
        EXPECT_EQ(service->IsRewardReady(), s.ready) << s.gems;
    }
    // One event for each local call, including the one that adds 0 gems.
    EXPECT_EQ(trace, (std::vector<std::string>{"gems", "gems", "gems"}));
    EXPECT_TRUE(cloud.calls.empty()) << "local counting sends nothing";
}

// After the last claim every query of the current level answers none or 0, never a level past
// the ladder; so does a level below it.
TEST_F(PlayFabUpsellingServiceTest, QueriesOfTheCurrentLevelAfterTheLastClaimAnswerNoneOrZero) {
    // With three entries the valid levels are 0 to 2, so 3 is just past the end, 7 far past it and
    // -1 before it. The 2000 gems exceed every threshold, which leaves the level alone as the
    // reason for not being ready.
    for (int level : {3, 7, -1}) {
        Receive(Record(2000, level, true));
        EXPECT_EQ(service->GetCurrentRewards(), nullptr) << level;
        EXPECT_EQ(service->GetGemsToRechargeForCurrentLevel(), 0) << level;
        EXPECT_EQ(service->GetGemsLeftToRecharge(), 0) << level;
        EXPECT_EQ(service->GetCurrentOfferName(false), "") << level;
        EXPECT_EQ(service->GetCurrentOfferValue(), 0) << level;
        EXPECT_FALSE(service->IsRewardReady()) << level;
    }
    Receive(Record(0, 3, true));
    EXPECT_TRUE(service->AllRewardsClaimed());
}

TEST_F(PlayFabUpsellingServiceTest, ClaimingTheLastLevelRaisesTheGemsThenFinishedThenTheRewardsAndRefusesMore) {
    // Level 2 is the last entry and needs 1000 gems, so this record is exactly ready to claim.
    Receive(Record(1000, 2, true));
    std::optional<std::string> outcome;
    service->ClaimNextRewards([&](bool success, const auto* response, const std::string&) {
        trace.push_back("callback");
        outcome = success && response ? "paid " + std::to_string(response->Rewards.size()) : "refused";
    });
    ASSERT_EQ(cloud.Count("UpsellingOfferClaimNextRewards"), 1u);
    cloud.AnswerLast(ClaimAnswer(Record(0, 3, true)));
    EXPECT_EQ(outcome, "paid 1");
    // The answered record is already in place when the callback runs, and the events come before
    // it. A caller that reacts in its callback therefore sees the ladder finished and the rewards
    // already broadcast.
    EXPECT_EQ(trace, (std::vector<std::string>{"gems", "finished", "upselling 1", "callback"}));
    EXPECT_TRUE(service->AllRewardsClaimed());

    // Refused here, with the state in the log line, and nothing sent.
    trace.clear();
    // Starts as false and becomes true only if the claim's callback reports failure with a null
    // response; the second callback can then only keep it or clear it.
    bool refused = false;
    service->ClaimNextRewards([&](bool success, const auto* response, const std::string&) { refused = !success && !response; });
    service->AddGemsToRecharge(100, [&](bool success, const auto*, const std::string&) { refused = refused && !success; });
    service->AddGemsToRechargeLocal(100);
    EXPECT_TRUE(refused);
    EXPECT_EQ(cloud.calls.size(), 1u);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("ClaimNextRewards - Upselling offer activated status: True, Is all rewardsClaimed : True"));
    EXPECT_TRUE(log.Contains("AddGemsToRecharge - Upselling offer activated status: True, Is all rewardsClaimed : True"));
}

// Only a store delivery of one gem reward is a gem pack: the title counts the same purchases
// toward the ladder at its grant.
TEST_F(PlayFabUpsellingServiceTest, AGemPackDeliveredByTheStoreCountsTowardTheCurrentLevel) {
    struct Case {
        const char* name;
        std::vector<RewardData> rewards;
        const char* source;
        bool active;
        int counted;
    };
    // The short form names no reward type, while the next case spells out "Currency". Both have to
    // be recognised as gems, but a "Chest" of the same name must not be.
    const RewardData gems{"HC", 500};
    const Case cases[] = {
        {"a gem pack", {gems}, "store", true, 500},
        {"a gem pack as the title names it", {RewardData{"Currency", "HC", 80}}, "store", true, 80},
        {"gems beside coins", {gems, RewardData{"SC", 1000}}, "store", true, 0},
        {"coins", {RewardData{"SC", 1000}}, "store", true, 0},
        {"a chest named like the currency", {RewardData{"Chest", "HC", 1}}, "store", true, 0},
        {"gems from elsewhere", {gems}, "upselling", true, 0},
        {"a gem pack before the offer is bought", {gems}, "store", false, 0},
    };
    for (const Case& c : cases) {
        // Puts the count back to 100 each round, so cases do not add up: the 80 gem pack must give
        // 180, whatever ran before it.
        Receive(Record(100, 1, c.active));
        trace.clear();
        backend->HandleRewards(c.rewards, c.source);
        EXPECT_EQ(service->UpsellingUserData().CurrentGems, 100 + c.counted) << c.name;
        // Searches for the entry instead of comparing the whole trace, because the delivery's own
        // broadcast may be recorded there too.
        const bool changed = std::find(trace.begin(), trace.end(), "gems") != trace.end();
        EXPECT_EQ(changed, c.counted > 0) << c.name;
    }
}

TEST_F(PlayFabUpsellingServiceTest, AnInactiveOfferCountsNothingAndIsRefusedWithoutACall) {
    Receive(Record(0, 1, false));
    service->AddGemsToRechargeLocal(700);
    EXPECT_EQ(service->UpsellingUserData().CurrentGems, 0);
    // An empty optional would mean that the callback never ran. Since no cloud answer is given,
    // the refusal has to reach the callback before ClaimNextRewards returns.
    std::optional<bool> claimed;
    service->ClaimNextRewards([&](bool success, const auto*, const std::string&) { claimed = success; });
    EXPECT_EQ(claimed, false);
    EXPECT_TRUE(cloud.calls.empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("ClaimNextRewards - Upselling offer activated status: False, Is all rewardsClaimed : False"));

    // Activation of an active offer is refused the same way.
    Receive(Record(0, 0, true));
    std::optional<bool> activated;
    service->ActivateOffer([&](bool success, const auto*, const std::string&) { activated = success; });
    EXPECT_EQ(activated, false);
    EXPECT_TRUE(cloud.calls.empty());
    EXPECT_TRUE(log.Contains("Try to activate - Upselling offer activated already"));
}

TEST_F(PlayFabUpsellingServiceTest, ATreeWithoutTheRecordOrWithAnUnreadableOneMakesTheOfferInactiveSilently) {
    Receive(Record(200, 1, true));
    // The first tree lacks the record, the second holds text in its place. Both reset level and
    // gems to 0 along with the active flag, so no progress from the earlier record remains.
    for (const char* tree : {R"({"shopUserData": {}})", R"({"upsellingUserData": "broken"})"}) {
        backend->UserDataEntryReceived().Invoke(Tree(tree));
        EXPECT_FALSE(service->IsOfferActive()) << tree;
        EXPECT_EQ(service->UpsellingUserData().RechargeLevel, 0) << tree;
        EXPECT_EQ(service->UpsellingUserData().CurrentGems, 0) << tree;
        Receive(Record(200, 1, true));
        EXPECT_TRUE(service->IsOfferActive()) << "the next tree that holds it brings it back";
    }
    EXPECT_TRUE(trace.empty());
}

TEST_F(PlayFabUpsellingServiceTest, TheTitlesGemCountReplacesTheLocalOneAndNothingElseOfItsRecord) {
    Receive(Record(100, 1, true));
    service->AddGemsToRechargeLocal(50);
    std::optional<bool> done;
    bool answerNull = false;
    service->AddGemsToRecharge(300, [&](bool success, const auto* response, const std::string&) {
        done = success;
        answerNull = response == nullptr;
    });
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_NE(cloud.Parameter(0).find(R"("gemsCount":300)"), std::string::npos) << cloud.Parameter(0);
    // The local count stands at 150 and 300 more were sent, but the answer's 400 wins over the sum
    // of 450. Its level 2 is ignored. The callback succeeds with a null response, so callers read
    // the new count from the service's record.
    cloud.AnswerLast(R"({"UserData": )" + Record(400, 2, true) + "}");
    EXPECT_EQ(done, true);
    EXPECT_TRUE(answerNull);
    EXPECT_EQ(service->UpsellingUserData().CurrentGems, 400);
    EXPECT_EQ(service->UpsellingUserData().RechargeLevel, 1) << "only the count is taken";
}

TEST_F(PlayFabUpsellingServiceTest, ATransportFailureIsLoggedUnderTheOperationsNameAndChangesNothing) {
    Receive(Record(0, 0, false));
    struct Case {
        const char* function;
        const char* logName;
    };
    // The reset operation is logged with its words in a different order from the cloud function's
    // name, so each case carries both texts.
    for (const Case& c : {Case{"UpsellingOfferActivate", "UpsellingOfferActivate errorCallback"},
                          Case{"UpsellingOfferResetUserData", "UpsellingOfferUserDataReset errorCallback"}}) {
        std::optional<bool> success;
        // Wrapped in std::string to compare the characters; comparing the two const char pointers
        // would compare addresses.
        if (std::string(c.function) == "UpsellingOfferActivate")
            service->ActivateOffer([&](bool ok, const auto*, const std::string&) { success = ok; });
        else
            service->ResetUserData([&](bool ok, const auto*, const std::string&) { success = ok; });
        // Calls pile up over both rounds, so the newest one is at the end of the list.
        cloud.Fail(cloud.calls.size() - 1, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
        EXPECT_EQ(success, false) << c.function;
        EXPECT_TRUE(log.Contains(c.logName)) << c.function;
    }
    EXPECT_FALSE(service->IsOfferActive());
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace UpsellingTests
