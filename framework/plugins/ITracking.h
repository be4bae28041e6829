#pragma once

#include <string>

namespace Halvoran::Plugins {

// The native plug-ins' analytics tracker.
class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void LogEvent(const std::string& eventName) = 0;
};

}  // namespace Halvoran::Plugins
