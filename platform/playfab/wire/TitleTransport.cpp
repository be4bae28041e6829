#include "platform/playfab/wire/TitleTransport.h"

#include <atomic>
#include <iterator>

#include "platform/engine/HttpTransfer.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/api/WireCodecs.h"
#include "server/http/TitleEndpoint.h"

namespace PlayFab::Wire {

void WireFaultSwitch::Set(std::string_view call, WireFault fault, int count) {
    if (count == 0) return;
    std::lock_guard lock(mutex_);
    faults_[std::string(call)].push_back({fault, count});
}

void WireFaultSwitch::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<WireFault> WireFaultSwitch::Take(std::string_view call) {
    std::lock_guard lock(mutex_);
    for (const std::string_view name : {call, AnyCall}) {
        const auto found = faults_.find(name);
        if (found == faults_.end() || found->second.empty()) continue;
        Entry& entry = found->second.front();
        const WireFault fault = entry.fault;
        if (entry.remaining > 0 && --entry.remaining == 0) found->second.pop_front();
        return fault;
    }
    return std::nullopt;
}

PlayFabError TimeoutError(const std::string& path, std::chrono::milliseconds after) {
    PlayFabError error;
    error.HttpCode = 408;
    error.HttpStatus = "RequestTimeout";
    error.Error = PlayFabErrorCode::ConnectionError;
    error.ErrorMessage = "No answer from the title within " + std::to_string(after.count()) + " ms.";
    error.ApiEndpoint = path;
    return error;
}

WireTimer::WireTimer() : thread_([this] { Run(); }) {}

WireTimer::~WireTimer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WireTimer::PostAfter(std::chrono::milliseconds delay, std::function<void()> callback) {
    {
        std::lock_guard lock(mutex_);
        due_.emplace(clock_->Now() + delay, std::move(callback));
        ++changes_;
    }
    wake_.notify_all();
}

void WireTimer::SetClock(std::shared_ptr<Halvoran::WaitClock> clock) {
    {
        std::lock_guard lock(mutex_);
        const auto before = clock_->Now();
        const auto now = clock->Now();
        std::multimap<Halvoran::WaitClock::TimePoint, std::function<void()>> rebased;
        for (auto& [due, callback] : due_) rebased.emplace(now + (due - before), std::move(callback));
        due_ = std::move(rebased);
        clock_ = std::move(clock);
        ++changes_;
    }
    wake_.notify_all();
}

std::size_t WireTimer::DueCount() const {
    std::lock_guard lock(mutex_);
    const auto now = clock_->Now();
    return static_cast<std::size_t>(std::distance(due_.begin(), due_.upper_bound(now)));
}

void WireTimer::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const std::uint64_t seen = changes_;
        const auto changed = [&] { return stopping_ || changes_ != seen; };
        if (due_.empty()) {
            wake_.wait(lock, changed);
            continue;
        }
        // The clock is held for the wait: a change of clocks wakes the thread, which then waits
        // on the new one.
        const auto clock = clock_;
        const auto next = due_.begin()->first;
        if (clock->Now() < next) {
            clock->WaitUntil(lock, wake_, next, changed);
            continue;
        }
        // Posted before it leaves the list, so that a due count of 0 means it is on the queue.
        Engine::MainThreadQueue::Post(std::move(due_.begin()->second));
        due_.erase(due_.begin());
    }
}

void TitleTransport::Send(WireRequest request, AnswerCallback onAnswer) {
    const std::optional<WireFault> fault = faults_.Take(request.call);
    if (!fault) {
        Exchange(std::move(request), std::move(onAnswer));
        return;
    }
    // The answers the switch delivers itself; lost with the run of the application they belong to.
    auto deliver = [this, run = ApplicationRun(), onAnswer = std::move(onAnswer)](WireOutcome outcome) {
        if (ApplicationRun() == run) onAnswer(std::move(outcome));
    };
    switch (fault->kind) {
        case WireFault::Kind::Fail: {
            PlayFabError error;
            error.HttpCode = 503;
            error.HttpStatus = "ServiceUnavailable";
            error.Error = fault->code;
            error.ErrorMessage = "The call failed on its way (" + std::string(PlayFabErrorCodeName(fault->code)) + ").";
            error.ApiEndpoint = request.path;
            Engine::MainThreadQueue::Post([error = std::move(error), deliver = std::move(deliver)] { deliver(error); });
            return;
        }
        case WireFault::Kind::Delay: {
            Exchange(std::move(request),
                     [this, delay = fault->delay, deliver = std::move(deliver)](WireOutcome outcome) {
                         timer_.PostAfter(
                             delay, [outcome = std::move(outcome), deliver]() mutable { deliver(std::move(outcome)); });
                     });
            return;
        }
        case WireFault::Kind::Drop: {
            // The title may well have done the call; only its answer is lost, as on a real network.
            const auto timeout = DropTimeout();
            const std::string path = request.path;
            Exchange(std::move(request), [](WireOutcome) {});
            timer_.PostAfter(timeout,
                             [path, timeout, deliver = std::move(deliver)] { deliver(TimeoutError(path, timeout)); });
            return;
        }
    }
}

std::chrono::milliseconds TitleTransport::DropTimeout() const {
    {
        std::lock_guard lock(mutex_);
        if (dropTimeout_) return *dropTimeout_;
    }
    return std::chrono::milliseconds(PlayFabSettings::RequestTimeoutMilliseconds());
}

void TitleTransport::SetDropTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    dropTimeout_ = timeout;
}

void InProcessTransport::Exchange(WireRequest request, AnswerCallback onAnswer) {
    const std::string call = request.call;
    const std::string path = request.path;
    auto shared = std::make_shared<AnswerCallback>(std::move(onAnswer));
    LocalTitle::Send(
        call,
        [request = std::move(request), shared] {
            (*shared)(Server::TitleEndpoint::Handle(request, Server::TitleEndpoint::Mode::Embedded));
        },
        [path, shared](const PlayFabError& fault) {
            // The title's own controls answer as the title would: with its error wrapper.
            (*shared)(WireResponse{fault.HttpCode, EncodeError(fault)});
        });
}

namespace {

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

std::uint64_t InProcessTransport::ApplicationRun() const { return LocalTitle::ApplicationRun(); }

HttpTransport::HttpTransport(std::string baseUrl, std::chrono::milliseconds requestTimeout)
    : baseUrl_(WithoutTrailingSlash(std::move(baseUrl))), requestTimeout_(requestTimeout), thread_([this] { Run(); }) {}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HttpTransport::Exchange(WireRequest request, AnswerCallback onAnswer) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(request), std::move(onAnswer));
    }
    wake_.notify_all();
}

void HttpTransport::Run() {
    const std::atomic<bool> never{false};
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [request, onAnswer] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();

        Engine::HttpRequestOptions options;
        options.url = baseUrl_ + request.path;
        options.method = request.method;
        if (request.method == "POST") options.headerLines.push_back("Content-Type: application/json");
        if (request.method == "PUT") options.headerLines.push_back("Content-Type: application/octet-stream");
        for (const auto& [name, value] : request.headers) options.headerLines.push_back(name + ": " + value);
        if (request.method != "GET") options.body = std::vector<std::uint8_t>(request.body.begin(), request.body.end());
        options.totalTimeoutMs = static_cast<long>(requestTimeout_.count());
        options.followRedirects = false;
        std::string body;
        const Engine::HttpOutcome outcome =
            Engine::HttpTransfer::Perform(options, never, [&body](std::span<const char> data) {
                body.append(data.data(), data.size());
                return true;
            });
        WireOutcome answer;
        if (outcome.failure == Engine::HttpOutcome::Failure::TimedOut) {
            answer = TimeoutError(request.path, requestTimeout_);
        } else if (!outcome.HasResponse()) {
            PlayFabError error;
            error.HttpCode = 503;
            error.HttpStatus = "ServiceUnavailable";
            error.Error = PlayFabErrorCode::ConnectionError;
            error.ErrorMessage = "The title could not be reached: " + outcome.errorMessage;
            error.ApiEndpoint = request.path;
            answer = std::move(error);
        } else {
            answer = WireResponse{static_cast<int>(outcome.statusCode), std::move(body)};
        }
        Engine::MainThreadQueue::Post(
            [answer = std::move(answer), onAnswer = std::move(onAnswer)]() mutable { onAnswer(std::move(answer)); });
        lock.lock();
    }
}

ITitleTransport& CurrentTransport() {
    static InProcessTransport embedded;
    static std::mutex mutex;
    // Earlier transports stay until the end: answers of theirs may still be on the queue.
    static std::vector<std::unique_ptr<HttpTransport>> http;
    const std::string url = WithoutTrailingSlash(PlayFabSettings::TitleServerUrl());
    std::lock_guard lock(mutex);
    if (url.empty()) return embedded;
    const auto timeout = std::chrono::milliseconds(PlayFabSettings::RequestTimeoutMilliseconds());
    if (http.empty() || http.back()->BaseUrl() != url) {
        http.push_back(std::make_unique<HttpTransport>(url, timeout));
    }
    return *http.back();
}

}  // namespace PlayFab::Wire
