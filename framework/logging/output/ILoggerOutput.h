#pragma once

#include <cstdint>
#include <string>

#include "framework/logging/output/Severity.h"

namespace Engine {
class Object;
}

namespace Halvoran::FilteredLogger::Output {

// Where the logger's lines go. One output instance serves every configuration that names its
// type, from any thread that logs, so implementations must be safe to call concurrently.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    // The message text arrives as the caller gave it. The context is the engine object the line
    // is about, or null without one.
    virtual void Log(const std::string& message, std::uint32_t priority, Severity severity,
                     const ::Engine::Object* context) = 0;
};

}  // namespace Halvoran::FilteredLogger::Output
