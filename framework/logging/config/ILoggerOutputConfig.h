#pragma once

#include <string>
#include <vector>

#include "framework/logging/output/Severity.h"
#include "framework/logging/config/CategoryConfig.h"

namespace Halvoran::FilteredLogger::Config {

// One output configuration of the logger: where lines go and which of them pass. The logger
// reads it once, when the configuration is added; a configuration that changes afterwards is
// added again (its loader's change event does this) so that the logger sorts it anew.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    // The category rules; an empty list when the configuration has none.
    virtual std::vector<CategoryConfig> Categories() const = 0;
    virtual Severity TypeFilter() const = 0;
    // The full type name of the output to create ("Halvoran.FilteredLogger.Output.EngineLogOutput");
    // empty names no output.
    virtual std::string OutputProviderType() const = 0;
    virtual bool DisableBuiltInOutput() const = 0;
};

}  // namespace Halvoran::FilteredLogger::Config
