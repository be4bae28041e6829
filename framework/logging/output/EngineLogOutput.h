#pragma once

#include <string_view>

#include "framework/logging/output/ILoggerOutput.h"

namespace Halvoran::FilteredLogger::Output {

// Lines to the engine's log: errors to its error log, warnings to its warning log, information
// to its plain log. A value that is not exactly one severity is dropped.
class EngineLogOutput : public ILoggerOutput {
public:
    static constexpr std::string_view FullTypeName = "Halvoran.FilteredLogger.Output.EngineLogOutput";

    void Log(const std::string& message, std::uint32_t priority, Severity severity,
             const ::Engine::Object* context) override;
};

}  // namespace Halvoran::FilteredLogger::Output
