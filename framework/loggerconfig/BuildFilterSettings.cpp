/*
 * Gives filter settings their default output and resolves the stored output name on request.
 */
#include "framework/loggerconfig/BuildFilterSettings.h"

#include "framework/logging/output/EngineLogOutput.h"
#include "framework/logging/output/LoggerOutputTypes.h"

namespace Halvoran::FilteredLoggerConfigurator {

BuildFilterSettings::BuildFilterSettings() : outputType(FilteredLogger::Output::EngineLogOutput::FullTypeName) {}

// Delegating first sets the default output; the body then replaces only the severities.
BuildFilterSettings::BuildFilterSettings(Severity customFilter) : BuildFilterSettings() { typeFilter = customFilter; }

std::string BuildFilterSettings::OutputProviderType() const {
    // An empty name skips the lookup.
    if (outputType.empty()) return {};
    return FilteredLogger::Output::LoggerOutputTypes::Resolve(outputType);
}

}  // namespace Halvoran::FilteredLoggerConfigurator
