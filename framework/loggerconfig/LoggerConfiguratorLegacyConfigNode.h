#pragma once

#include "framework/loggerconfig/LoggerConfiguratorConfigNode.h"
#include "framework/loggerconfig/LoggerConfiguratorSettings.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Object.h"

namespace Halvoran::FilteredLoggerConfigurator {

// The older stored form of the logger settings, an engine asset the configuration tools import
// from. Nothing on the device reads it; it keeps its shape so that old assets still load.
class LoggerConfiguratorLegacyConfigNode : public Engine::Object, public LoggerConfiguratorSettings {
public:
    LoggerConfiguratorLegacyConfigNode() : Engine::Object(LoggerConfiguratorConfigNode::DefaultNodeFileName) {}

    bool imported = false;
    bool useThisConfig = true;

    HALVORAN_FIELDS(LoggerConfiguratorLegacyConfigNode) {
        HALVORAN_FIELD(imported);
        HALVORAN_FIELD(useThisConfig);
    }
};

}  // namespace Halvoran::FilteredLoggerConfigurator
