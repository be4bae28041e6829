#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Task.h"

namespace Halvoran::Web {
class JsonHttpContent;
}

namespace Halvoran::CrossPromo {

// How one exchange of the cross-promotion client ended.
struct HttpReply {
    // No usable exchange (no connection, a time-out, an address the stack does not speak); the
    // stack's text in error, and no status.
    bool failed = false;
    std::string error;
    long status = 0;
    std::string body;
    // The reply's "Location" header, when it has one.
    std::optional<std::string> location;

    bool IsSuccessStatus() const { return !failed && status >= 200 && status <= 299; }
};

// The standard name of an HTTP status ("InternalServerError", "NotFound"); the number as text for
// one without a name, "0" for none.
std::string HttpStatusName(long status);

// The HTTP client of the cross-promotion targets and the queue connector: each exchange runs on a
// thread of its own and its task completes on the main thread. Every exchange is bounded by the
// client's time-out, so no wait for a silent server lasts. Destroying the client aborts the
// exchanges still running; their tasks still complete, as failures.
class CrossPromoHttpClient {
public:
    static constexpr long DefaultTimeoutMs = 10000;

    struct Settings {
        bool followRedirects = true;
        long timeoutMs = DefaultTimeoutMs;
    };

    CrossPromoHttpClient();
    explicit CrossPromoHttpClient(Settings settings);
    ~CrossPromoHttpClient();
    CrossPromoHttpClient(const CrossPromoHttpClient&) = delete;
    CrossPromoHttpClient& operator=(const CrossPromoHttpClient&) = delete;

    const Settings& GetSettings() const { return settings_; }

    Task<HttpReply> Get(const std::string& url);
    Task<HttpReply> PostJson(const std::string& url, const Web::JsonHttpContent& content);

private:
    struct Exchange;
    Task<HttpReply> Start(std::shared_ptr<Exchange> exchange);

    Settings settings_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<std::atomic<bool>>> aborts_;
};

}  // namespace Halvoran::CrossPromo
