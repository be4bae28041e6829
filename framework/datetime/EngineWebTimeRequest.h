#pragma once

#include <memory>
#include <optional>

#include "framework/datetime/ITimeRequest.h"
#include "framework/framehost/IFrameHostService.h"
#include "platform/engine/HttpTransfer.h"

namespace Halvoran::ServerTime {

// Asks with the engine's web request, polled once per frame through the frame host. The
// default attempt class.
class EngineWebTimeRequest : public ITimeRequest {
public:
    EngineWebTimeRequest() = default;
    EngineWebTimeRequest(const EngineWebTimeRequest&) = delete;
    EngineWebTimeRequest& operator=(const EngineWebTimeRequest&) = delete;

    // A GET of the node's requestURL with a time-out of its whole seconds.
    void Prepare(ServerDateTimeService& service) override;

    Event<ITimeRequest&>& Completed() override { return completed_; }
    // Without a web request (not prepared): an error line and false.
    bool Send() override;
    bool IsCompleted() const override { return !webRequest_ || webRequest_->IsDone(); }
    bool Success() const override;
    std::optional<DateTime> ReceivedDate() override;

    const ::Engine::PolledWebRequest* WebRequest() const { return webRequest_.get(); }

private:
    void Complete();

    std::unique_ptr<::Engine::PolledWebRequest> webRequest_;
    ServerDateTimeService* service_ = nullptr;
    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    ScopedSubscription polling_;
    Event<ITimeRequest&> completed_;
};

}  // namespace Halvoran::ServerTime
