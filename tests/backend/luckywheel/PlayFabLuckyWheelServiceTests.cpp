/*
 * Drives PlayFabLuckyWheelService with a backend, a settable clock and a cloud sender that are all
 * held by the fixture. Records enter through the backend's user data event, rewards through
 * HandleRewards, and spin or developer answers through the recorded cloud calls; the tests then
 * read the resulting tokens, claims and interval times from the service. The service's two events
 * are written to one trace, so their number and order can be checked. A request has to be made
 * before it is answered, because answers are addressed to calls already recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/luckywheel/LuckyWheelTypes.h"
#include "backend/luckywheel/PlayFabLuckyWheelService.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "framework/config/Config.h"
#include "server/title/SqliteTitleStore.h"

namespace LuckyWheelTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::TimeSpan;
using Halvoran::GameBackend::PlayFabLuckyWheelService;
using Halvoran::GameBackend::RewardData;
using ModuleTests::Tree;

// One minute before 11:00, so an interval of 3600 seconds that began at 10:00 has 60 seconds left.
const DateTime TenFiftyNine{2026, 5, 1, 10, 59, 0, DateTimeKind::Utc};

// The order of the rewards matters: the token slot is at index 1, which is the RewardIndex the
// spin test answers with.
constexpr const char* Config = R"({"PlayFabLuckyWheelConfig": {"luckyWheelConfig": {"Interval": 3600,
    "FreeClaimsPerInterval": 1, "TokenCost": 1, "Rewards": [
        {"Probability": 0.75, "Reward": {"rewardType": "Currency", "name": "SC", "count": 100}, "IsSpecial": false},
        {"Probability": 0.25, "Reward": {"rewardType": "Token", "name": "LuckyWheelToken", "count": 1}, "IsSpecial": true}]}}})";

// The start is text and not a DateTime, so that a test can also send a zoned or an unreadable one.
// It is inserted without escaping and must hold no quotes.
std::string Wheel(const std::string& start, int tokens = 1, int consumed = 0) {
    return R"({"ConsumedFreeClaims": )" + std::to_string(consumed) + R"(, "IntervalStartTime": ")" + start +
           R"(", "Tokens": )" + std::to_string(tokens) + "}";
}
std::string UserTree(const std::string& wheel) { return R"({"luckyWheelUserData": )" + wheel + "}"; }

class PlayFabLuckyWheelServiceTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendLuckyWheelTypes(registry);
        PlayFabLuckyWheelService::Environment environment;
        environment.module.backendService = backend;
        environment.config = std::make_shared<Halvoran::Config::Config>(*Tree(Config));
        // The fixture keeps a pointer to this same clock, so a later clock->Set moves the time the
        // service works with.
        environment.serverDateTime = clock;
        environment.sendFunction = cloud.Sender();
        service = std::make_unique<PlayFabLuckyWheelService>(std::move(environment));
        service->Initialize();
        // Subscribing after Initialize keeps anything raised during the start-up out of the trace.
        updates = service->OnLuckyWheelUserDataUpdated().Subscribe([this] { trace.push_back("updated"); });
        seen = service->OnLuckyWheelSeen().Subscribe([this](bool value) { trace.push_back(value ? "seen" : "unseen"); });
    }
    void TearDown() override { service->Deinitialize(); }

    // Clearing the trace drops the event of the setup record. A test that checks what a record
    // itself raises has to invoke the backend's event directly instead.
    void Receive(const std::string& wheel) {
        backend->UserDataEntryReceived().Invoke(Tree(UserTree(wheel)));
        trace.clear();
    }
    // The whole list is compared, so a second flag or a repeated "UserData" does not count as
    // asking.
    bool AsksForUserData() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        return flags == std::vector<std::string>{"UserData"};
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(TenFiftyNine);
    std::unique_ptr<PlayFabLuckyWheelService> service;
    std::vector<std::string> trace;
    // Declared after the service and the trace, the subscriptions are destroyed before both, so
    // their handlers do not outlive what they write to.
    Halvoran::ScopedSubscription updates;
    Halvoran::ScopedSubscription seen;
};

TEST_F(PlayFabLuckyWheelServiceTest, WithoutUserDataTheWheelHasNoResetAndAsksForIt) {
    // Without a record the remaining time is zero although the reset time is MaxValue: the span is
    // not the difference of the two. The rewards and the interval come from the config and are
    // there already.
    EXPECT_EQ(service->GetIntervalResetTimeSpan(), TimeSpan());
    EXPECT_EQ(service->GetIntervalStartTime(), DateTime::MaxValue);
    EXPECT_EQ(service->GetIntervalResetTime(), DateTime::MaxValue);
    EXPECT_EQ(service->GetTokens(), 0);
    EXPECT_EQ(service->GetConsumedFreeClaims(), 0);
    EXPECT_EQ(service->GetRewards().size(), 2u);
    EXPECT_EQ(service->GetIntervalInSeconds(), 3600);
    EXPECT_TRUE(AsksForUserData());
}

TEST_F(PlayFabLuckyWheelServiceTest, TheIntervalResetsAnHourAfterItsStartAndOnlyThenAsks) {
    Receive(Wheel("2026-05-01T10:00:00"));
    EXPECT_EQ(service->GetIntervalResetTime(), (DateTime{2026, 5, 1, 11, 0, 0, DateTimeKind::Utc}));
    struct Step {
        DateTime at;
        bool asks;
    };
    // A reset time equal to the server time does not ask yet.
    for (const Step& s : {Step{TenFiftyNine, false}, Step{DateTime{2026, 5, 1, 11, 0, 0, DateTimeKind::Utc}, false},
                          Step{DateTime{2026, 5, 1, 11, 0, 1, DateTimeKind::Utc}, true}}) {
        // Only the clock moves here, no new record arrives, so the change from false to true comes
        // from the time alone.
        clock->Set(s.at);
        EXPECT_EQ(AsksForUserData(), s.asks) << s.at.ToString("s");
    }
    // The loop left the clock at 11:00:01, one second past the reset. The span goes negative and
    // is not held at zero.
    EXPECT_EQ(service->GetIntervalResetTimeSpan().TotalSeconds(), -1);
    // A start too close to the end of time never resets and never asks.
    Receive(Wheel("9999-12-31T23:30:00"));
    // 23:30 on the last day plus 3600 seconds lies beyond the greatest DateTime, so MaxValue
    // stands in for the sum.
    EXPECT_EQ(service->GetIntervalResetTime(), DateTime::MaxValue);
    EXPECT_FALSE(AsksForUserData());
}

// The title writes UTC; a zoned text is taken at its offset. Neither depends on the device's zone.
TEST_F(PlayFabLuckyWheelServiceTest, TheIntervalStartIsReadAsUtcWhateverTheDevicesZone) {
    // The value is copied because setenv may invalidate the pointer from getenv. An empty optional
    // keeps "not set" apart from "set to an empty text".
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    // Tokyo is nine hours ahead of UTC, so 10:00 read as local time would become 01:00 UTC and
    // fail the checks below.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    struct Case {
        const char* text;
        DateTime start;
    };
    // 12:00 at +02:00 is 10:00 UTC, so all three texts name the same moment and leave 60 seconds
    // at 10:59.
    for (const Case& c : {Case{"2026-05-01T10:00:00", DateTime{2026, 5, 1, 10, 0, 0, DateTimeKind::Utc}},
                          Case{"2026-05-01T10:00:00Z", DateTime{2026, 5, 1, 10, 0, 0, DateTimeKind::Utc}},
                          Case{"2026-05-01T12:00:00+02:00", DateTime{2026, 5, 1, 10, 0, 0, DateTimeKind::Utc}}}) {
        Receive(Wheel(c.text));
        EXPECT_EQ(service->GetIntervalStartTime(), c.start) << c.text;
        EXPECT_EQ(service->GetIntervalStartTime().Kind(), DateTimeKind::Utc) << c.text;
        EXPECT_EQ(service->GetIntervalResetTimeSpan().TotalSeconds(), 60) << c.text;
    }
    // The zone belongs to the whole process and would reach later tests. The checks above are
    // EXPECT, which carry on after a failure; an ASSERT would return early and skip this restore.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(PlayFabLuckyWheelServiceTest, AnUnreadableRecordLeavesAnEmptyOneWithoutAnEventAndAsksAgain) {
    Receive(Wheel("2026-05-01T10:30:00", 4));
    // Invoked directly, so that an event would stay in the trace. The 4 tokens are readable in
    // both records, yet 0 is expected: one bad field discards the whole new record, and the old
    // one does not survive either. The start becomes MinValue, not the MaxValue of a service that
    // never had a record.
    backend->UserDataEntryReceived().Invoke(Tree(UserTree(Wheel("not a time", 4))));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(service->GetTokens(), 0);
    EXPECT_EQ(service->GetIntervalStartTime(), DateTime::MinValue);
    EXPECT_TRUE(AsksForUserData());
    // A tree without the wheel keeps it.
    Receive(Wheel("2026-05-01T10:30:00", 4));
    backend->UserDataEntryReceived().Invoke(Tree(R"({"shopUserData": {}})"));
    EXPECT_EQ(service->GetTokens(), 4);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PlayFabLuckyWheelServiceTest, TokenRewardsFromAnywhereMoveTheTokensNeverBelowZeroWithOneEvent) {
    backend->HandleRewards({RewardData("Token", "LuckyWheelToken", 3)}, "free_rewards");
    EXPECT_TRUE(trace.empty()) << "no record to add to";
    Receive(Wheel("2026-05-01T10:30:00", 1));
    // The token entries add up to 1 + 3 - 5 = -1, which is held at 0. The currency entry does not
    // count, and the list as a whole raises one event, not one per entry.
    backend->HandleRewards({RewardData("Token", "LuckyWheelToken", 3), RewardData("Currency", "SC", 50),
                            RewardData("Token", "LuckyWheelToken", -5)},
                           "free_rewards");
    EXPECT_EQ(service->GetTokens(), 0);
    EXPECT_EQ(trace, std::vector<std::string>{"updated"});
    trace.clear();
    backend->HandleRewards({RewardData("Currency", "SC", 50)}, "chest");
    EXPECT_TRUE(trace.empty());
}

TEST_F(PlayFabLuckyWheelServiceTest, ASpinBroadcastsItsRewardsThenTakesTheAnswersRecord) {
    Receive(Wheel("2026-05-01T10:30:00", 1));
    std::vector<std::string> broadcast;
    // The token count is read inside the handler, which shows what the service holds at the moment
    // of the broadcast.
    const auto rewards = backend->RewardsReceived().Subscribe([&](const std::vector<RewardData>& list, const std::string& source) {
        broadcast.push_back(source + " " + std::to_string(list.size()) + " tokens " + std::to_string(service->GetTokens()));
    });
    int index = -1;
    service->CollectReward(false, [&](bool success, const auto* response, const std::string&) {
        if (success && response) index = response->RewardIndex;
    });
    ASSERT_EQ(cloud.calls.size(), 1u);
    EXPECT_EQ(cloud.calls[0].functionName, "LuckyWheelClaimReward");
    EXPECT_NE(cloud.Parameter(0).find(R"("free":false)"), std::string::npos);
    // The token slot: the record already holds the token won, and it counts once.
    cloud.AnswerLast(R"({"Rewards": [{"rewardType": "Token", "name": "LuckyWheelToken", "count": 1, "source": "luckywheel"}],
        "RewardIndex": 1, "UserData": )" + Wheel("2026-05-01T10:30:00", 1) + "}");
    EXPECT_EQ(index, 1);
    // The service goes from 1 token to 2 with the broadcast reward, then takes the record's 1. In
    // the reverse order the won token would be counted twice and leave 2. Each of the two steps
    // raises its own event.
    EXPECT_EQ(broadcast, std::vector<std::string>{"luckywheel 1 tokens 2"});
    EXPECT_EQ(service->GetTokens(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"updated", "updated"}));

    // An empty list broadcasts nothing and still replaces the record.
    trace.clear();
    // No callback is given, and the answer is still applied.
    service->CollectReward(true, {});
    cloud.AnswerLast(R"({"Rewards": [], "RewardIndex": 0, "UserData": )" + Wheel("2026-05-01T10:30:00", 1, 1) + "}");
    EXPECT_EQ(broadcast.size(), 1u);
    EXPECT_EQ(service->GetConsumedFreeClaims(), 1);
    EXPECT_EQ(trace, std::vector<std::string>{"updated"});
}

TEST_F(PlayFabLuckyWheelServiceTest, TheDeveloperOptionsSendTheirKeysAndTakeTheRecord) {
    Receive(Wheel("2026-05-01T10:30:00", 1));
    service->UpdateTokens(5, {});
    service->ResetUserData({});
    service->ForceResetSoon({});
    ASSERT_EQ(cloud.calls.size(), 3u);
    EXPECT_NE(cloud.Parameter(0).find(R"("amount":5)"), std::string::npos);
    EXPECT_EQ(cloud.calls[1].functionName, "LuckyWheelResetUserData");
    EXPECT_EQ(cloud.calls[2].functionName, "LuckyWheelForceResetSoon");
    // Answers can come in any order: this one goes to the first call while the later two are still
    // open.
    cloud.AnswerPayload(0, R"({"UserData": )" + Wheel("2026-05-01T10:30:00", 6) + "}");
    EXPECT_EQ(service->GetTokens(), 6);
    std::vector<std::string> outcome;
    service->UpdateTokens(1, [&](bool success, const auto* response, const std::string& text) {
        outcome.push_back((success ? "success " : "failure ") + std::string(response ? "payload " : "null ") + text);
    });
    // A refusal by the title hands over its own text and a null response, while a failed call
    // hands over the error's message. Neither touches the 6 tokens.
    cloud.Answer(3, ModuleTests::FailedEnvelope("Debug functions are disabled"));
    service->UpdateTokens(1, [&](bool success, const auto*, const std::string& text) {
        outcome.push_back((success ? "success " : "failure ") + text);
    });
    cloud.Fail(4, ModuleTests::PlayFabErrorOf(::PlayFab::PlayFabErrorCode::ServiceUnavailable, "down"));
    EXPECT_EQ(outcome, (std::vector<std::string>{"failure null Debug functions are disabled", "failure down"}));
    EXPECT_EQ(service->GetTokens(), 6);
    EXPECT_TRUE(log.Contains("UpdateTokens errorCallback"));
}

TEST_F(PlayFabLuckyWheelServiceTest, EveryWriteOfSeenTellsItsValue) {
    EXPECT_FALSE(service->SeenLuckyWheel());
    // Writing the same value twice raises the event twice; there is no check for a change.
    service->SetSeenLuckyWheel(true);
    service->SetSeenLuckyWheel(true);
    EXPECT_TRUE(service->SeenLuckyWheel());
    EXPECT_EQ(trace, (std::vector<std::string>{"seen", "seen"}));
}

// The names the module gives for the title check are the ones it sends, and the title serves them.
TEST_F(PlayFabLuckyWheelServiceTest, EveryFunctionTheModuleCallsIsOneTheTitleServes) {
    // The calls must be made in the order of FunctionNames(), since the two lists are compared
    // element by element. None needs a record or an answer to be sent.
    service->CollectReward(true, {});
    service->ResetUserData({});
    service->UpdateTokens(1, {});
    service->ForceResetSoon({});
    std::vector<std::string> called;
    for (const auto& call : cloud.calls) called.push_back(call.functionName);
    EXPECT_EQ(called, PlayFabLuckyWheelService::FunctionNames());
    for (const auto& name : called)
        EXPECT_TRUE(::Server::SqliteTitleStore::Host().IsRegistered(name)) << name << " is not served by the title";
}

}  // namespace
}  // namespace LuckyWheelTests
