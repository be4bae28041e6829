#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/LifetimeGuard.h"
#include "framework/datetime/ITimeRequest.h"
#include "framework/web/WebRequest.h"

namespace Halvoran {

// Asks with the framework's asynchronous HTTP client (a pool thread); the outcome continues
// on the main thread.
class HttpClientTimeRequest : public ServerTime::ITimeRequest {
public:
    HttpClientTimeRequest() = default;

    // A client whose time-out is the node's whole seconds.
    void Prepare(ServerDateTimeService& service) override;

    Event<ServerTime::ITimeRequest&>& Completed() override { return completed_; }
    // Starts the GET and returns true at once; the outcome arrives by Completed.
    bool Send() override;
    bool IsCompleted() const override { return isCompleted_; }
    bool Success() const override { return success_; }
    std::optional<DateTime> ReceivedDate() override { return receivedDate_; }

private:
    void OnResponse(Web::WebRequest& request);
    // Reads the text (none: nothing usable arrived) and raises Completed.
    void SetResult(const std::optional<std::string>& text);

    ServerDateTimeService* service_ = nullptr;
    std::shared_ptr<Web::WebRequest> client_;
    bool isCompleted_ = false;
    bool success_ = false;
    DateTime receivedDate_ = DateTime::MinValue;
    Event<ServerTime::ITimeRequest&> completed_;
    // Watched by the response callback, which may arrive after the attempt was let go.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran

namespace Halvoran::ServerTime {

// The former name of HttpClientTimeRequest's configuration entry.
class CoreWebRequestTimeRequest : public HttpClientTimeRequest {};

}  // namespace Halvoran::ServerTime
