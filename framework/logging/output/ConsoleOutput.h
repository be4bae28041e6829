#pragma once

#include <string_view>

#include "framework/logging/output/ILoggerOutput.h"

namespace Halvoran::FilteredLogger::Output {

// Lines to the process's standard output, one line each; the context is not shown. A value
// that is not exactly one severity is dropped.
class ConsoleOutput : public ILoggerOutput {
public:
    static constexpr std::string_view FullTypeName = "Halvoran.FilteredLogger.Output.ConsoleOutput";

    void Log(const std::string& message, std::uint32_t priority, Severity severity,
             const ::Engine::Object* context) override;
};

}  // namespace Halvoran::FilteredLogger::Output
