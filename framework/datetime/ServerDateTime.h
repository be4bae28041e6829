#pragma once

#include <functional>

#include "base/time/DateTime.h"
#include "base/Event.h"
#include "framework/datetime/RequestConfiguration.h"

namespace Halvoran {

// The trusted "now" of the whole system: every timer, refresh interval, offer end, daily reset
// and save throttle reads Current, never the device clock.
class ServerDateTime {
public:
    using Callback = std::function<void()>;

    virtual ~ServerDateTime() = default;

    // True once any answer was accepted; never false again while the service lives.
    virtual bool WasReceived() const = 0;
    // The date of the last accepted answer; the minimum value before the first.
    virtual DateTime Received() const = 0;
    // Received plus SecondsSinceTimeReceived.
    virtual DateTime Current() const = 0;
    // Seconds on the local clock since the last accepted answer; 0 without one.
    virtual double SecondsSinceTimeReceived() const = 0;
    virtual Event<>& ReceivedSuccessfully() = 0;
    virtual Event<>& FailedToReceive() = 0;

    // Asks for the time unless it was already received or a request is pending (both only
    // warn and call failure).
    virtual void ResendDateTimeSetRequest() = 0;
    virtual void ResendDateTimeSetRequest(Callback success, Callback failure) = 0;
    // Asks again for the time unless a request is pending (which warns and calls failure).
    virtual void RefreshDateTimeFromServer() = 0;
    virtual void RefreshDateTimeFromServer(Callback success, Callback failure) = 0;
    virtual void RequestDateTime(ServerTime::RequestConfiguration configuration) = 0;
};

}  // namespace Halvoran
