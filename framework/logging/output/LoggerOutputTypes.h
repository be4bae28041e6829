#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logging/output/ILoggerOutput.h"

namespace Halvoran::FilteredLogger::Output {

// The output types a configuration can name, by full type name (and former names). It knows
// EngineLogOutput and ConsoleOutput from the start; the composition root may add more before
// the first log line. This is the only place the logger creates outputs by name, so the
// framework's general type registry can take it over without touching the logger.
class LoggerOutputTypes {
public:
    using Factory = std::function<std::shared_ptr<ILoggerOutput>()>;

    // A name (full or former) that is taken already is an ArgumentException.
    static void Register(std::string fullName, Factory factory, std::vector<std::string> formerNames = {});
    // The full name the given name stands for; empty when no output type has it.
    static std::string Resolve(std::string_view name);
    // A new output of the named type; null when the name is unknown or the factory gave nothing.
    static std::shared_ptr<ILoggerOutput> Create(std::string_view name);
};

}  // namespace Halvoran::FilteredLogger::Output
