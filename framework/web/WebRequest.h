#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "framework/web/IWebRequestPayload.h"

namespace Halvoran::Web {

// The outcome of one send.
struct WebResponse {
    // The body as text; none when the response had no body.
    std::optional<std::string> Text;
    // The failure's message; empty on success.
    std::string Error;
    // The HTTP status; 0 when no response arrived.
    int StatusCode = 0;
    bool IsSuccess = false;
};

struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

struct ResponseThreadData;

// One HTTP request, sent on a pool thread. The outcome arrives by the events Succeeded or
// Failed, then Executed, then the send callback, in that order: on the pool thread, or on the
// main thread through the dispatcher when DispatchEventsInMainThread is set. Web errors never
// surface as exceptions; they become failed responses.
//
// Always own a request through std::shared_ptr (Create): the exchange keeps it alive until it
// has reported. The request is not locked; set it up before sending and read it after the
// events, not while the exchange runs.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Callback = std::function<void(WebRequest& request)>;
    using HeaderPropertyMap = std::map<std::string, std::string, CaseInsensitiveLess>;

    static constexpr int DefaultTimeout = 10000;
    // Headers the HTTP client sets through dedicated settings rather than as plain lines.
    static constexpr std::array<std::string_view, 14> RestrictedHeaders{
        "Accept", "Connection", "Content-Length",    "Content-Type", "Date",
        "Expect", "Host",       "If-Modified-Since", "Keep-Alive",   "Proxy-Connection",
        "Range",  "Referer",    "Transfer-Encoding", "User-Agent"};
    // Each restricted header (any case) -> the client's setting for it (the name without "-").
    static const HeaderPropertyMap& HeaderProperties();

    static bool DispatchEventsToMainThreadByDefault();
    static void SetDispatchEventsToMainThreadByDefault(bool value);

    static std::shared_ptr<WebRequest> Create(std::string url);
    static std::shared_ptr<WebRequest> Create(std::string url, std::shared_ptr<IWebRequestPayload> payload);

    // With an empty URL-encoded payload.
    explicit WebRequest(std::string url);
    // Method and content type from the payload.
    WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload);

    std::string Url;
    std::string ContentType;
    std::string Method;
    // Milliseconds for the whole exchange.
    int Timeout = DefaultTimeout;
    // Sent as the "Authorization" header when not empty.
    std::string Authorization;
    bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault();
    std::shared_ptr<IWebRequestPayload> Payload;
    // Accept gzip and deflate responses and decode them.
    bool AutomaticDecompression = false;

    Event<WebRequest&>& Succeeded() { return succeeded_; }
    Event<WebRequest&>& Failed() { return failed_; }
    Event<WebRequest&>& Executed() { return executed_; }

    // Url, followed by the payload text when the payload is attached to the URI.
    std::string FullUrl() const;
    // Sets or replaces a custom header.
    void SetRequestHeader(std::string name, std::string value);
    const OrderedMap<std::string, std::string>& RequestHeaders() const { return headers_; }
    // The named header of the last response; none before a response or without that header.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // Sends the request; each send builds a new exchange and replaces the callback. A header
    // value that its dedicated setting cannot take (a Content-Length that is no integer, a
    // Keep-Alive that is no boolean, a Date that is no date) is a FormatException. A request
    // not owned by std::shared_ptr is an InvalidOperationException.
    void Send();
    void Send(Callback callback);
    // Aborts the running exchange, if any; it then fails.
    void Abort();

    bool Sent() const { return sent_; }
    bool HasResponse() const;
    // The response of the last finished exchange.
    std::optional<WebResponse> Response() const;

private:
    friend class RequestProcessor;

    // The header lines and client settings of one exchange.
    void BuildExchange(ResponseThreadData& data) const;
    // Runs on the pool thread at the end of an exchange.
    void Finish(const std::shared_ptr<ResponseThreadData>& data, WebResponse response,
                std::vector<std::pair<std::string, std::string>> headers);

    OrderedMap<std::string, std::string> headers_;
    Callback callback_;
    bool sent_ = false;
    mutable std::mutex mutex_;
    std::optional<WebResponse> response_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::shared_ptr<ResponseThreadData> current_;
    Event<WebRequest&> succeeded_;
    Event<WebRequest&> failed_;
    Event<WebRequest&> executed_;
};

}  // namespace Halvoran::Web
