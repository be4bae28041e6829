/*
 * Checks how the service hands out a server state and when it asks for a new one.
 * ProcessReceivedData splits a state into its sub-trees, raises one event for each and then one
 * for the whole tree, and renames the type hint on the way. The refresh tests step the frame loop
 * by hand: a timer, a force flag, a block and the request in flight together decide whether
 * ApplicationIntervalDataRefresh goes out. The modules subscribed to GetIntervalDataRefreshFlags
 * name the stale data.
 */
#include <gtest/gtest.h>

#include "backend/service/BackendServiceTestSupport.h"
#include "framework/serialization/json/Json.h"

namespace BackendServiceTests {
namespace {

using ::PlayFab::PlayFabErrorCode;
using TreePtr = std::shared_ptr<Halvoran::PropertyTree>;

class BackendStateTest : public BackendServiceTest {
protected:
    // Which events a server state raised, in order, with the key each sub-tree holds.
    std::vector<std::string> Record() {
        // Later events are added to events_, which the tests read directly. Call this once for
        // each test: a second call would subscribe again and record every event twice.
        events_.clear();
        subscriptions_.push_back(service->ApplicationDataReceived().Subscribe([this](const TreePtr& tree) {
            // The part after the colon stays empty when the sub-tree lacks the key, so a wrong
            // sub-tree shows up as "applicationData:".
            events_.push_back("applicationData:" + std::string(tree->ContainsKey("shopConfig") ? "shopConfig" : ""));
        }));
        subscriptions_.push_back(service->UserDataEntryReceived().Subscribe([this](const TreePtr& tree) {
            events_.push_back("userData:" + std::string(tree->ContainsKey("chestsUserData") ? "chestsUserData" : ""));
        }));
        subscriptions_.push_back(
            service->IntervalDataReceived().Subscribe([this](const TreePtr&) { events_.push_back("whole"); }));
        return events_;
    }
    std::vector<std::string> events_;
    // Declared after events_, so the handlers are removed before the list they write to is
    // destroyed.
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

TEST_F(BackendStateTest, HandsEachSubTreeToItsEventAndTheWholeTreeLast) {
    Start();
    Record();
    LogInReady(R"({"applicationData":{"shopConfig":{}},"userData":{"chestsUserData":{}},)"
               R"("titlePublisherData":{"AccountTitles":{"T1":"Bowling"},"TitlePublishData":"p"}})");
    EXPECT_EQ(events_, (std::vector<std::string>{"applicationData:shopConfig", "userData:chestsUserData", "whole"}));
    EXPECT_EQ(service->AccountTitles(), (std::map<std::string, std::string>{{"T1", "Bowling"}}));

    // A state without the parts raises only the whole tree and keeps the publisher data.
    events_.clear();
    // Fed in directly, without a cloud call; the return value tells whether the text could be used
    // as a state.
    EXPECT_TRUE(service->ProcessReceivedData("{}"));
    EXPECT_EQ(events_, std::vector<std::string>{"whole"});
    EXPECT_EQ(service->AccountTitles().size(), 1u);
}

TEST_F(BackendStateTest, UpdateLocalUserDataRaisesTheWholeTreeAndSurvivesBadJson) {
    Start();
    Record();
    // The text is the user data itself, not a state with a "userData" key. Only the user data
    // event follows, and IntervalDataReceived is not raised.
    service->UpdateLocalUserData(R"({"chestsUserData":{"a":1}})");
    EXPECT_EQ(events_, std::vector<std::string>{"userData:chestsUserData"});
    events_.clear();
    // Broken text ends in a log line: no event is raised and no exception reaches the caller.
    service->UpdateLocalUserData("{not json");
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(log.Contains("UpdateLocalUserData: the user data is not JSON."));
}

struct TypeHintCase {
    std::string name;
    // Placed as the value of "userData" in the state, so it has to be complete JSON by itself.
    std::string input;
    std::string expected;
};

// The received tree, written back as compact text, beside the answer's "userData" as it came.
class TypeHintTest : public BackendStateTest, public ::testing::WithParamInterface<TypeHintCase> {};

TEST_P(TypeHintTest, RenamesTheTypeHintOnlyAsAnObjectKey) {
    Start();
    std::string received;
    const auto subscription = service->IntervalDataReceived().Subscribe([&](const TreePtr& tree) {
        // Writing the tree back as text shows keys and values together, so an unwanted change in
        // either would be seen.
        received = Halvoran::Serialization::Json::Json::GetJsonFromPropertyTree(tree->GetPropertyTree("userData"));
    });
    ASSERT_TRUE(service->ProcessReceivedData(R"({"userData":)" + GetParam().input + "}"));
    EXPECT_EQ(received, GetParam().expected);
}

// The first four cases rename "$type" at any depth, whatever blanks or values follow it. The
// others must come back unchanged. The hardest is the name that contains the quoted hint with a
// colon: it looks like a key to a plain text search, but it is part of a string. "$types" shows
// that the whole key has to match.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypeHintTest,
    ::testing::Values(
        TypeHintCase{"Key", R"({"$type":"A"})", R"({"core_InstanceType":"A"})"},
        TypeHintCase{"KeyWithBlankBeforeColon", R"({"$type" : "A"})", R"({"core_InstanceType":"A"})"},
        TypeHintCase{"NestedKeys", R"({"a":{"$type":"B"},"c":[{"$type":"C"}]})",
                     R"({"a":{"core_InstanceType":"B"},"c":[{"core_InstanceType":"C"}]})"},
        TypeHintCase{"KeyOfAnObject", R"({"$type":{"x":1}})", R"({"core_InstanceType":{"x":1}})"},
        TypeHintCase{"DisplayNameValue", R"({"name":"$type"})", R"({"name":"$type"})"},
        TypeHintCase{"ValueHoldingTheQuotedHint", R"({"name":"say \"$type\": hi"})", R"({"name":"say \"$type\": hi"})"},
        TypeHintCase{"ArrayEntry", R"({"list":["$type","x"]})", R"({"list":["$type","x"]})"},
        TypeHintCase{"LongerKey", R"({"$types":1})", R"({"$types":1})"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(BackendStateTest, AStringValueHoldingTheTypeHintKeepsItsText) {
    Start();
    std::string name;
    const auto subscription = service->UserDataEntryReceived().Subscribe([&](const TreePtr& tree) {
        // The slash leads from the sub-tree to its leaf. The name stays empty if the leaf is
        // missing, so the comparison below would fail.
        if (const auto leaf = tree->GetProperty("PlayerProfileServerData/displayName")) name = leaf->Value();
    });
    ASSERT_TRUE(service->ProcessReceivedData(R"({"userData":{"PlayerProfileServerData":{"displayName":"$type"}}})"));
    EXPECT_EQ(name, "$type");
}

TEST_F(BackendStateTest, HandleRewardsWithoutSubscribersDoesNothing) {
    Start();
    // Nobody listens yet, and the call simply has to return.
    service->HandleRewards({Halvoran::GameBackend::RewardData("SC", 5)}, "chest");
    std::string source;
    const auto subscription = service->RewardsReceived().Subscribe(
        [&](const std::vector<Halvoran::GameBackend::RewardData>& rewards, const std::string& from) {
            source = from + ":" + std::to_string(rewards.size());
        });
    service->HandleRewards({Halvoran::GameBackend::RewardData("SC", 5)}, "chest");
    EXPECT_EQ(source, "chest:1");
}

// --- periodic refresh ---------------------------------------------------------------------------

class BackendRefreshTest : public BackendServiceTest {
protected:
    void SetUp() override {
        BackendServiceTest::SetUp();
        // The interval is set before Start and LogInReady. The frames of these tests are one
        // second long, so ten of them make one interval.
        config->intervalDataRefresh = 10.0F;
        Start();
        LogInReady();
        // Drops the start-up call, so that the tests see only what the refresh sends.
        cloud.calls.clear();
    }
    // A module's stale-flag callback that reports what the test sets.
    Halvoran::ScopedSubscription AddModule(std::vector<std::string>& flags, int* asked = nullptr) {
        // Returns a pointer to the caller's list, not a copy. A test can change the list after
        // registering, and the list must outlive the subscription. The optional counter shows how
        // often the service asked.
        return service->GetIntervalDataRefreshFlags().Subscribe([&flags, asked]() -> const std::vector<std::string>* {
            if (asked) ++*asked;
            return &flags;
        });
    }
    std::size_t Refreshes() const { return cloud.Count("ApplicationIntervalDataRefresh"); }
};

TEST_F(BackendRefreshTest, WithNothingStaleTheTimerAsksEveryIntervalAndSendsNothing) {
    std::vector<std::string> none;
    int asked = 0;
    const auto module = AddModule(none, &asked);
    // Nine frames stay just under the interval; the tenth is the first one that asks.
    RunFrames(9);
    EXPECT_EQ(asked, 0);
    RunFrames(1);
    EXPECT_EQ(asked, 1);
    // The timer starts again even though nothing was sent, so the next question comes at frame
    // twenty.
    RunFrames(10);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Refreshes(), 0u);
}

TEST_F(BackendRefreshTest, FlagsOfAllModulesGoOutOnceEachInRegistrationOrder) {
    std::vector<std::string> first{"UserData"};
    std::vector<std::string> second{"SeasonsData", "UserData"};
    const auto a = AddModule(first);
    const auto b = AddModule(second);
    // A module may also return null instead of an empty list, which must count as nothing stale.
    const auto none = service->GetIntervalDataRefreshFlags().Subscribe([]() -> const std::vector<std::string>* {
        return nullptr;
    });
    RunFrames(10);
    ASSERT_EQ(Refreshes(), 1u);
    // "UserData" is stale in both modules but is sent once, at the place where the first module
    // named it.
    EXPECT_EQ(cloud.calls.back().parameter,
              R"({"serverVersion":0,"respComp":false,"flags":["UserData","SeasonsData"]})");
}

TEST_F(BackendRefreshTest, OneRequestInFlightAndAForcedOneGoesAfterTheAnswer) {
    std::vector<std::string> stale{"UserData"};
    const auto module = AddModule(stale);
    RunFrames(10);
    ASSERT_EQ(Refreshes(), 1u);
    EXPECT_TRUE(service->RequestInProgress());
    // Forced while the first request is still open. Thirty frames bring no second request, yet the
    // wish is kept.
    service->SetIntervalDataForceRequest(true);
    RunFrames(30);
    EXPECT_EQ(Refreshes(), 1u);

    std::vector<std::string> received;
    const auto subscription = service->UserDataEntryReceived().Subscribe([&](const TreePtr& tree) {
        received.push_back(tree->ContainsKey("shopUserData") ? "shopUserData" : "");
    });
    cloud.Answer(Envelope(R"({"userData":{"shopUserData":{}}})"));
    EXPECT_FALSE(service->RequestInProgress());
    EXPECT_EQ(received, std::vector<std::string>{"shopUserData"});
    // A single frame is enough after the answer, far less than an interval, so it is the kept
    // force and not the timer that sends this one.
    RunFrames(1);
    EXPECT_EQ(Refreshes(), 2u);
}

TEST_F(BackendRefreshTest, TheTimerDueWhileARequestIsInFlightIsCoalescedIntoIt) {
    std::vector<std::string> stale{"UserData"};
    const auto module = AddModule(stale);
    RunFrames(10);
    ASSERT_EQ(Refreshes(), 1u);
    // The interval passes three times while the request is open. Unlike a forced request, this
    // leaves nothing waiting to be sent.
    RunFrames(30);
    cloud.Answer(Envelope("{}"));
    ASSERT_FALSE(service->RequestInProgress());

    // After the answer a full interval is needed again: nine frames send nothing and the tenth
    // sends.
    RunFrames(9);
    EXPECT_EQ(Refreshes(), 1u);
    RunFrames(1);
    EXPECT_EQ(Refreshes(), 2u);
}

TEST_F(BackendRefreshTest, ABlockHoldsTheDueRefreshAndItsEndSendsItNextFrame) {
    std::vector<std::string> stale{"UserData"};
    const auto module = AddModule(stale);
    service->SetIntervalDataBlock(true);
    RunFrames(30);
    EXPECT_EQ(Refreshes(), 0u);
    // The due refresh is remembered in the flag while the timer stands at zero, so thirty blocked
    // frames do not add up to several requests.
    EXPECT_TRUE(service->IntervalDataFlag());
    EXPECT_EQ(service->intervalRefreshTimer(), 0.0F);
    service->SetIntervalDataBlock(false);
    // One frame after the block ends, the remembered refresh goes out without a new interval.
    RunFrames(1);
    EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(BackendRefreshTest, FailuresClearTheRequestInFlight) {
    std::vector<std::string> stale{"UserData"};
    const auto module = AddModule(stale);
    struct Answer {
        std::string name;
        std::function<void()> give;
        // An empty text means that this failure must leave no log line at all.
        std::string logged;
    };
    // Four ways a request can end badly. A refusal by the server is silent, and the others log
    // once. The "garbage" case gives only the start of its line, as the reason is not checked
    // here.
    const std::vector<Answer> answers{
        {"PlayFabError", [this] { cloud.Fail(PlayFabErrorOf(PlayFabErrorCode::ServiceUnavailable, "down")); },
         "IntervalDataRefresh errorCallback ServiceUnavailable"},
        {"ServerSideFailure", [this] { cloud.Answer(FailedEnvelope("busy")); }, ""},
        {"NoEnvelope", [this] { cloud.Answer("garbage"); }, "IntervalDataRefresh failed. Reason: "},
        {"StateNotAnObject", [this] { cloud.Answer(Envelope("[]")); },
         "IntervalDataRefresh failed. Reason: The server state is not a JSON object."},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        log.Clear();
        // Forcing saves waiting for the timer in every round. It works only if the round before
        // has cleared its request, so one stuck failure would stop the next round too.
        service->SetIntervalDataForceRequest(true);
        RunFrames(1);
        ASSERT_TRUE(service->RequestInProgress());
        answer.give();
        EXPECT_FALSE(service->RequestInProgress());
        if (answer.logged.empty()) {
            EXPECT_TRUE(log.Messages().empty());
        } else {
            EXPECT_EQ(log.Count(answer.logged), 1);
        }
        RunFrames(1);
    }
}

// Kept apart from the refresh fixture, whose SetUp already logs in.
class BackendNotReadyTest : public BackendServiceTest {};

TEST_F(BackendNotReadyTest, AForcedRequestWaitsUntilTheServiceIsReady) {
    Start();
    std::vector<std::string> stale{"UserData"};
    const auto module = service->GetIntervalDataRefreshFlags().Subscribe(
        [&stale]() -> const std::vector<std::string>* { return &stale; });
    // Set before any login. The request is held for thirty frames, survives the login and goes out
    // with the first frame after it.
    service->SetIntervalDataForceRequest(true);
    RunFrames(30);
    EXPECT_EQ(cloud.Count("ApplicationIntervalDataRefresh"), 0u);
    LogInReady();
    RunFrames(1);
    EXPECT_EQ(cloud.Count("ApplicationIntervalDataRefresh"), 1u);
}

TEST_F(BackendRefreshTest, AModuleRemovedFromTheListIsNoLongerAsked) {
    std::vector<std::string> stale{"UserData"};
    int asked = 0;
    {
        // The inner scope ends the subscription, which takes the module off the list.
        const auto module = AddModule(stale, &asked);
        RunFrames(10);
        EXPECT_EQ(asked, 1);
    }
    // Without this answer the open request alone would keep the service from asking, and the last
    // check would prove nothing about the removal.
    cloud.Answer(Envelope("{}"));
    RunFrames(10);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace BackendServiceTests
