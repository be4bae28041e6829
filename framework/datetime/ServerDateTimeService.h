#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/config/Config.h"
#include "base/time/DateTime.h"
#include "base/Event.h"
#include "framework/datetime/ISpanSource.h"
#include "framework/datetime/ITimeRequest.h"
#include "framework/datetime/RequestConfiguration.h"
#include "framework/datetime/ServerDateTime.h"
#include "framework/datetime/ServerDateTimeConfigNode.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"

namespace Halvoran {

// Fetches a date-and-time text once from the configured endpoint, remembers it with a local
// clock started at that moment, and from then on reports the received time plus the elapsed
// local time. It asks again only when told to, or when the application returns from the
// background if node "core_time" asks for it. Failed attempts are retried after a fixed wait:
// without limit during start-up, a few times for later requests. A node without an endpoint
// asks nothing: every request fails at once. Main thread only.
class ServerDateTimeService : public CoreService, public ServerDateTime {
public:
    // The service's partners, read when it is initialized; the registration fills them from Core.
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Config::Config> config;
        // Without one the service fails to initialize.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
    };

    explicit ServerDateTimeService(Environment environment);
    ~ServerDateTimeService() override;
    ServerDateTimeService(const ServerDateTimeService&) = delete;
    ServerDateTimeService& operator=(const ServerDateTimeService&) = delete;

    bool WasReceived() const override { return wasReceived_; }
    DateTime Received() const override { return received_; }
    DateTime Current() const override;
    double SecondsSinceTimeReceived() const override;
    Event<>& ReceivedSuccessfully() override { return receivedSuccessfully_; }
    Event<>& FailedToReceive() override { return failedToReceive_; }
    // The message of an answer that is not a date.
    Event<const std::string&>& ParseError() { return parseError_; }

    bool IsDateTimeRequestPending() const { return requestConfiguration_.has_value(); }

    // Logged once when a request is made while node "core_time" names no endpoint.
    static constexpr const char* NoEndpointMessage =
        "[Server DateTime] No time endpoint configured: the server time is unknown";

    void ResendDateTimeSetRequest() override;
    void ResendDateTimeSetRequest(Callback success, Callback failure) override;
    void RefreshDateTimeFromServer() override;
    void RefreshDateTimeFromServer(Callback success, Callback failure) override;
    void RequestDateTime(ServerTime::RequestConfiguration configuration) override;

    // For the attempts: the node read at initialization (a default one before), and the
    // report of an answer that is not a date.
    const std::shared_ptr<ServerTime::ServerDateTimeConfigNode>& ConfigNode() const { return configNode_; }
    std::shared_ptr<Engine::IFrameHostService> FrameHost() const { return frameHost_; }
    void OnParseError(const std::string& message);

protected:
    void OnInitialize() override;
    // Also ends a pending request without calling it back: its retry wait stops and the running
    // attempt is dropped, so nothing calls into a service that the framework is letting go.
    void OnDeinitialize() override;

private:
    void SendAttempt();
    void FailWithoutEndpoint(ServerTime::RequestConfiguration configuration);
    void OnAttemptCompleted(ServerTime::ITimeRequest& attempt);
    void HandleFailure();
    Routine RetryWait(float interval);
    void StopRetryWait();
    void DropAttempt();
    void OnApplicationPause(bool paused);
    std::shared_ptr<ServerTime::ISpanSource> CreateSpanSource() const;

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;

    bool wasReceived_ = false;
    DateTime received_ = DateTime::MinValue;
    Event<> receivedSuccessfully_;
    Event<> failedToReceive_;
    std::shared_ptr<ServerTime::ServerDateTimeConfigNode> configNode_ =
        std::make_shared<ServerTime::ServerDateTimeConfigNode>();
    Event<const std::string&> parseError_;
    Routine currentResendRequest_;
    std::optional<ServerTime::RequestConfiguration> requestConfiguration_;
    std::shared_ptr<ServerTime::ISpanSource> spanSource_;

    std::shared_ptr<ServerTime::ITimeRequest> attempt_;
    ScopedSubscription attemptCompleted_;
    ScopedSubscription applicationPause_;
    bool reportedMissingEndpoint_ = false;
};

}  // namespace Halvoran
