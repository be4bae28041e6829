/*
 * Writes the message alone, without its severity; a combined value such as Info | Warning equals
 * none of the three and writes nothing.
 */
#include "framework/logging/output/ConsoleOutput.h"

#include "platform/engine/Debug.h"

namespace Halvoran::FilteredLogger::Output {

void ConsoleOutput::Log(const std::string& message, std::uint32_t, Severity severity, const ::Engine::Object*) {
    if (severity == Severity::Info || severity == Severity::Warning || severity == Severity::Error)
        Engine::Console::WriteLine(message);
}

}  // namespace Halvoran::FilteredLogger::Output
