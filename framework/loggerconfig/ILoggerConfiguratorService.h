/*
 * Lets facade users reach the logger's output configuration without knowing its class.
 */
#pragma once

#include <memory>

#include "framework/logging/config/ILoggerOutputConfig.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Logging {

// The logger configuration service (Core::LoggerConfigurator).
class ILoggerConfiguratorService : public virtual ICoreService {
public:
    // May be null: LoggerConfiguratorService returns none before a node is loaded.
    virtual std::shared_ptr<FilteredLogger::Config::ILoggerOutputConfig> LoggerOutputConfig() const = 0;
};

}  // namespace Halvoran::Logging
