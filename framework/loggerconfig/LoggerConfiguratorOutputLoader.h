#pragma once

#include <memory>

#include "base/Event.h"
#include "framework/logging/ILoggerOutputConfigLoader.h"
#include "framework/loggerconfig/LoggerConfiguratorConfigNode.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The program's one output-configuration loader: hands the logger node of the configuration
// tree to the logger when the logger is built, and tells the logger again whenever a
// configuration patch changed the node, so that it reads the node anew.
class LoggerConfiguratorOutputLoader : public FilteredLogger::ILoggerOutputConfigLoader {
public:
    LoggerConfiguratorOutputLoader() = default;
    LoggerConfiguratorOutputLoader(const LoggerConfiguratorOutputLoader&) = delete;
    LoggerConfiguratorOutputLoader& operator=(const LoggerConfiguratorOutputLoader&) = delete;

    // Registers the loader with the logger; the composition root calls it before the first log
    // line. A second call changes nothing.
    static void Register();

    // The node loaded last, none before the first Load.
    static std::shared_ptr<LoggerConfiguratorConfigNode> LoggerOutputConfig();

    Event<const ConfigPtr&, const ConfigPtr&>& LoggerOutputConfigChangedFrom() override { return changedFrom_; }
    // The loaded node's release setting; false while no node is loaded.
    bool AutogenerateCategories() const override;
    // The logger node of the application configuration (a node with default values when the
    // tree holds none), followed from now on for patches.
    ConfigPtr Load() override;

protected:
    void OnLoggerOutputConfigChangedFrom(const ConfigPtr& newConfig, const ConfigPtr& oldConfig);

private:
    Event<const ConfigPtr&, const ConfigPtr&> changedFrom_;
    std::shared_ptr<LoggerConfiguratorConfigNode> followed_;
    ScopedSubscription following_;
};

}  // namespace Halvoran::FilteredLoggerConfigurator
