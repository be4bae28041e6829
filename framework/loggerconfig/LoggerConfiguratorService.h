#pragma once

#include <memory>

#include "framework/loggerconfig/ILoggerConfiguratorService.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Logging {

// The former name of the service's interface; it adds nothing.
class ILoggerConfiguratorModule : public virtual ILoggerConfiguratorService {};

}  // namespace Halvoran::Logging

namespace Halvoran::FilteredLoggerConfigurator {

// Makes the logger node reachable through the framework facade (Core::LoggerConfigurator). It
// only exposes what the loader holds: the node is loaded when the logger is built, not here.
class LoggerConfiguratorService : public AsyncCoreService, public Logging::ILoggerConfiguratorModule {
public:
    std::shared_ptr<FilteredLogger::Config::ILoggerOutputConfig> LoggerOutputConfig() const override;

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;
};

}  // namespace Halvoran::FilteredLoggerConfigurator
