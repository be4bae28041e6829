/*
 * Keeps the server time by running one request at a time through replaceable attempts. A request
 * is pending for as long as requestConfiguration_ holds a value; SendAttempt creates and sends an
 * attempt, and its completion leads either to the accepted date or to HandleFailure. That method
 * starts a timed wait that leads back to SendAttempt, or ends the request when no attempts are
 * left. Pending state is cleared before callbacks and events run, so these may ask for the time
 * again.
 */
#include "framework/datetime/ServerDateTimeService.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Time.h"

namespace Halvoran {
namespace {

// A new object of the class the configuration names, when that class is a T that can be
// made; none otherwise. Names come from data, so a wrong one is an answer, not an error.
template <typename T>
std::shared_ptr<T> CreateByName(const std::string& typeName) {
    try {
        // The type is checked before an object is made, so an unknown name, an unrelated class and
        // one that cannot be instantiated all give null.
        const auto* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName);
        if (!type || !Reflection::TypeOf<T>().IsAssignableFrom(*type) || !type->CanCreateInstance()) return nullptr;
        return Utility::ReflectionUtility::CreateInstance<T>(type);
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace

ServerDateTimeService::ServerDateTimeService(Environment environment)
    : config_(std::move(environment.config)), frameHost_(std::move(environment.frameHost)) {}

// The waiting routine resumes on this object, so it must not outlive it.
ServerDateTimeService::~ServerDateTimeService() { StopRetryWait(); }

// A received 12:00:00 with 90 seconds elapsed gives 12:01:30; before the first answer this is the
// minimum value plus 0.
DateTime ServerDateTimeService::Current() const { return received_.AddSeconds(SecondsSinceTimeReceived()); }

double ServerDateTimeService::SecondsSinceTimeReceived() const {
    // The source is also missing when its configured class could not be made. Current then stands
    // still at the received date.
    return spanSource_ ? spanSource_->SecondsSinceReceived() : 0.0;
}

void ServerDateTimeService::OnInitialize() {
    wasReceived_ = false;
    received_ = DateTime::MinValue;
    const auto& config = config_;
    if (!frameHost_) throw InvalidOperationException("The server date and time service needs the frame host service.");
    if (config) {
        // The node is replaced only by one that was really read. Otherwise the default made with
        // the service stays, so configNode_ is never null here.
        if (auto node = config->GetDeserializedPropertyTree<ServerTime::ServerDateTimeConfigNode>(
                ServerTime::ServerDateTimeConfigNode::ConfigKey))
            configNode_ = std::move(node);
    }
    if (configNode_->updateOnBackFromBackground)
        applicationPause_ = frameHost_->ApplicationPause().Subscribe([this](bool paused) { OnApplicationPause(paused); });
    RequestDateTime({{}, {}, configNode_->startupRetryInterval, configNode_->startupRetryAttempts});
}

// The received date and its clock are left alone, so Current goes on answering after this.
void ServerDateTimeService::OnDeinitialize() {
    applicationPause_.Reset();
    StopRetryWait();
    DropAttempt();
    requestConfiguration_.reset();
}

void ServerDateTimeService::OnApplicationPause(bool paused) {
    // The pending check comes first because a refresh during a request would log a warning and
    // count as a failure for its caller.
    if (!paused && !IsDateTimeRequestPending()) RefreshDateTimeFromServer();
}

void ServerDateTimeService::ResendDateTimeSetRequest() { ResendDateTimeSetRequest({}, {}); }

void ServerDateTimeService::ResendDateTimeSetRequest(Callback success, Callback failure) {
    if (IsDateTimeRequestPending()) {
        Log::Warning("[Server DateTime] Another request for is already pending");
        if (failure) failure();
        return;
    }
    if (wasReceived_) {
        Log::Warning(
            "[Server DateTime] The time was already received. Use `RefreshDateTimeFromServer` to force refresh");
        if (failure) failure();
        return;
    }
    RefreshDateTimeFromServer(std::move(success), std::move(failure));
}

void ServerDateTimeService::RefreshDateTimeFromServer() { RefreshDateTimeFromServer({}, {}); }

void ServerDateTimeService::RefreshDateTimeFromServer(Callback success, Callback failure) {
    if (IsDateTimeRequestPending()) {
        Log::Warning("[Server DateTime] Another request is already pending");
        if (failure) failure();
        return;
    }
    RequestDateTime({std::move(success), std::move(failure), configNode_->manualRetryInterval,
                     configNode_->manualRequestRetryAttempts});
}

void ServerDateTimeService::RequestDateTime(ServerTime::RequestConfiguration configuration) {
    if (IsDateTimeRequestPending()) {
        Log::Warning("[Server DateTime] Another request is already pending");
        if (configuration.failureCallback) configuration.failureCallback();
        return;
    }
    if (configNode_->requestURL.empty()) {
        FailWithoutEndpoint(std::move(configuration));
        return;
    }
    // Storing the configuration makes the request pending. It has to precede SendAttempt, since an
    // attempt can end inside Send and its handler takes the configuration from here.
    requestConfiguration_ = std::move(configuration);
    StopRetryWait();
    SendAttempt();
}

void ServerDateTimeService::FailWithoutEndpoint(ServerTime::RequestConfiguration configuration) {
    // Nothing could ever answer, so nothing is asked: with unlimited start-up attempts a retry
    // would otherwise start a request every few seconds for the whole run. The gap is said once
    // per service; later requests fail quietly, as nothing new can be learnt from them. A
    // configuration without an endpoint is one the game ships with, not a fault, so it is said
    // as information.
    if (!reportedMissingEndpoint_) {
        reportedMissingEndpoint_ = true;
        Log::Info(NoEndpointMessage);
    }
    if (configuration.failureCallback) configuration.failureCallback();
    failedToReceive_.Invoke();
}

void ServerDateTimeService::SendAttempt() {
    // Dropping the previous attempt also ends its subscription, so a late completion cannot reach
    // the service.
    DropAttempt();
    auto attempt = CreateByName<ServerTime::ITimeRequest>(configNode_->requestProcessor);
    // A class that cannot be made uses up an attempt like any other failure, and is tried again
    // while the retry rule allows.
    if (!attempt) {
        Log::ErrorFormat("Could not create request of type {0}", configNode_->requestProcessor);
        HandleFailure();
        return;
    }
    // The local pointer keeps the attempt alive through Send even if a callback run within it
    // starts a new request and so replaces attempt_.
    attempt_ = attempt;
    attempt->Prepare(*this);
    // Subscribed before Send, because the attempt may complete during that call.
    attemptCompleted_ =
        attempt->Completed().Subscribe([this](ServerTime::ITimeRequest& completed) { OnAttemptCompleted(completed); });
    if (!attempt->Send()) {
        DropAttempt();
        HandleFailure();
    }
}

void ServerDateTimeService::OnAttemptCompleted(ServerTime::ITimeRequest& attempt) {
    // The attempt stays alive until its handlers are done; it is let go with the next one.
    if (&attempt != attempt_.get()) return;
    // A callback below may start another request, which drops attempt_; this copy keeps the
    // completed attempt alive until the method returns.
    const auto keep = attempt_;
    if (attempt.Success()) {
        if (const auto date = attempt.ReceivedDate()) {
            received_ = *date;
            // Taken out and cleared before the callbacks, so that a request made from one of them
            // is not turned away as already pending.
            auto configuration = std::move(*requestConfiguration_);
            requestConfiguration_.reset();
            wasReceived_ = true;
            // The new clock is in place before anyone is told, so callbacks can read Current at
            // once.
            spanSource_ = CreateSpanSource();
            if (configuration.successCallback) configuration.successCallback();
            receivedSuccessfully_.Invoke();
            return;
        }
    }
    // Reached by an unsuccessful attempt and also by a successful answer whose text was not a
    // date.
    HandleFailure();
}

std::shared_ptr<ServerTime::ISpanSource> ServerDateTimeService::CreateSpanSource() const {
    auto source = CreateByName<ServerTime::ISpanSource>(configNode_->spanSource);
    if (!source) Log::ErrorFormat("Could not create time span source of type {0}", configNode_->spanSource);
    return source;
}

void ServerDateTimeService::HandleFailure() {
    if (!requestConfiguration_) return;
    auto& configuration = *requestConfiguration_;
    std::int32_t attemptsLeft = configuration.retryAttemptsLeft;
    // Counts down positive values only. With 2, the first failure leaves 1 and waits, and the
    // second leaves 0 and ends the request: two attempts in all. A start value of 0 ends at the
    // first failure, and -1 never changes, so it retries without end.
    if (attemptsLeft > 0) configuration.retryAttemptsLeft = --attemptsLeft;
    if (attemptsLeft != 0) {
        currentResendRequest_ = frameHost_->StartRoutine(RetryWait(configuration.retryInterval));
        return;
    }
    auto failed = std::move(configuration);
    requestConfiguration_.reset();
    Log::Info("Server Date Time request failed");
    if (failed.failureCallback) failed.failureCallback();
    failedToReceive_.Invoke();
}

// Checks the clock once per frame, so the wait ends on the first frame at or after the interval
// and not exactly on it.
Routine ServerDateTimeService::RetryWait(float interval) {
    const double start = ::Engine::Time::RealtimeSinceStartupAsDouble();
    while (::Engine::Time::RealtimeSinceStartupAsDouble() - start < interval) co_await NextFrame{};
    // The handle is cleared before sending: a StopRetryWait reached from SendAttempt then does not
    // stop the routine that is running, and a new wait started there is not overwritten.
    currentResendRequest_ = nullptr;
    SendAttempt();
}

void ServerDateTimeService::StopRetryWait() {
    if (currentResendRequest_ && frameHost_) frameHost_->StopRoutine(currentResendRequest_);
    currentResendRequest_ = nullptr;
}

void ServerDateTimeService::DropAttempt() {
    // The subscription goes first because the event it refers to belongs to the attempt.
    attemptCompleted_.Reset();
    attempt_.reset();
}

void ServerDateTimeService::OnParseError(const std::string& message) { parseError_.Invoke(message); }

}  // namespace Halvoran
