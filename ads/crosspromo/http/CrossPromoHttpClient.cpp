/*
 * Runs each HTTP exchange on its own detached thread and completes its task on the main thread.
 * Get and PostJson fill an Exchange, and Start adds the client's settings, registers the abort
 * flag and launches the transfer. Transfer failures come back as an ordinary HttpReply with failed
 * set, so callers check the reply instead of catching an exception. The worker uses nothing of the
 * client itself, only the exchange and the completion, which lets the client be destroyed while
 * transfers run.
 */
#include "ads/crosspromo/http/CrossPromoHttpClient.h"

#include <span>
#include <thread>
#include <utility>

#include "framework/utility/ThreadUtility.h"
#include "framework/web/JsonHttpContent.h"
#include "platform/engine/HttpTransfer.h"

namespace Halvoran::CrossPromo {

std::string HttpStatusName(long status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "NoContent";
        case 206: return "PartialContent";
        case 301: return "MovedPermanently";
        case 302: return "Found";
        case 303: return "SeeOther";
        case 304: return "NotModified";
        case 307: return "TemporaryRedirect";
        case 308: return "PermanentRedirect";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 408: return "RequestTimeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "RequestEntityTooLarge";
        case 415: return "UnsupportedMediaType";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        case 501: return "NotImplemented";
        case 502: return "BadGateway";
        case 503: return "ServiceUnavailable";
        case 504: return "GatewayTimeout";
        default: return std::to_string(status);
    }
}

// What the worker thread owns of one request. The abort flag has its own shared_ptr so that the
// client can watch it weakly without holding on to the request's options.
struct CrossPromoHttpClient::Exchange {
    Engine::HttpRequestOptions options;
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
};

CrossPromoHttpClient::CrossPromoHttpClient() : CrossPromoHttpClient(Settings{}) {}

CrossPromoHttpClient::CrossPromoHttpClient(Settings settings) : settings_(settings) {}

// Only raises the flags and does not wait for the threads; an exchange that has already ended has
// an expired entry and is skipped.
CrossPromoHttpClient::~CrossPromoHttpClient() {
    std::lock_guard lock(mutex_);
    for (const auto& weak : aborts_)
        if (const auto abort = weak.lock()) abort->store(true);
}

Task<HttpReply> CrossPromoHttpClient::Get(const std::string& url) {
    auto exchange = std::make_shared<Exchange>();
    exchange->options.url = url;
    return Start(std::move(exchange));
}

Task<HttpReply> CrossPromoHttpClient::PostJson(const std::string& url, const Web::JsonHttpContent& content) {
    auto exchange = std::make_shared<Exchange>();
    exchange->options.url = url;
    exchange->options.method = "POST";
    content.ApplyTo(exchange->options);
    return Start(std::move(exchange));
}

Task<HttpReply> CrossPromoHttpClient::Start(std::shared_ptr<Exchange> exchange) {
    // The client's settings are applied last, so they hold for GET and POST alike.
    exchange->options.followRedirects = settings_.followRedirects;
    exchange->options.totalTimeoutMs = settings_.timeoutMs;
    {
        std::lock_guard lock(mutex_);
        // Entries of finished exchanges are removed on each start, so the list does not grow with
        // the number of past requests.
        std::erase_if(aborts_, [](const auto& weak) { return weak.expired(); });
        // Registered before the thread starts, so the destructor can abort the exchange from its
        // first moment.
        aborts_.push_back(exchange->abort);
    }
    auto completion = std::make_shared<TaskCompletionSource<HttpReply>>();
    Task<HttpReply> task = completion->GetTask();
    std::thread([exchange = std::move(exchange), completion]() mutable {
        HttpReply reply;
        // The body is gathered piece by piece; the reference to reply holds because Perform is
        // called from this same scope.
        const auto sink = [&reply](std::span<const char> data) {
            reply.body.append(data.data(), data.size());
            return true;
        };
        const Engine::HttpOutcome outcome = Engine::HttpTransfer::Perform(exchange->options, *exchange->abort, sink);
        if (outcome.failure != Engine::HttpOutcome::Failure::None) {
            reply.failed = true;
            reply.error = outcome.errorMessage.empty() ? std::string("The request failed.") : outcome.errorMessage;
            // Drops any part of the body that arrived before the failure; status also stays 0, so
            // a failed reply cannot pass for a short but complete one.
            reply.body.clear();
        } else {
            reply.status = outcome.statusCode;
            reply.location = outcome.Header("Location");
        }
        // Frees the request and its abort flag before the main thread is involved; the client's
        // weak entry expires here, even if the queued completion runs much later.
        exchange.reset();
        Utility::ThreadUtility::ExecuteOnMainThread(
            [completion, reply = std::move(reply)]() mutable { completion->TrySetResult(std::move(reply)); });
    }).detach();
    return task;
}

}  // namespace Halvoran::CrossPromo
