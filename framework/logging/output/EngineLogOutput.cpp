/*
 * Picks the engine log call by severity and passes the context along; priority is ignored. A
 * combined mask such as Warning | Error matches no case and falls to default.
 */
#include "framework/logging/output/EngineLogOutput.h"

#include "platform/engine/Debug.h"

namespace Halvoran::FilteredLogger::Output {

void EngineLogOutput::Log(const std::string& message, std::uint32_t, Severity severity,
                          const ::Engine::Object* context) {
    switch (severity) {
        case Severity::Error: Engine::Debug::LogError(message, context); break;
        case Severity::Warning: Engine::Debug::LogWarning(message, context); break;
        case Severity::Info: Engine::Debug::Log(message, context); break;
        default: break;
    }
}

}  // namespace Halvoran::FilteredLogger::Output
