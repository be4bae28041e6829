#pragma once

#include <string>
#include <vector>

#include "framework/config/JsonConfigNode.h"
#include "framework/logging/config/ILoggerOutputConfig.h"
#include "framework/loggerconfig/LoggerConfiguratorSettings.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The logger node of the configuration tree (its key is its class name): the logger's output
// configuration on the device, from the release settings and the joined category rules.
class LoggerConfiguratorConfigNode : public Config::JsonConfigNode,
                                     public LoggerConfiguratorSettings,
                                     public FilteredLogger::Config::ILoggerOutputConfig {
public:
    // The name under which the configuration tools store the node.
    static constexpr const char* DefaultNodeFileName = "Logger Config Node";

    LoggerConfiguratorConfigNode() = default;

    std::vector<CategoryConfig> Categories() const override { return LoggerConfiguratorSettings::Categories(); }
    Severity TypeFilter() const override { return CurrentBuildFilterSettings().typeFilter; }
    std::string OutputProviderType() const override { return CurrentBuildFilterSettings().OutputProviderType(); }
    bool DisableBuiltInOutput() const override { return true; }

    // A patch may have changed the rules: the next request joins them anew, so that the logger,
    // which adds the node again after every patch, applies the patched rules.
    void OnContentExternallyUpdated() override { ForgetCategories(); }
};

// The name the node is also known by; it adds nothing.
class LoggerOutputConfig : public LoggerConfiguratorConfigNode {};

}  // namespace Halvoran::FilteredLoggerConfigurator
