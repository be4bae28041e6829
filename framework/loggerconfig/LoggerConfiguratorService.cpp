/*
 * Answers from the loader's class-wide node, so the service keeps no state of its own.
 */
#include "framework/loggerconfig/LoggerConfiguratorService.h"

#include "framework/loggerconfig/LoggerConfiguratorOutputLoader.h"

namespace Halvoran::FilteredLoggerConfigurator {

std::shared_ptr<FilteredLogger::Config::ILoggerOutputConfig> LoggerConfiguratorService::LoggerOutputConfig() const {
    return LoggerConfiguratorOutputLoader::LoggerOutputConfig();
}

// Reports success at once, whether or not a node is loaded.
void LoggerConfiguratorService::OnInitialize(InitializeCallback callback) { callback(true); }

void LoggerConfiguratorService::OnDeinitialize(DeinitializeCallback callback) { callback(); }

}  // namespace Halvoran::FilteredLoggerConfigurator
