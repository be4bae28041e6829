/*
 * Folds separate info, warning and error flags into one severity mask; info and error without
 * warning give Info | Error, and no flag gives None.
 */
#include "framework/logging/config/CategoryConfig.h"

#include "base/ExceptionTypes.h"

namespace Halvoran::FilteredLogger::Config {

Severity CategoryConfig::EvaluateSeverityFilter(bool logInfo, bool logWarning, bool logError) {
    Severity mask = Severity::None;
    if (logInfo) mask |= Severity::Info;
    if (logWarning) mask |= Severity::Warning;
    if (logError) mask |= Severity::Error;
    return mask;
}

Severity CategoryConfig::EvaluateSeverityFilter(std::span<const bool> severityStates) {
    // Checked before indexing, which a span does not bounds-check; entries after the third are
    // ignored.
    if (severityStates.size() < 3)
        throw ArgumentException("Expected the three flags info, warning and error.", "severityStates");
    return EvaluateSeverityFilter(severityStates[0], severityStates[1], severityStates[2]);
}

}  // namespace Halvoran::FilteredLogger::Config
