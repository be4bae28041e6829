#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/JsonHttpContent.h"
#include "framework/web/JsonPayload.h"
#include "framework/web/LoopbackServer.h"
#include "framework/web/WebRequest.h"
#include "platform/engine/HttpTransfer.h"
#include "support/CaseNames.h"

using Halvoran::Utility::ThreadUtility;
using Halvoran::Web::JsonHttpContent;
using Halvoran::Web::JsonPayload;
using Halvoran::Web::WebRequest;

namespace {

struct Order {
    std::string item = "caf\xC3\xA9 \xE2\x82\xAC";  // "café €"
    int count = 3;
    HALVORAN_FIELDS(Order) {
        HALVORAN_FIELD(item);
        HALVORAN_FIELD(count);
    }
};

constexpr const char* OrderJson = "{\"item\":\"caf\xC3\xA9 \xE2\x82\xAC\",\"count\":3}";

void RegisterOrder() {
    static const bool registered = [] {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        registry.Class<Order>("WebTests.Order", "Halvoran.Tests");
        return true;
    }();
    (void)registered;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> Utf16LittleEndian(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// What the server was sent, as it arrived.
struct Received {
    std::mutex mutex;
    std::string method;
    std::string contentType;
    std::string body;
    int count = 0;
};

class JsonBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOrder();
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks();
        server.Http().Post("/orders", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(received.mutex);
            received.method = request.method;
            received.contentType = request.get_header_value("Content-Type");
            received.body = request.body;
            ++received.count;
            response.set_content("ok", "text/plain");
        });
        server.Start();
    }

    WebTests::LoopbackServer server;
    Received received;
};

TEST_F(JsonBodyTest, JsonPayloadPostsTheMappedObject) {
    const auto payload = JsonPayload::CreatePostFromObject(Order{});
    EXPECT_EQ(payload->Payload(), OrderJson);
    EXPECT_EQ(payload->BinaryData(), Bytes(OrderJson));
    EXPECT_FALSE(payload->AttachToUri());

    auto request = WebRequest::Create(server.Url("/orders"), payload);
    EXPECT_EQ(request->FullUrl(), server.Url("/orders"));
    std::atomic<bool> done{false};
    request->Send([&done](WebRequest&) { done = true; });
    ASSERT_TRUE(WebTests::PumpUntil([&done] { return done.load(); }));

    EXPECT_TRUE(request->Response()->IsSuccess);
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.contentType, "application/json");
    EXPECT_EQ(received.body, OrderJson);
}

struct EncodingCase {
    const char* name;
    const char* encoding;
    const char* charSet;
    std::vector<std::uint8_t> body;
};
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class JsonHttpContentTest : public JsonBodyTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(JsonHttpContentTest, ServerReceivesTheTextInTheNamedEncoding) {
    const auto& test = GetParam();
    const JsonHttpContent content = test.encoding ? JsonHttpContent(Order{}, test.encoding) : JsonHttpContent(Order{});
    EXPECT_EQ(content.Text(), OrderJson);
    EXPECT_EQ(content.CharSet(), test.charSet);

    Engine::HttpRequestOptions options;
    options.url = server.Url("/orders");
    options.method = "POST";
    options.headerLines = {"content-type: text/plain", "X-Other: kept"};
    content.ApplyTo(options);
    std::atomic<bool> abort{false};
    std::string answer;
    const auto outcome = Engine::HttpTransfer::Perform(options, abort, [&answer](std::span<const char> data) {
        answer.append(data.data(), data.size());
        return true;
    });

    EXPECT_EQ(outcome.statusCode, 200);
    EXPECT_EQ(answer, "ok");
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.contentType, std::string("application/json; charset=") + test.charSet);
    EXPECT_EQ(Bytes(received.body), test.body);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, JsonHttpContentTest,
    ::testing::Values(
        EncodingCase{"DefaultIsUtf8", nullptr, "utf-8", Bytes(OrderJson)},
        EncodingCase{"Utf8ByName", "UTF-8", "utf-8", Bytes(OrderJson)},
        EncodingCase{"Utf16IsLittleEndianWithoutMark", "utf-16", "utf-16",
                     Utf16LittleEndian(u"{\"item\":\"caf\u00E9 \u20AC\",\"count\":3}")},
        EncodingCase{"Latin1LacksTheEuroSign", "iso-8859-1", "iso-8859-1",
                     Bytes("{\"item\":\"caf\xE9 ?\",\"count\":3}")},
        EncodingCase{"AsciiLacksBoth", "us-ascii", "us-ascii", Bytes("{\"item\":\"caf? ?\",\"count\":3}")}),
    TestSupport::NameField());

TEST(JsonHttpContentNamesTest, AnEncodingThatNamesNothingIsRefused) {
    RegisterOrder();
    for (const char* name : {"no-such-encoding", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(JsonHttpContent(Order{}, name), Halvoran::ArgumentException);
    }
}

}  // namespace
