#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP exchange as the platform's HTTP stack performs it (libcurl underneath). Both the
// engine's polled web request below and the framework's own request and download classes are
// built on it. Only http and https are spoken, also across redirects, so an address that comes
// from data cannot reach local files or other protocols. Server certificates are checked by the
// platform's standard validation.
struct HttpRequestOptions {
    std::string url;
    std::string method = "GET";
    // Complete header lines, "Name: value".
    std::vector<std::string> headerLines;
    // The body to send; none sends no body.
    std::optional<std::vector<std::uint8_t>> body;
    // 0 leaves the stack's own limit.
    long connectTimeoutMs = 0;
    // The whole exchange; 0 means no limit.
    long totalTimeoutMs = 0;
    bool followRedirects = true;
    // Ask for gzip and deflate and decode the body.
    bool decompress = false;
    std::string userAgent;
};

struct HttpOutcome {
    enum class Failure {
        None,
        Transport,  // no usable exchange: name lookup, connection, TLS, protocol
        TimedOut,
        Aborted,  // the caller's abort flag
        Sink,     // the body sink refused the data (a full disk, say)
    };

    Failure failure = Failure::None;
    // The stack's description of the failure; empty without one.
    std::string errorMessage;
    // The status code of the final response (after redirects); 0 when none arrived.
    long statusCode = 0;
    std::string reasonPhrase;
    // The header lines of the final response, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;
    // The address that answered last (after redirects).
    std::string effectiveUrl;

    bool HasResponse() const { return statusCode != 0; }
    bool IsSuccessStatus() const { return statusCode >= 200 && statusCode <= 299; }
    // The first header of that name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpTransfer {
public:
    // Receives the body as it arrives; returning false stops the exchange (Failure::Sink).
    using BodySink = std::function<bool(std::span<const char> data)>;
    // Bytes received so far and the announced total (0 when unknown); called only when the
    // count changed.
    using Progress = std::function<void(std::uint64_t received, std::uint64_t total)>;

    // Sets the stack up; every exchange does it first, so calling it is only needed to do it
    // early. Thread-safe.
    static void Initialize();
    // Runs the exchange on the calling thread until it ends. abort may be set from any thread.
    static HttpOutcome Perform(const HttpRequestOptions& options, const std::atomic<bool>& abort, const BodySink& sink,
                               const Progress& progress = {});

    // What carries an exchange in place of the platform's stack, with Perform's contract.
    using Exchange = std::function<HttpOutcome(const HttpRequestOptions& options, const std::atomic<bool>& abort,
                                               const BodySink& sink, const Progress& progress)>;
    // Exchanges that start from now on go through `exchange`; an empty one gives them back to
    // the platform's stack. Tests stand in for the far side this way, time-outs included, and
    // play its timing on a clock of their own.
    static void SetExchange(Exchange exchange);
    // Addresses that begin with `prefix` belong to a platform service of this process (the
    // embedded title's "playfab-local://") and are answered by `exchange`, never by the HTTP
    // stack; an empty exchange removes the prefix.
    static void SetSchemeExchange(const std::string& prefix, Exchange exchange);
};

// The engine's web request: started by SendWebRequest, carried out on a thread of its own and
// polled by game code (IsDone) once per frame. Results are read on the thread that polls, once
// IsDone is true. Destroying the request aborts a transfer that is still running.
class PolledWebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::unique_ptr<PolledWebRequest> Get(std::string url);

    explicit PolledWebRequest(std::string url, std::string method = "GET");
    ~PolledWebRequest();
    PolledWebRequest(const PolledWebRequest&) = delete;
    PolledWebRequest& operator=(const PolledWebRequest&) = delete;

    const std::string& Url() const { return url_; }
    const std::string& Method() const { return method_; }
    // Seconds for the whole request; 0 (the default) means none. Set before sending.
    int Timeout() const { return timeoutSeconds_; }
    void SetTimeout(int seconds) { timeoutSeconds_ = seconds < 0 ? 0 : seconds; }

    // Starts the request; false when it was sent before.
    bool SendWebRequest();
    bool IsSent() const { return sent_; }
    bool IsDone() const;
    // InProgress until done.
    Result GetResult() const;
    // 0 until a response arrived (and for transfers that got none).
    long ResponseCode() const;
    // Empty unless the result is an error.
    std::string Error() const;
    // The response body as text.
    std::string Text() const;
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // Ends a running transfer; it completes as a connection error "Request aborted".
    void Abort();

private:
    struct State;

    std::string url_;
    std::string method_;
    int timeoutSeconds_ = 0;
    bool sent_ = false;
    std::shared_ptr<State> state_;
};

}  // namespace Engine
