/*
 * Drives PolledWebRequest as a caller does, by sending a request and polling IsDone, mostly
 * against a loopback HTTP server with an ordinary, a 404 and a stalling route. The outcome is then
 * read from the result, response code and error text. The timeout test uses a manual clock and a
 * fake transfer instead, so no real second has to pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "framework/web/LoopbackServer.h"
#include "platform/engine/HttpTransfer.h"
#include "support/FakeHttpTransfer.h"
#include "support/ManualClock.h"

namespace {

using Engine::PolledWebRequest;

class EngineWebRequestTest : public ::testing::Test {
protected:
    // The routes are registered before the server starts, so no request can arrive while one is
    // still missing.
    void SetUp() override {
        server.Http().Get("/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Server", "loopback");
            response.set_content("2024-03-01 12:00:00", "text/plain");
        });
        server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        server.Http().Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // The handler sets no content until Stall returns, so a request to this route stays
            // unanswered for that long.
            server.Stall();
            response.set_content("late", "text/plain");
        });
        server.Start();
    }

    // Polls as game code does, once per "frame", up to a cap.
    static bool PollUntilDone(const PolledWebRequest& request) {
        // False means the cap was reached without an end, which is why the tests ASSERT on it
        // before they read results.
        return WebTests::PumpUntil([&] { return request.IsDone(); });
    }

    WebTests::LoopbackServer server;
};

TEST_F(EngineWebRequestTest, PolledGetDeliversBodyCodeAndHeaders) {
    auto request = PolledWebRequest::Get(server.Url("/time"));
    EXPECT_FALSE(request->IsDone());
    // InProgress is also the result of a request that has not been sent yet.
    EXPECT_EQ(request->GetResult(), PolledWebRequest::Result::InProgress);
    ASSERT_TRUE(request->SendWebRequest());
    // A request can be sent once; a second call is refused with false and does not disturb the one
    // under way.
    EXPECT_FALSE(request->SendWebRequest());
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->GetResult(), PolledWebRequest::Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "2024-03-01 12:00:00");
    EXPECT_TRUE(request->Error().empty());
    // The server sets "X-Server" but the lookup uses lower case: header names are matched without
    // regard to case.
    EXPECT_EQ(request->GetResponseHeader("x-server"), "loopback");
}

TEST_F(EngineWebRequestTest, ErrorsAreResultsNotExceptions) {
    struct Case {
        std::string url;
        PolledWebRequest::Result result;
        long code;
        std::string error;
    };
    // The 404 got an HTTP answer, so it keeps its code and status line. The other two never got
    // one and report code 0; a file URL has to fail in the same way rather than return a local
    // file.
    const Case cases[] = {
        {server.Url("/missing"), PolledWebRequest::Result::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:1/", PolledWebRequest::Result::ConnectionError, 0, ""},
        {"file:///etc/hostname", PolledWebRequest::Result::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        auto request = PolledWebRequest::Get(c.url);
        request->SendWebRequest();
        ASSERT_TRUE(PollUntilDone(*request)) << c.url;
        EXPECT_EQ(request->GetResult(), c.result) << c.url;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
        // An empty expected text means that the wording is left open, but some error must still be
        // given.
        if (!c.error.empty())
            EXPECT_EQ(request->Error(), c.error) << c.url;
        else
            EXPECT_FALSE(request->Error().empty()) << c.url;
    }
}

TEST_F(EngineWebRequestTest, ASilentServerTimesOutAfterTheWholeRequestsSeconds) {
    auto clock = std::make_shared<TestSupport::ManualClock>();
    // Set up before the request is created and sent, so the exchange is started on this transfer
    // and follows the manual clock.
    TestSupport::FakeHttpTransfer transfer(clock);
    auto request = PolledWebRequest::Get(server.Url("/stall"));
    request->SetTimeout(1);
    request->SendWebRequest();
    const auto exchange = transfer.Started();
    ASSERT_TRUE(exchange);
    // SetTimeout takes seconds and the transfer milliseconds: 1 becomes 1000, as a limit on the
    // whole exchange.
    EXPECT_EQ(exchange->Options().totalTimeoutMs, 1000);
    // Moves exactly to the limit, so reaching 1000 ms already counts as a timeout.
    clock->Advance(std::chrono::seconds(1));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->GetResult(), PolledWebRequest::Result::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Error(), "Request timeout");
}

TEST_F(EngineWebRequestTest, AbortEndsARunningRequestAndReleaseIsSafe) {
    auto request = PolledWebRequest::Get(server.Url("/stall"));
    request->SendWebRequest();
    // An aborted request still ends through polling, with its own error text that tells it apart
    // from a timeout.
    request->Abort();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->GetResult(), PolledWebRequest::Result::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");

    // Released while the transfer runs: the transfer ends by itself, nothing dangles.
    auto released = PolledWebRequest::Get(server.Url("/stall"));
    released->SendWebRequest();
    // Nothing polls this request any more, so its transfer has to finish without an owner.
    released.reset();
}

}  // namespace
