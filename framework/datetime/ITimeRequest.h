#pragma once

#include <optional>

#include "base/time/DateTime.h"
#include "base/Event.h"

namespace Halvoran {
class ServerDateTimeService;
}

namespace Halvoran::ServerTime {

// One attempt to fetch the server time. The service makes one by class name for each attempt
// and hands it its settings with Prepare before sending it.
class ITimeRequest {
public:
    virtual ~ITimeRequest() = default;

    // Raised once with the attempt when it has ended, on the main thread. Nothing of the
    // attempt runs after its handlers, so a handler may release it.
    virtual Event<ITimeRequest&>& Completed() = 0;
    // Starts the attempt; false when it could not start (then Completed is not raised).
    virtual bool Send() = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool Success() const = 0;
    // The date the answer carries; none when the answer's text is not a date (the service's
    // ParseError has then been raised). The minimum value while there is no successful answer.
    virtual std::optional<DateTime> ReceivedDate() = 0;

    // The address, the time-out and where parse errors go, from the service that sends the
    // attempt; it outlives the attempt.
    virtual void Prepare(ServerDateTimeService& service) = 0;
};

}  // namespace Halvoran::ServerTime
