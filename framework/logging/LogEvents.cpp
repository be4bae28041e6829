/*
 * Forwards each text to the Log call of the same severity, leaving priority, context and site at
 * their defaults.
 */
#include "framework/logging/LogEvents.h"

#include "framework/logging/Log.h"

namespace Halvoran::FilteredLogger {

void LogEvents::Info(const std::string& message) { Log::Info(message); }
void LogEvents::Warning(const std::string& message) { Log::Warning(message); }
void LogEvents::Error(const std::string& message) { Log::Error(message); }

}  // namespace Halvoran::FilteredLogger
