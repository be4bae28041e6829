/*
 * Runs ServerDateTimeService against an HTTP server on the loopback address, once for each of
 * three request processor classes. The fixture registers the types, starts a server with four
 * routes and builds a service from JSON text that allows a single attempt. A test calls Start,
 * runs frames until Ended holds, and then looks at the received time, the failure count, the parse
 * errors and the log. The outcome has to be the same for all three processors, but the log texts
 * differ between the engine request and the other two, so the text checks branch on
 * IsEngineRequest.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "framework/datetime/ServerTimeTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/InitializationTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/LoopbackServer.h"
#include "platform/engine/PlayerLoop.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

using Halvoran::DateTime;
using Halvoran::ServerDateTimeService;

namespace {

// Both attempt classes against a real endpoint on the loopback address.
class ServerTimeHttpTest : public ::testing::TestWithParam<const char*> {
protected:
    // The processor class reaches the service as a name inside the JSON text, so the types are
    // registered before the first test starts a service.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Initialization::RegisterInitializationTypes(registry);
        Halvoran::ServerTime::RegisterServerTimeTypes(registry);
    }

    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.5);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        host = std::make_shared<Halvoran::Engine::FrameHostService>();
        host->Initialize();
        server.Http().Get("/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("2024-03-01 12:00:00", "text/plain");
        });
        server.Http().Get("/garbage", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("garbage", "text/plain");
        });
        // The body is a valid date on purpose: a service that parsed it without looking at the
        // status would report a received time, and the test for this route would notice.
        server.Http().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("2024-03-01 12:00:00", "text/plain");
        });
        // The body would be a good answer if it got through, so an attempt that waited too long
        // would show up as a received time instead of a failure.
        server.Http().Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            server.Stall();
            response.set_content("2024-03-01 12:00:00", "text/plain");
        });
        server.Start();
    }

    // The service goes first, so the callbacks run below find the fixture's hold on it already
    // dropped. The host was handed to the service and is therefore released after it.
    void TearDown() override {
        service.reset();
        server.Stop();
        // Late callbacks of abandoned attempts find nothing to call.
        Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        host.reset();
        Engine::PlayerLoop::Reset();
    }

    // One attempt in all, so that each test sees the outcome of exactly one exchange.
    void Start(const std::string& path, int timeout = 5) {
        // The values are pasted in without escaping, so a path with a quote or backslash would
        // break the JSON. Start("/stall", 1) ends the text with "timeout": 1, while the other
        // tests take the default of 5.
        const std::string json = std::string("{\"core_time\": {\"requestURL\": \"") + server.Url(path) +
                                 "\", \"requestProcessor\": \"" + GetParam() +
                                 "\", \"startupRetryAttempts\": 1, \"timeout\": " + std::to_string(timeout) + "}}";
        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
        service = std::make_shared<ServerDateTimeService>(ServerDateTimeService::Environment{std::make_shared<Halvoran::Config::Config>(*tree), host});
        // The handlers are added before Initialize, which starts the exchange, so no outcome can
        // slip by unrecorded. They capture the fixture, which drops the service in TearDown while
        // its own members still exist.
        service->ParseError().Add([this](const std::string& message) { parseErrors.push_back(message); });
        service->FailedToReceive().Add([this] { ++failed; });
        service->Initialize();
    }

    // A parse error alone does not end the wait; the failure that goes with it does.
    bool Ended() const { return service->WasReceived() || failed > 0; }
    bool IsEngineRequest() const { return std::string(GetParam()) == "Halvoran.ServerTime.EngineWebTimeRequest"; }

    // Declared first and so destroyed last: lines written while the other members go away still
    // meet a live capture.
    TestSupport::LogCapture log;
    WebTests::LoopbackServer server;
    std::shared_ptr<Halvoran::Engine::FrameHostService> host;
    std::shared_ptr<ServerDateTimeService> service;
    std::vector<std::string> parseErrors;
    int failed = 0;
};

TEST_P(ServerTimeHttpTest, AGoodAnswerSetsTheTime) {
    Start("/time");
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return Ended(); }));
    ASSERT_TRUE(service->WasReceived());
    EXPECT_EQ(service->Received(), DateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_TRUE(parseErrors.empty());
    if (IsEngineRequest()) {
        EXPECT_EQ(log.Count("ServerDateTime request result. Response code: 200"), 1);
    }
}

TEST_P(ServerTimeHttpTest, AnAnswerThatIsNoDateRaisesParseError) {
    Start("/garbage");
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return Ended(); }));
    EXPECT_FALSE(service->WasReceived());
    // An unreadable body raises two events, the parse error and the failed attempt.
    EXPECT_EQ(failed, 1);
    const std::string expected =
        IsEngineRequest()
            ? "Error with server response when parsing date & time.\nStatusCode: 200\nReceived data: garbage"
            : "Error with server response when parsing date & time.\n Received data: garbage.";
    // Comparing the whole list also proves that the error was raised once, not just that its text
    // is right.
    EXPECT_EQ(parseErrors, (std::vector<std::string>{expected}));
}

TEST_P(ServerTimeHttpTest, AnErrorStatusIsAFailedAttempt) {
    Start("/broken");
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return Ended(); }));
    EXPECT_FALSE(service->WasReceived());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(parseErrors.empty());
    if (IsEngineRequest())
        EXPECT_EQ(
            log.Count(
                "ServerDateTime request result. Response code: 500 Error message: HTTP/1.1 500 Internal Server Error"),
            1);
    else
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "ServerDateTime request result. Response code: 500."), 1);
}

TEST_P(ServerTimeHttpTest, ASilentEndpointTimesOut) {
    using namespace std::chrono_literals;
    // Clock and transfer have to exist before Start, because the request begins inside it: Started
    // is checked right afterwards, with no frame run in between.
    auto clock = std::make_shared<TestSupport::ManualClock>();
    TestSupport::FakeHttpTransfer transfer(clock);
    Start("/stall", 1);
    ASSERT_TRUE(transfer.Started());
    // With a time-out of 1 s, 999 ms is the last whole millisecond before the limit. The five
    // frames give a time-out that fires too early the chance to show itself.
    clock->Advance(999ms);
    for (int frame = 0; frame < 5; ++frame) Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Ended()) << "the time-out of one second has not passed yet";
    // The clock now stands at exactly 1000 ms after the start, so reaching the limit already
    // counts as timed out.
    clock->Advance(1ms);
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return Ended(); }));
    EXPECT_FALSE(service->WasReceived());
    EXPECT_EQ(failed, 1);
    if (IsEngineRequest())
        EXPECT_EQ(log.Count("ServerDateTime request result. Response code: 0 Error message: Request timeout"), 1);
    else
        EXPECT_EQ(
            log.Count(Engine::LogType::Warning,
                      "ServerDateTime request result. Response is null. Error message: The operation has timed out."),
            1);
}

INSTANTIATE_TEST_SUITE_P(AttemptClasses, ServerTimeHttpTest,
                         ::testing::Values("Halvoran.ServerTime.EngineWebTimeRequest", "Halvoran.HttpClientTimeRequest",
                                           "Halvoran.ServerTime.CoreWebRequestTimeRequest"),
                         [](const ::testing::TestParamInfo<const char*>& testInfo) {
                             // GoogleTest does not accept dots in parameter names, so the part
                             // after the last dot is used: "Halvoran.HttpClientTimeRequest" gives
                             // "HttpClientTimeRequest". A name without a dot would stay whole,
                             // since npos + 1 wraps to 0. The shortened names must differ from one
                             // another.
                             const std::string typeName = testInfo.param;
                             return typeName.substr(typeName.rfind('.') + 1);
                         });

}  // namespace
