#include "platform/engine/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {
namespace {

std::mutex exchangeStandInMutex;
std::shared_ptr<const HttpTransfer::Exchange> exchangeStandIn;

std::shared_ptr<const HttpTransfer::Exchange> ExchangeStandIn() {
    std::lock_guard lock(exchangeStandInMutex);
    return exchangeStandIn;
}

// Prefix -> the exchange that answers its addresses; under the stand-in's lock.
std::map<std::string, std::shared_ptr<const HttpTransfer::Exchange>>& SchemeExchanges() {
    static std::map<std::string, std::shared_ptr<const HttpTransfer::Exchange>> exchanges;
    return exchanges;
}

std::shared_ptr<const HttpTransfer::Exchange> SchemeExchangeFor(const std::string& url) {
    std::lock_guard lock(exchangeStandInMutex);
    for (const auto& [prefix, exchange] : SchemeExchanges())
        if (url.starts_with(prefix)) return exchange;
    return nullptr;
}

void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

struct TransferContext {
    const std::atomic<bool>* abort = nullptr;
    const HttpTransfer::BodySink* sink = nullptr;
    const HttpTransfer::Progress* progress = nullptr;
    HttpOutcome* outcome = nullptr;
    std::uint64_t lastReceived = 0;
    bool sinkRefused = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& context = *static_cast<TransferContext*>(user);
    const std::size_t bytes = size * count;
    if (context.sink && *context.sink && !(*context.sink)(std::span<const char>(data, bytes))) {
        context.sinkRefused = true;
        return 0;
    }
    return bytes;
}

// Header lines of every response arrive here, redirects included; a status line starts a new
// response, so only the final one's headers remain.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& outcome = *static_cast<TransferContext*>(user)->outcome;
    const std::size_t bytes = size * count;
    const std::string_view line = Trim(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
        outcome.headers.clear();
        outcome.reasonPhrase.clear();
        const auto firstSpace = line.find(' ');
        if (firstSpace != std::string_view::npos) {
            const auto rest = line.substr(firstSpace + 1);
            const auto secondSpace = rest.find(' ');
            if (secondSpace != std::string_view::npos)
                outcome.reasonPhrase = std::string(Trim(rest.substr(secondSpace + 1)));
        }
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        outcome.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto& context = *static_cast<TransferContext*>(user);
    if (context.abort && context.abort->load(std::memory_order_acquire)) return 1;
    const auto received = static_cast<std::uint64_t>(downloaded < 0 ? 0 : downloaded);
    if (received != context.lastReceived) {
        context.lastReceived = received;
        if (context.progress && *context.progress)
            (*context.progress)(received, static_cast<std::uint64_t>(downloadTotal < 0 ? 0 : downloadTotal));
    }
    return 0;
}

void SetMethodAndBody(CURL* curl, const HttpRequestOptions& options) {
    const std::string& method = options.method.empty() ? std::string("GET") : options.method;
    if (options.body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         options.body->empty() ? "" : reinterpret_cast<const char*>(options.body->data()));
        if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        return;
    }
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
}

}  // namespace

std::optional<std::string> HttpOutcome::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

void HttpTransfer::Initialize() { EnsureGlobalInit(); }

void HttpTransfer::SetExchange(Exchange exchange) {
    std::lock_guard lock(exchangeStandInMutex);
    exchangeStandIn = exchange ? std::make_shared<const Exchange>(std::move(exchange)) : nullptr;
}

void HttpTransfer::SetSchemeExchange(const std::string& prefix, Exchange exchange) {
    std::lock_guard lock(exchangeStandInMutex);
    if (exchange)
        SchemeExchanges()[prefix] = std::make_shared<const Exchange>(std::move(exchange));
    else
        SchemeExchanges().erase(prefix);
}

HttpOutcome HttpTransfer::Perform(const HttpRequestOptions& options, const std::atomic<bool>& abort, const BodySink& sink,
                                  const Progress& progress) {
    if (const auto exchange = SchemeExchangeFor(options.url)) return (*exchange)(options, abort, sink, progress);
    if (const auto exchange = ExchangeStandIn()) return (*exchange)(options, abort, sink, progress);
    EnsureGlobalInit();
    HttpOutcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.failure = HttpOutcome::Failure::Transport;
        outcome.errorMessage = "The HTTP stack could not create a request.";
        return outcome;
    }

    TransferContext context{&abort, &sink, &progress, &outcome};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& line : options.headerLines) headers = curl_slist_append(headers, line.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Pool threads must not receive the stack's time-out signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &context);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context);
    if (options.connectTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    if (options.totalTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    if (options.decompress) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    if (!options.userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    SetMethodAndBody(curl, options);

    const CURLcode code = curl_easy_perform(curl);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    outcome.statusCode = status;
    if (status == 0) outcome.headers.clear();
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        outcome.effectiveUrl = effective;

    if (code != CURLE_OK) {
        outcome.errorMessage = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            outcome.failure = HttpOutcome::Failure::Aborted;
            outcome.errorMessage = "Request aborted";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            outcome.failure = HttpOutcome::Failure::TimedOut;
        } else if (code == CURLE_WRITE_ERROR && context.sinkRefused) {
            outcome.failure = HttpOutcome::Failure::Sink;
        } else {
            outcome.failure = HttpOutcome::Failure::Transport;
        }
    }

    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return outcome;
}

// Written by the transfer thread until `done` is published, read by the polling thread after.
struct PolledWebRequest::State {
    std::atomic<bool> abort{false};
    std::atomic<bool> done{false};
    Result result = Result::InProgress;
    HttpOutcome outcome;
    std::string error;
    std::string body;
};

std::unique_ptr<PolledWebRequest> PolledWebRequest::Get(std::string url) {
    return std::make_unique<PolledWebRequest>(std::move(url), "GET");
}

PolledWebRequest::PolledWebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

PolledWebRequest::~PolledWebRequest() { Abort(); }

bool PolledWebRequest::SendWebRequest() {
    if (sent_) return false;
    sent_ = true;
    state_ = std::make_shared<State>();

    HttpRequestOptions options;
    options.url = url_;
    options.method = method_;
    options.totalTimeoutMs = static_cast<long>(timeoutSeconds_) * 1000L;
    // The thread owns its share of the state, so the request may be released while it runs.
    std::thread([state = state_, options = std::move(options)] {
        const auto sink = [&state](std::span<const char> data) {
            state->body.append(data.data(), data.size());
            return true;
        };
        state->outcome = HttpTransfer::Perform(options, state->abort, sink);
        const HttpOutcome& outcome = state->outcome;
        switch (outcome.failure) {
            case HttpOutcome::Failure::None:
                if (outcome.statusCode >= 400) {
                    state->result = Result::ProtocolError;
                    state->error = "HTTP/1.1 " + std::to_string(outcome.statusCode) +
                                   (outcome.reasonPhrase.empty() ? std::string() : " " + outcome.reasonPhrase);
                } else {
                    state->result = Result::Success;
                }
                break;
            case HttpOutcome::Failure::TimedOut:
                state->result = Result::ConnectionError;
                state->error = "Request timeout";
                break;
            case HttpOutcome::Failure::Sink:
                state->result = Result::DataProcessingError;
                state->error = outcome.errorMessage;
                break;
            default:
                state->result = Result::ConnectionError;
                state->error = outcome.errorMessage;
                break;
        }
        state->done.store(true, std::memory_order_release);
    }).detach();
    return true;
}

bool PolledWebRequest::IsDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

PolledWebRequest::Result PolledWebRequest::GetResult() const { return IsDone() ? state_->result : Result::InProgress; }

long PolledWebRequest::ResponseCode() const { return IsDone() ? state_->outcome.statusCode : 0; }

std::string PolledWebRequest::Error() const { return IsDone() ? state_->error : std::string(); }

std::string PolledWebRequest::Text() const { return IsDone() ? state_->body : std::string(); }

std::optional<std::string> PolledWebRequest::GetResponseHeader(std::string_view name) const {
    return IsDone() ? state_->outcome.Header(name) : std::nullopt;
}

void PolledWebRequest::Abort() {
    if (state_) state_->abort.store(true, std::memory_order_release);
}

}  // namespace Engine
