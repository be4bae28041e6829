#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/FileDownloaderStatusCode.h"
#include "framework/web/SafePaths.h"
#include "framework/web/UrlEncodedPayload.h"
#include "framework/web/WebRequest.h"
#include "framework/web/LoopbackServer.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

using Halvoran::Utility::ThreadUtility;
using Halvoran::Web::FileDownloaderStatusCode;
using Halvoran::Web::SafePaths;
using Halvoran::Web::UrlEncodedPayload;
using Halvoran::Web::WebRequest;

namespace {

TEST(UrlEncodedPayloadTest, EncodesValuesButNotNamesInMapOrder) {
    struct Case {
        UrlEncodedPayload::Parameters parameters;
        std::string expected;
    };
    const Case cases[] = {
        {{{"a", "1"}, {"b", "x y"}}, "?a=1&b=x%20y"},
        {{}, ""},
        {{{"z", "last"}, {"a", "first"}}, "?z=last&a=first"},
        {{{"q", "a&b=c/~-._é"}}, "?q=a%26b%3Dc%2F~-._%C3%A9"},
        {{{"n m", ""}}, "?n m="},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary(c.parameters), c.expected);

    const UrlEncodedPayload payload({{"k", "v"}});
    EXPECT_EQ(payload.Payload(), "?k=v");
    EXPECT_EQ(payload.ContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(payload.DefaultMethod(), "GET");
    EXPECT_TRUE(payload.AttachToUri());
    EXPECT_FALSE(payload.BinaryData().has_value());
}

TEST(FileDownloaderStatusCodeTest, HttpStatusesMapToThreeOutcomes) {
    const std::pair<long, int> cases[] = {{200, 0},   {204, 0},   {299, 0},   {500, 500}, {503, 500}, {599, 500},
                                          {404, 400}, {301, 400}, {199, 400}, {600, 400}, {0, 400}};
    for (const auto& [status, expected] : cases)
        EXPECT_EQ(FileDownloaderStatusCode::AnalyzeHttpStatusCode(status), expected) << status;
}

TEST(FileDownloaderStatusCodeTest, OnlyKnownCodesHaveMessages) {
    EXPECT_FALSE(FileDownloaderStatusCode::GetMessage(3).has_value());
    EXPECT_FALSE(FileDownloaderStatusCode::GetMessage(499).has_value());
    EXPECT_EQ(FileDownloaderStatusCode::GetMessage(2), "Request timed out.");
    EXPECT_EQ(FileDownloaderStatusCode::GetMessage(102),
              "Destination target file exists. Set OverwriteIfExists to true, if you want to enable file overwrites");
}

TEST(SafePathsTest, ConfinedRelativePaths) {
    const std::pair<const char*, bool> cases[] = {
        {"AssetBundles/arena/hd", true},
        {"a.b/c_d-e", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./b", false},
        {"a\\b", false},
        {"C:/x", false},
        {"file:x", false},
        {"a/..", false},
        {"..a/b..", true},
    };
    for (const auto& [path, confined] : cases) EXPECT_EQ(SafePaths::IsConfinedRelativePath(path), confined) << path;
}

TEST(SafePathsTest, FileNamesFromUrlsCannotClimbOrHide) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example/a/b/img.png?x=1#f", "img.png"},
        {"https://cdn.example/", "download"},
        {"https://cdn.example", "download"},
        {"https://cdn.example/..%2F..%2Fetc%2Fpasswd", "_.._etc_passwd"},
        {"https://cdn.example/a/..", "download"},
        {"https://cdn.example/my%20file.jpg", "my_file.jpg"},
        {"https://cdn.example/.hidden", "hidden"},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(SafePaths::FileNameFromUrl(url), name) << url;
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        auto& http = server.Http();
        http.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string text = "q=" + request.get_param_value("q");
            for (const char* name :
                 {"User-Agent", "Connection", "X-Custom", "Authorization", "Content-Type", "Referer"})
                text += std::string("\n") + name + "=" + request.get_header_value(name);
            response.set_header("X-Reply", "yes");
            response.set_content(text, "text/plain");
        });
        http.Post("/body", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        http.Get("/latin1", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("caf\xE9"), "text/plain; charset=ISO-8859-1");
        });
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            server.Stall();
            response.set_content("late", "text/plain");
        });
        server.Start();
    }

    // Sends and waits for the callback; the events are recorded in order.
    std::shared_ptr<WebRequest> SendAndWait(std::shared_ptr<WebRequest> request) {
        request->Succeeded().Add([this](WebRequest&) { order.push_back("Succeeded"); });
        request->Failed().Add([this](WebRequest&) { order.push_back("Failed"); });
        request->Executed().Add([this](WebRequest&) { order.push_back("Executed"); });
        std::atomic<bool> called{false};
        request->Send([&](WebRequest&) {
            order.push_back("callback");
            called = true;
        });
        EXPECT_TRUE(WebTests::PumpUntil([&] { return called.load(); }));
        return request;
    }

    WebTests::LoopbackServer server;
    std::vector<std::string> order;
    TestSupport::LogCapture log;
};

TEST_F(WebRequestTest, SuccessfulGetCarriesQueryHeadersAndBody) {
    auto request = WebRequest::Create(server.Url("/echo"),
                                      std::make_shared<UrlEncodedPayload>(UrlEncodedPayload::Parameters{{"q", "a b"}}));
    request->SetRequestHeader("user-agent", "Halvoran-Test");
    request->SetRequestHeader("Keep-Alive", "false");
    request->SetRequestHeader("X-Custom", "one");
    request->SetRequestHeader("X-Custom", "two");
    request->SetRequestHeader("referer", "https://origin.example/");
    request->Authorization = "Bearer token";
    EXPECT_EQ(request->FullUrl(), server.Url("/echo") + "?q=a%20b");
    EXPECT_EQ(request->Method, "GET");

    SendAndWait(request);

    EXPECT_EQ(order, (std::vector<std::string>{"Succeeded", "Executed", "callback"}));
    ASSERT_TRUE(request->HasResponse());
    const auto response = *request->Response();
    EXPECT_TRUE(response.IsSuccess);
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_TRUE(response.Error.empty());
    EXPECT_EQ(response.Text,
              "q=a b\nUser-Agent=Halvoran-Test\nConnection=close\nX-Custom=two\nAuthorization=Bearer token\n"
              "Content-Type=application/x-www-form-urlencoded\nReferer=https://origin.example/");
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
    EXPECT_FALSE(request->GetResponseHeader("X-Absent").has_value());
}

// A body sent with POST, and the content type a custom header sets.
class BinaryPayload : public Halvoran::Web::IWebRequestPayload {
public:
    std::string Payload() const override { return {}; }
    std::string ContentType() const override { return "application/octet-stream"; }
    std::string DefaultMethod() const override { return "POST"; }
    bool AttachToUri() const override { return false; }
    std::optional<std::vector<std::uint8_t>> BinaryData() const override {
        return std::vector<std::uint8_t>{'h', 'i', 0, '!'};
    }
};

TEST_F(WebRequestTest, BinaryPayloadIsSentAsBody) {
    auto request = WebRequest::Create(server.Url("/body"), std::make_shared<BinaryPayload>());
    request->SetRequestHeader("Content-Length", "999");
    SendAndWait(request);
    EXPECT_EQ(request->Response()->Text, std::string("application/octet-stream|hi\0!", 29));

    auto typed = WebRequest::Create(server.Url("/body"), std::make_shared<BinaryPayload>());
    typed->SetRequestHeader("Content-Type", "text/x-test");
    SendAndWait(typed);
    EXPECT_EQ(typed->Response()->Text, std::string("text/x-test|hi\0!", 16));
}

TEST_F(WebRequestTest, FailuresBecomeFailedResponses) {
    auto missing = SendAndWait(WebRequest::Create(server.Url("/missing")));
    EXPECT_EQ(order, (std::vector<std::string>{"Failed", "Executed", "callback"}));
    EXPECT_FALSE(missing->Response()->IsSuccess);
    EXPECT_EQ(missing->Response()->StatusCode, 404);
    EXPECT_EQ(missing->Response()->Text, "no such page");
    EXPECT_EQ(missing->Response()->Error, "The remote server returned an error: (404) Not Found.");

    // Nobody listens on port 1 of the loopback address.
    auto unreachable = SendAndWait(WebRequest::Create("http://127.0.0.1:1/"));
    EXPECT_FALSE(unreachable->Response()->IsSuccess);
    EXPECT_EQ(unreachable->Response()->StatusCode, 0);
    EXPECT_FALSE(unreachable->Response()->Text.has_value());
    EXPECT_FALSE(unreachable->Response()->Error.empty());

    // Other protocols are not spoken, whatever the address says.
    auto file = SendAndWait(WebRequest::Create("file:///etc/hostname"));
    EXPECT_FALSE(file->Response()->IsSuccess);
    EXPECT_FALSE(file->Response()->Text.has_value());
}

TEST_F(WebRequestTest, TimeoutAndAbortEndStalledRequests) {
    {
        auto clock = std::make_shared<TestSupport::ManualClock>();
        TestSupport::FakeHttpTransfer transfer(clock);
        auto slow = WebRequest::Create(server.Url("/stall"));
        slow->Timeout = 200;
        std::atomic<bool> called{false};
        slow->Send([&](WebRequest&) { called = true; });
        const auto exchange = transfer.Started();
        ASSERT_TRUE(exchange);
        clock->Advance(std::chrono::milliseconds(199));
        EXPECT_FALSE(exchange->Ended()) << "one millisecond short of the time-out";
        clock->Advance(std::chrono::milliseconds(1));
        ASSERT_TRUE(WebTests::PumpUntil([&] { return called.load(); }));
        EXPECT_EQ(exchange->Failure(), Engine::HttpOutcome::Failure::TimedOut);
        EXPECT_EQ(slow->Response()->Error, "The operation has timed out.");
    }

    auto aborted = WebRequest::Create(server.Url("/stall"));
    std::atomic<bool> called{false};
    aborted->Send([&](WebRequest&) { called = true; });
    aborted->Abort();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return called.load(); }));
    EXPECT_FALSE(aborted->Response()->IsSuccess);
    EXPECT_EQ(aborted->Response()->Error, "The request was aborted: The request was canceled.");
}

TEST_F(WebRequestTest, MainThreadDispatchWaitsForThePump) {
    auto request = WebRequest::Create(server.Url("/latin1"));
    request->DispatchEventsInMainThread = true;
    std::atomic<bool> onMain{false};
    std::atomic<bool> called{false};
    request->Send([&](WebRequest&) {
        onMain = ThreadUtility::IsMainThread();
        called = true;
    });
    // Nothing is reported while nobody pumps, however long the exchange has been over.
    while (!request->HasResponse()) std::this_thread::yield();
    EXPECT_FALSE(called.load());
    ASSERT_TRUE(WebTests::PumpUntil([&] { return called.load(); }));
    EXPECT_TRUE(onMain.load());
    EXPECT_EQ(request->Response()->Text, "caf\xC3\xA9");
}

TEST_F(WebRequestTest, BadValuesOfTypedHeadersAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"Content-Length", "ten"}, {"Keep-Alive", "maybe"}, {"Date", "yesterday"}, {"If-Modified-Since", "soon"}};
    for (const auto& [name, value] : cases) {
        auto request = WebRequest::Create(server.Url("/echo"));
        request->SetRequestHeader(name, value);
        EXPECT_THROW(request->Send(), Halvoran::FormatException) << name;
        EXPECT_FALSE(request->Sent());
    }
    WebRequest unowned(server.Url("/echo"));
    EXPECT_THROW(unowned.Send(), Halvoran::InvalidOperationException);
}

TEST_F(WebRequestTest, RestrictedHeadersHaveDedicatedSettings) {
    const auto& properties = WebRequest::HeaderProperties();
    EXPECT_EQ(properties.size(), 14u);
    EXPECT_EQ(properties.at("if-modified-since"), "IfModifiedSince");
    EXPECT_EQ(properties.at("USER-AGENT"), "UserAgent");
    EXPECT_EQ(properties.count("X-Custom"), 0u);
}

}  // namespace
