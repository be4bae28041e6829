/*
 * Turns a configured request into an exchange, sends it and publishes the outcome. Send translates
 * the public fields and headers through BuildExchange, records the exchange as the current one and
 * passes it to RequestProcessor, whose pool thread later calls Finish. Finish stores the response
 * and then raises the events and the callback. The mutex guards the response, its headers, the
 * callback and the current exchange; the setup fields are read without it, so they must stay
 * unchanged while Send runs.
 */
#include "framework/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "base/time/DateTime.h"
#include "base/ExceptionTypes.h"
#include "framework/web/EventDispatch.h"
#include "framework/web/RequestProcessor.h"
#include "framework/web/UrlEncodedPayload.h"

namespace Halvoran::Web {
namespace {

// Read once for each new request, as the initial value of DispatchEventsInMainThread; a later
// change does not affect existing requests.
std::atomic<bool> dispatchEventsToMainThreadByDefault{false};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void ThrowBadHeaderValue(std::string_view name, std::string_view value, std::string_view expected) {
    throw FormatException("The value '" + std::string(value) + "' of header '" + std::string(name) + "' is not " +
                          std::string(expected) + ".");
}

// The whole value must be a non-negative decimal number that fits 64 bits: "12" passes, while "",
// "12 ", "+12" and "-1" throw.
std::int64_t ToInt64(std::string_view name, std::string_view value) {
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size() || result < 0)
        ThrowBadHeaderValue(name, value, "a length");
    return result;
}

bool ToBoolean(std::string_view name, std::string_view value) {
    if (EqualsIgnoreCase(value, "true")) return true;
    if (EqualsIgnoreCase(value, "false")) return false;
    ThrowBadHeaderValue(name, value, "a boolean");
}

// The date is converted to UTC before it is formatted, because HTTP dates are expressed in GMT.
std::string ToHttpDate(std::string_view name, std::string_view value) {
    DateTime date;
    if (!DateTime::TryParse(value, date)) ThrowBadHeaderValue(name, value, "a date");
    return date.ToUniversalTime().ToString("r");
}

}  // namespace

// Must ignore case just as EqualsIgnoreCase does: "content-type" and "Content-Type" are then
// equivalent keys, and the map finds a restricted header however the caller spelled it.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

const WebRequest::HeaderPropertyMap& WebRequest::HeaderProperties() {
    // Built on first use and read-only afterwards; initialization of a local static is
    // thread-safe, so concurrent senders can share it.
    static const HeaderPropertyMap properties = [] {
        HeaderPropertyMap map;
        for (const auto header : RestrictedHeaders) {
            std::string setting(header);
            // Gives the names BuildExchange compares against, for example "If-Modified-Since"
            // becomes "IfModifiedSince".
            std::erase(setting, '-');
            map.emplace(std::string(header), std::move(setting));
        }
        return map;
    }();
    return properties;
}

bool WebRequest::DispatchEventsToMainThreadByDefault() { return dispatchEventsToMainThreadByDefault.load(); }

void WebRequest::SetDispatchEventsToMainThreadByDefault(bool value) {
    dispatchEventsToMainThreadByDefault.store(value);
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url) { return std::make_shared<WebRequest>(std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::shared_ptr<IWebRequestPayload> payload) {
    return std::make_shared<WebRequest>(std::move(url), std::move(payload));
}

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), std::make_shared<UrlEncodedPayload>()) {}

// Members are initialized in declaration order, so ContentType and Method read the payload before
// Payload takes it over; declaring Payload ahead of them would leave both reading an emptied
// pointer. A null payload gives a GET without content type or body.
WebRequest::WebRequest(std::string url, std::shared_ptr<IWebRequestPayload> payload)
    : Url(std::move(url)),
      ContentType(payload ? payload->ContentType() : std::string()),
      Method(payload ? payload->DefaultMethod() : std::string("GET")),
      Payload(std::move(payload)) {}

std::string WebRequest::FullUrl() const {
    // The payload text brings its own "?", so "/list" with the parameter a=1 becomes "/list?a=1";
    // an empty payload leaves Url as it is.
    if (Payload && Payload->AttachToUri()) return Url + Payload->Payload();
    return Url;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    headers_.Set(std::move(name), std::move(value));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    std::lock_guard lock(mutex_);
    if (!response_) return std::nullopt;
    // When the response repeats a header, the first one wins. The value is copied out under the
    // lock, so a later exchange cannot change it under the caller.
    for (const auto& [key, value] : responseHeaders_)
        if (EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

// Works only on the given data and leaves the request untouched, so a header that throws here
// stops Send before anything has been recorded.
void WebRequest::BuildExchange(ResponseThreadData& data) const {
    auto& options = data.options;
    options.url = FullUrl();
    options.method = Method.empty() ? std::string("GET") : Method;
    // Zero and negative timeouts are both passed on as 0.
    options.totalTimeoutMs = Timeout > 0 ? Timeout : 0;
    options.decompress = AutomaticDecompression;

    std::string contentType = ContentType;
    std::vector<std::string> lines;
    for (const auto& [name, value] : headers_) {
        const auto property = HeaderProperties().find(name);
        // Headers outside the restricted set keep the caller's spelling; restricted ones sent as
        // lines take the spelling of the table.
        if (property == HeaderProperties().end()) {
            lines.push_back(name + ": " + value);
            continue;
        }
        const std::string& setting = property->second;
        if (setting == "ContentType") {
            // Replaces the ContentType field for this exchange instead of adding a line, so only
            // one Content-Type line is written below.
            contentType = value;
        } else if (setting == "ContentLength") {
            // The length sent is always the body's own; the value is only checked.
            ToInt64(name, value);
        } else if (setting == "KeepAlive") {
            // A true value adds no line at all; only false is spelled out, as "Connection: close".
            if (!ToBoolean(name, value)) lines.push_back("Connection: close");
        } else if (setting == "Date" || setting == "IfModifiedSince") {
            lines.push_back(property->first + ": " + ToHttpDate(name, value));
        } else if (setting == "UserAgent") {
            options.userAgent = value;
        } else {
            lines.push_back(property->first + ": " + value);
        }
    }
    if (!contentType.empty()) lines.push_back("Content-Type: " + contentType);
    if (!Authorization.empty()) lines.push_back("Authorization: " + Authorization);
    options.headerLines = std::move(lines);
    // A payload attached to the URI, such as UrlEncodedPayload, returns no bytes, so its
    // parameters are not sent a second time as a body.
    if (Payload) options.body = Payload->BinaryData();
}

void WebRequest::Send() { Send({}); }

void WebRequest::Send(Callback callback) {
    // Fails for a request on the stack or one still under construction, where no shared_ptr exists
    // that could keep it alive for the pool thread.
    auto self = weak_from_this().lock();
    if (!self) throw InvalidOperationException("A WebRequest must be owned by std::shared_ptr to be sent.");
    auto data = std::make_shared<ResponseThreadData>();
    data->request = self;
    // Comes before the callback and current exchange are replaced, so a FormatException leaves the
    // earlier state in place.
    BuildExchange(*data);
    {
        std::lock_guard lock(mutex_);
        callback_ = std::move(callback);
        current_ = data;
    }
    // Set before queuing, because the pool thread may finish the exchange before CreateRequest
    // returns.
    sent_ = true;
    RequestProcessor::CreateRequest(std::move(data));
}

// Only raises a flag that the transfer was given; the failure is still reported through Finish.
// Once the exchange has finished, current_ is empty and the call does nothing.
void WebRequest::Abort() {
    std::lock_guard lock(mutex_);
    if (current_) current_->abort.store(true);
}

bool WebRequest::HasResponse() const {
    std::lock_guard lock(mutex_);
    return response_.has_value();
}

std::optional<WebResponse> WebRequest::Response() const {
    std::lock_guard lock(mutex_);
    return response_;
}

void WebRequest::Finish(const std::shared_ptr<ResponseThreadData>& data, WebResponse response,
                        std::vector<std::pair<std::string, std::string>> headers) {
    // Read before the response is moved into the member below.
    const bool success = response.IsSuccess;
    Callback callback;
    {
        std::lock_guard lock(mutex_);
        response_ = std::move(response);
        responseHeaders_ = std::move(headers);
        callback = std::move(callback_);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly.
        callback_ = nullptr;
        // The request and its exchange own each other while it runs; this reset breaks the cycle.
        // The comparison keeps a newer exchange, started by another Send, available to Abort.
        if (current_ == data) current_.reset();
    }
    // Each closure below holds its own reference, so the request survives until the last handler
    // has run, even when dispatch is deferred.
    auto self = data->request;
    const bool onMainThread = DispatchEventsInMainThread;
    // Raised after the lock is released, since handlers may call Response or Send, which lock the
    // same non-recursive mutex.
    RaiseEvent(onMainThread, [self, success] { (success ? self->succeeded_ : self->failed_).Invoke(*self); });
    RaiseEvent(onMainThread, [self] { self->executed_.Invoke(*self); });
    if (callback) RaiseEvent(onMainThread, [self, callback = std::move(callback)] { callback(*self); });
}

}  // namespace Halvoran::Web
