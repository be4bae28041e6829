/*
 * Checks a service that asks a server for the date and then carries the answer forward on a local
 * clock. The service creates its request class from a name in the config, so the tests register a
 * scripted class that answers inside Send and point the config at it. Time comes from a simulated
 * player loop in half-second frames, which makes retry moments and elapsed seconds exact. Event
 * counters, recorded send times and captured log lines together show what each request did.
 * Further tests cover the two clock sources and the validation of the config node.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/datetime/EngineTimeSpanSource.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/datetime/ServerTimeTypes.h"
#include "framework/datetime/TickCount.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/InitializationTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/LoopbackServer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

using Halvoran::DateTime;
using Halvoran::ServerDateTimeService;
using Halvoran::ServerTime::ITimeRequest;
using Halvoran::ServerTime::ServerDateTimeConfigNode;
using Halvoran::ServerTime::TickCount;

namespace {

// An attempt that answers at once from a script: each Send takes the next answer (a body
// text), an empty optional fails the attempt, an empty script fails every attempt.
class ScriptedTimeRequest : public ITimeRequest {
public:
    // Both are static because the service makes the request object itself, leaving a test no
    // instance to hand a script to. They outlive each test, so SetUp clears them, and a test that
    // starts several services has to clear the send times between rounds.
    static inline std::deque<std::optional<std::string>> answers;
    static inline std::vector<double> sendTimes;

    // Keeps the service so that ReceivedDate can report a text it cannot parse; it has to run
    // before that call.
    void Prepare(ServerDateTimeService& service) override { service_ = &service; }
    Halvoran::Event<ITimeRequest&>& Completed() override { return completed_; }
    // Raises the completion event before returning, so the service deals with the outcome inside
    // its own call to Send and no frame has to pass. The time is recorded first, so failed
    // attempts are counted as well. On a new instance an empty script leaves answer_ unset, which
    // Success reports as a failure.
    bool Send() override {
        sendTimes.push_back(Engine::Time::RealtimeSinceStartupAsDouble());
        if (!answers.empty()) {
            answer_ = answers.front();
            answers.pop_front();
        }
        completed_.Invoke(*this);
        return true;
    }
    bool IsCompleted() const override { return true; }
    bool Success() const override { return answer_.has_value(); }
    // Meant for a successful attempt only, since it dereferences answer_. An attempt can thus
    // succeed and still give no date: the text "garbage" goes to OnParseError as "not a date:
    // garbage" and the result is empty.
    std::optional<DateTime> ReceivedDate() override {
        DateTime date;
        if (DateTime::TryParse(*answer_, date)) return date;
        service_->OnParseError("not a date: " + *answer_);
        return std::nullopt;
    }

private:
    ServerDateTimeService* service_ = nullptr;
    std::optional<std::string> answer_;
    Halvoran::Event<ITimeRequest&> completed_;
};

// The registration and the config written by StartScripted both use this name; it is the only link
// between the service and the scripted class.
constexpr const char* Scripted = "Tests.ServerTime.ScriptedTimeRequest";
constexpr const char* FailedLine = "Server Date Time request failed";

class ServerDateTimeServiceTest : public ::testing::Test {
protected:
    // Runs once for the suite because the registry is shared and outlasts the single test. The
    // scripted class is also declared as an ITimeRequest here, since the service refuses a class
    // that is no attempt.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Initialization::RegisterInitializationTypes(registry);
        Halvoran::ServerTime::RegisterServerTimeTypes(registry);
        registry.Class<ScriptedTimeRequest>(Scripted, "Tests").Implements<ITimeRequest>();
    }

    // The host has to be initialized before any Start, which passes it to the service. Marking the
    // current thread as the main one matters because the engine clock source behaves differently
    // on other threads.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.5);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        host = std::make_shared<Halvoran::Engine::FrameHostService>();
        host->Initialize();
        ScriptedTimeRequest::answers.clear();
        ScriptedTimeRequest::sendTimes.clear();
    }

    // The service was given the host, so it is released first, and the loop is reset once both are
    // gone.
    void TearDown() override {
        service.reset();
        host.reset();
        Engine::PlayerLoop::Reset();
    }

    // A started service over node "core_time" with an endpoint and these members (JSON object body).
    void Start(const std::string& node) { StartWithoutEndpoint("\"requestURL\": \"https://time.test/now\", " + node); }
    void StartWithoutEndpoint(const std::string& node) {
        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson("{\"core_time\": {" + node + "}}");
        service = std::make_shared<ServerDateTimeService>(ServerDateTimeService::Environment{std::make_shared<Halvoran::Config::Config>(*tree), host});
        // The handlers have to be in place before Initialize. The scripted request answers during
        // that call, so a handler added afterwards would miss the first answer and received would
        // stay at 0.
        service->ReceivedSuccessfully().Add([this] { ++received; });
        service->FailedToReceive().Add([this] { ++failed; });
        service->ParseError().Add([this](const std::string& message) { parseErrors.push_back(message); });
        service->Initialize();
    }
    // The extra members are given without a leading comma, which is added here only when there are
    // any.
    void StartScripted(const std::string& more = {}) {
        Start(std::string("\"requestProcessor\": \"") + Scripted + "\"" + (more.empty() ? "" : ", " + more));
    }

    // Turns seconds into whole frames, rounded to the nearest: 30.5 gives 61.5 and is cut to 61
    // frames. The 0.5 used as divisor has to match the frame time set in SetUp, or every expected
    // moment shifts.
    static void RunSeconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / 0.5 + 0.5)); }

    TestSupport::LogCapture log;
    std::shared_ptr<Halvoran::Engine::FrameHostService> host;
    std::shared_ptr<ServerDateTimeService> service;
    int received = 0;
    int failed = 0;
    std::vector<std::string> parseErrors;
};

// The script is empty, so the first attempt has already failed here. The request still counts as
// pending because the default start-up rule keeps retrying.
TEST_F(ServerDateTimeServiceTest, BeforeAnyAnswerCurrentIsTheMinimumValue) {
    StartScripted();
    EXPECT_FALSE(service->WasReceived());
    EXPECT_EQ(service->Received(), DateTime::MinValue);
    EXPECT_EQ(service->Current(), DateTime::MinValue);
    EXPECT_EQ(service->SecondsSinceTimeReceived(), 0.0);
    EXPECT_TRUE(service->IsDateTimeRequestPending());
}

TEST_F(ServerDateTimeServiceTest, CurrentAdvancesOnTheLocalClockFromTheAnswer) {
    // Moves the clock away from zero before the answer arrives. A service that measured from
    // engine start would then report 130.5 seconds below instead of 30.5.
    RunSeconds(100.0);
    ASSERT_EQ(Engine::Time::RealtimeSinceStartup(), 100.0f);
    ScriptedTimeRequest::answers = {"2024-03-01 12:00:00"};
    StartScripted();
    EXPECT_TRUE(service->WasReceived());
    EXPECT_FALSE(service->IsDateTimeRequestPending());
    EXPECT_EQ(received, 1);
    RunSeconds(30.5);
    // Exact comparison works because half a second has an exact binary form, so adding up frames
    // brings no rounding error.
    EXPECT_EQ(service->SecondsSinceTimeReceived(), 30.5);
    EXPECT_EQ(service->Current(), DateTime(2024, 3, 1, 12, 0, 30, 500));
    EXPECT_EQ(service->Received(), DateTime(2024, 3, 1, 12, 0, 0));
}

// With the default interval of 5 seconds, attempts fall at 0, 5, 10 and so on up to 50, which
// makes 11. None of them is final, so neither the failure event nor the failure line may appear.
TEST_F(ServerDateTimeServiceTest, StartUpRetriesEveryIntervalWithoutEnd) {
    StartScripted();
    RunSeconds(50.0);
    const double start = ScriptedTimeRequest::sendTimes.front();
    ASSERT_EQ(ScriptedTimeRequest::sendTimes.size(), 11u);
    for (std::size_t i = 0; i < ScriptedTimeRequest::sendTimes.size(); ++i)
        EXPECT_DOUBLE_EQ(ScriptedTimeRequest::sendTimes[i] - start, 5.0 * static_cast<double>(i));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(log.Count(FailedLine), 0);
    EXPECT_TRUE(service->IsDateTimeRequestPending());
}

// The setting counts attempts in total, not retries after the first, and 0 still sends once. With
// 4 attempts and a 1 second interval the sends fall at 0, 1, 2 and 3 seconds; the remaining time
// would reveal a fifth. The failure event comes once per request, not once per attempt.
TEST_F(ServerDateTimeServiceTest, AttemptCountsFollowTheRetryRule) {
    struct Case {
        int attempts;
        std::size_t sends;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}}) {
        // One test starts four services, so what the previous round left in the static list and
        // the counter has to go first.
        ScriptedTimeRequest::sendTimes.clear();
        failed = 0;
        StartScripted("\"startupRetryAttempts\": " + std::to_string(c.attempts) + ", \"startupRetryInterval\": 1");
        RunSeconds(20.0);
        EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), c.sends) << c.attempts;
        EXPECT_EQ(failed, 1) << c.attempts;
        EXPECT_FALSE(service->IsDateTimeRequestPending());
        service.reset();
    }
}

TEST_F(ServerDateTimeServiceTest, RefreshFailingTwiceCallsBackOnceAfterTheSecondAttempt) {
    ScriptedTimeRequest::answers = {"2024-03-01 12:00:00"};
    StartScripted();
    RunSeconds(10.0);
    const DateTime before = service->Current();

    int successes = 0;
    int failures = 0;
    // The start-up request was the first send. This call makes the second at once, and its failure
    // stays silent because one more attempt is due.
    service->RefreshDateTimeFromServer([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 2u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(log.Count(FailedLine), 0);
    // A single frame is enough for the manual retry to fall due. Only now, after the last attempt,
    // do the callback, the event and the log line appear, each once.
    RunSeconds(0.5);
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 3u);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.Count(FailedLine), 1);
    // The last answer and its clock stay.
    EXPECT_EQ(service->Received(), DateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_EQ(service->Current(), before.AddSeconds(0.5));
    // Shows that the refresh ends after its two attempts and does not fall back to the endless
    // start-up rule.
    RunSeconds(5.0);
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 3u);
}

// A refused call runs its failure callback at once but sends nothing and leaves the failed event
// alone to the request in progress, so callers are not left waiting.
TEST_F(ServerDateTimeServiceTest, RequestsWhileOneIsPendingOrAfterTheAnswerOnlyWarn) {
    StartScripted();
    int failures = 0;
    service->RefreshDateTimeFromServer({}, [&] { ++failures; });
    service->ResendDateTimeSetRequest({}, [&] { ++failures; });
    service->RequestDateTime({{}, [&] { ++failures; }, 1.0f, 1});
    EXPECT_EQ(failures, 3);
    // Two of the three refusals share one text and the third has its own, so the two are counted
    // separately.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "[Server DateTime] Another request is already pending"), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "[Server DateTime] Another request for is already pending"), 1);
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 1u);

    // The start-up request is still retrying and picks up this answer at its next attempt, 5
    // seconds after the first.
    ScriptedTimeRequest::answers = {"2024-03-01 12:00:00"};
    RunSeconds(5.0);
    ASSERT_TRUE(service->WasReceived());
    service->ResendDateTimeSetRequest({}, [&] { ++failures; });
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "[Server DateTime] The time was already received. Use `RefreshDateTimeFromServer` to force "
                        "refresh"),
              1);

    // Once a date is held, a resend is refused, but a refresh goes ahead and replaces it. The
    // answer comes inside the call, so no frames are needed before the checks.
    ScriptedTimeRequest::answers = {"2024-03-02 08:00:00"};
    int successes = 0;
    service->RefreshDateTimeFromServer([&] { ++successes; }, {});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(service->Received(), DateTime(2024, 3, 2, 8, 0, 0));
}

TEST_F(ServerDateTimeServiceTest, AnAnswerThatIsNoDateRaisesParseErrorAndCountsAsFailure) {
    // The first text arrives but is no date, so the attempt counts as failed and the normal retry
    // fetches the second text 5 seconds later.
    ScriptedTimeRequest::answers = {"garbage", "2024-03-01 12:00:00"};
    StartScripted();
    EXPECT_EQ(parseErrors, (std::vector<std::string>{"not a date: garbage"}));
    EXPECT_FALSE(service->WasReceived());
    RunSeconds(5.0);
    EXPECT_TRUE(service->WasReceived());
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 2u);
}

TEST_F(ServerDateTimeServiceTest, ReturningFromTheBackgroundAsksAgainWhenConfigured) {
    for (const bool configured : {false, true}) {
        ScriptedTimeRequest::sendTimes.clear();
        // Refilled in each round because the unconfigured one leaves its second answer unused. The
        // hour tells which answer was taken: 12 for the first, 13 for the one asked for after the
        // pause.
        ScriptedTimeRequest::answers = {"2024-03-01 12:00:00", "2024-03-01 13:00:00"};
        StartScripted(std::string("\"updateOnBackFromBackground\": ") + (configured ? "true" : "false"));
        Engine::PlayerLoop::SetApplicationPaused(true);
        Engine::PlayerLoop::SetApplicationPaused(false);
        EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), configured ? 2u : 1u);
        EXPECT_EQ(service->Received().Hour(), configured ? 13 : 12);
        // After deinitialization the service no longer follows the pauses.
        service->Deinitialize();
        // The script may be used up by now, but Send records its time even then, so an attempt
        // made after deinitialization would still raise the count.
        Engine::PlayerLoop::SetApplicationPaused(true);
        Engine::PlayerLoop::SetApplicationPaused(false);
        EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), configured ? 2u : 1u);
        service.reset();
    }
}

TEST_F(ServerDateTimeServiceTest, ClassesThatCannotBeMadeAreHandled) {
    // Limiting the start-up to one attempt makes the failure final at once, so the event can be
    // checked without running any frames.
    Start("\"requestProcessor\": \"Nowhere.Request\", \"startupRetryAttempts\": 1");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Could not create request of type Nowhere.Request"), 1);
    EXPECT_EQ(failed, 1);
    service.reset();

    // A class that is no attempt is refused the same way.
    Start("\"requestProcessor\": \"Halvoran.ServerTime.TickCount\", \"startupRetryAttempts\": 1");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Could not create request of type Halvoran.ServerTime.TickCount"), 1);
    service.reset();

    ScriptedTimeRequest::answers = {"2024-03-01 12:00:00"};
    // A clock that cannot be made does not cost the answer: the date is accepted, but nothing is
    // added to it, so Current is unchanged ten seconds later.
    StartScripted("\"spanSource\": \"Nowhere.Clock\"");
    ASSERT_TRUE(service->WasReceived());
    RunSeconds(10.0);
    EXPECT_EQ(service->Current(), DateTime(2024, 3, 1, 12, 0, 0));
}

// No counter is injected here, so only a range is checked; exact spans are covered by
// TickCountTest.
TEST_F(ServerDateTimeServiceTest, TheTickCountSpanSourceCanBeConfigured) {
    ScriptedTimeRequest::answers = {"2024-03-01 12:00:00"};
    StartScripted("\"spanSource\": \"Halvoran.ServerTime.TickCount\"");
    ASSERT_TRUE(service->WasReceived());
    EXPECT_GE(service->SecondsSinceTimeReceived(), 0.0);
    EXPECT_LT(service->SecondsSinceTimeReceived(), 60.0);
}

// Sends fall at 0 and 5 seconds. The 20 seconds run after the service is gone have room for four
// more, and none may happen. Ending a request this way is not a failure, so the failed event stays
// silent.
TEST_F(ServerDateTimeServiceTest, DeinitializationEndsAPendingRequest) {
    StartScripted();
    RunSeconds(5.0);
    ASSERT_EQ(ScriptedTimeRequest::sendTimes.size(), 2u);
    service->Deinitialize();
    EXPECT_FALSE(service->IsDateTimeRequestPending());
    // The framework lets the instance go; its retry wait must not outlive it.
    service.reset();
    RunSeconds(20.0);
    EXPECT_EQ(ScriptedTimeRequest::sendTimes.size(), 2u);
    EXPECT_EQ(failed, 0);
}

// The event counts three failures, one for the start and one for each manual call, while only the
// two manual calls have callbacks. The message about the gap still appears just once, and
// comparing the whole log shows that nothing else was written.
TEST_F(ServerDateTimeServiceTest, WithoutAnEndpointNothingIsAskedAndTheGapIsSaidOnce) {
    StartWithoutEndpoint(std::string("\"requestProcessor\": \"") + Scripted + "\"");
    EXPECT_FALSE(service->IsDateTimeRequestPending());
    RunSeconds(600.0);
    int failures = 0;
    service->RefreshDateTimeFromServer({}, [&] { ++failures; });
    service->ResendDateTimeSetRequest({}, [&] { ++failures; });
    RunSeconds(60.0);

    EXPECT_TRUE(ScriptedTimeRequest::sendTimes.empty());
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(failed, 3);
    EXPECT_FALSE(service->WasReceived());
    EXPECT_EQ(service->Current(), DateTime::MinValue);
    EXPECT_EQ(log.Count(Engine::LogType::Log, ServerDateTimeService::NoEndpointMessage), 1);
    EXPECT_EQ(log.Count(FailedLine), 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{ServerDateTimeService::NoEndpointMessage}));
}

TEST_F(ServerDateTimeServiceTest, TheShippedConfigurationKeepsTheDefaults) {
    Engine::Resources::SetRootFolder({});
    const auto text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text);
    const auto config = std::make_shared<Halvoran::Config::Config>(
        *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text));
    const auto node =
        config->GetDeserializedPropertyTree<ServerDateTimeConfigNode>(ServerDateTimeConfigNode::ConfigKey);
    ASSERT_TRUE(node);
    // The expected values come from a default-constructed node instead of literals, so a default
    // changed in code but not in a shipped file that sets it fails here.
    const ServerDateTimeConfigNode defaults;
    EXPECT_EQ(node->requestProcessor, defaults.requestProcessor);
    EXPECT_EQ(node->spanSource, defaults.spanSource);
    EXPECT_EQ(node->startupRetryAttempts, defaults.startupRetryAttempts);
    EXPECT_EQ(node->manualRetryInterval, defaults.manualRetryInterval);
    EXPECT_EQ(node->timeout, defaults.timeout);
}

// The last case crosses the wrap of the counter: 499 steps to INT32_MAX, one to INT32_MIN and 500
// more make 1000 milliseconds, or 1.0 second. Plain signed subtraction would overflow on these
// values, so the span has to be taken with wrapping arithmetic.
TEST(TickCountTest, SpansAreWholeMillisecondsInThirtyTwoBits) {
    struct Case {
        std::int32_t start;
        std::int32_t now;
        double seconds;
    };
    const Case cases[] = {{1000, 62500, 61.5}, {0, 0, 0.0}, {INT32_MAX - 499, INT32_MIN + 500, 1.0}};
    for (const auto& c : cases) {
        std::int32_t counter = c.start;
        // The source reads the counter once on construction, which fixes the start. The lambda
        // holds a reference, so assigning counter afterwards moves the clock.
        const TickCount source([&counter] { return counter; });
        EXPECT_EQ(source.TicksWhenReceived(), c.start);
        counter = c.now;
        EXPECT_DOUBLE_EQ(source.SecondsSinceReceived(), c.seconds);
    }
    const TickCount system;
    EXPECT_GE(system.SecondsSinceReceived(), 0.0);
}

TEST(EngineTimeSpanSourceTest, TheMomentIsRecordedOnTheMainThread) {
    Engine::PlayerLoop::Reset();
    Engine::PlayerLoop::SetFrameTime(0.5);
    Halvoran::Utility::ThreadUtility::SetMainThreadId();
    // Runs callbacks left over from earlier tests, so that the later call handles only what the
    // worker queued.
    Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    Engine::PlayerLoop::RunFrames(4);
    const Halvoran::ServerTime::EngineTimeSpanSource onMain;
    EXPECT_EQ(onMain.ReceivedTimestamp(), 2.0f);

    std::unique_ptr<Halvoran::ServerTime::EngineTimeSpanSource> fromWorker;
    // Joining at once guarantees that the object is complete before the main thread reads it.
    std::thread([&] { fromWorker = std::make_unique<Halvoran::ServerTime::EngineTimeSpanSource>(); }).join();
    Engine::PlayerLoop::RunFrames(2);
    // Off the main thread the moment is not recorded directly but left to a queued callback. It
    // reads 0 until the callbacks run, and then takes the time of that run, 3.0 after six frames,
    // not the 2.0 at which the object was built.
    EXPECT_EQ(fromWorker->ReceivedTimestamp(), 0.0f);
    Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(fromWorker->ReceivedTimestamp(), 3.0f);
    EXPECT_EQ(fromWorker->SecondsSinceReceived(), 0.0);
    EXPECT_EQ(onMain.SecondsSinceReceived(), 1.0);
    Engine::PlayerLoop::Reset();
}

// A URL that already starts with https is left alone, even with "http" in its path. When the
// scheme is http, the later occurrence changes too, as the third case shows. The processor name is
// replaced only in the first case; the other names stay as they are.
TEST(ServerDateTimeConfigNodeTest, EditingMovesFormerSettingsToTheirPresentForm) {
    struct Case {
        std::string url;
        std::string processor;
        std::string expectedUrl;
        std::string expectedProcessor;
        bool warns;
    };
    const Case cases[] = {
        {"http://time.example/now", "Halvoran.ServerTime.CoreWebRequestTimeRequest", "https://time.example/now",
         "Halvoran.HttpClientTimeRequest", true},
        {"https://time.example/http", "Halvoran.ServerTime.EngineWebTimeRequest", "https://time.example/http",
         "Halvoran.ServerTime.EngineWebTimeRequest", false},
        {"http://a/http", "x", "https://a/https", "x", true},
    };
    for (const auto& c : cases) {
        // A new capture in each round lets the warning count start from zero.
        TestSupport::LogCapture log;
        ServerDateTimeConfigNode node;
        node.requestURL = c.url;
        node.requestProcessor = c.processor;
        node.OnValidate();
        EXPECT_EQ(node.requestURL, c.expectedUrl);
        EXPECT_EQ(node.requestProcessor, c.expectedProcessor);
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "Service Date Time does not support http"), c.warns ? 1 : 0);
    }
}

}  // namespace
