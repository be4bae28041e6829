#include "framework/config/ConfigLog.h"

#include "framework/logging/Log.h"
#include "platform/engine/Debug.h"

namespace Halvoran::Config {

void ConfigLog::Info(const std::string& message, std::source_location site) {
    if (Log::IsCreated())
        Log::Info(message, 0, nullptr, site);
    else
        Engine::Debug::Log(message);
}

void ConfigLog::Warning(const std::string& message, std::source_location site) {
    if (Log::IsCreated())
        Log::Warning(message, 0, nullptr, site);
    else
        Engine::Debug::LogWarning(message);
}

void ConfigLog::Error(const std::string& message, std::source_location site) {
    if (Log::IsCreated())
        Log::Error(message, 0, nullptr, site);
    else
        Engine::Debug::LogError(message);
}

void ConfigLog::PrepareLogger() { Log::IsCreated(); }

}  // namespace Halvoran::Config
