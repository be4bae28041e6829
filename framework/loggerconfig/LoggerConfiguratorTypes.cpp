/*
 * Declares the logger settings, their two stored forms and the configurator service to the type
 * registry under full text names. The order runs from parts to wholes: first the logger's own
 * shapes, then the settings records, then the node classes built on them, and last the service
 * with its interface. It only describes types: no node is loaded and no service is started here.
 */
#include "framework/loggerconfig/LoggerConfiguratorTypes.h"

#include "framework/config/ConfigNodeContracts.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/logging/output/Severity.h"
#include "framework/logging/config/CategoryConfig.h"
#include "framework/logging/config/ILoggerOutputConfig.h"
#include "framework/loggerconfig/BuildFilterSettings.h"
#include "framework/loggerconfig/CategoryGroup.h"
#include "framework/loggerconfig/LoggerConfiguratorConfigNode.h"
#include "framework/loggerconfig/LoggerConfiguratorLegacyConfigNode.h"
#include "framework/loggerconfig/LoggerConfiguratorService.h"
#include "framework/loggerconfig/LoggerConfiguratorSettings.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran::FilteredLoggerConfigurator {

void RegisterLoggerConfiguratorTypes(Reflection::TypeRegistry& registry) {
    // The logger's own shapes that the node is made of: the logging area has no types to register
    // otherwise, so they are declared where they are first read from the configuration.
    registry.Enum<FilteredLogger::Severity>("Halvoran.FilteredLogger.Severity", FrameworkAssemblyName);
    registry.Class<FilteredLogger::Config::CategoryConfig>("Halvoran.FilteredLogger.Config.CategoryConfig",
                                                           FrameworkAssemblyName);
    // The node class below lists this among its interfaces.
    registry.Interface<FilteredLogger::Config::ILoggerOutputConfig>("Halvoran.FilteredLogger.Config.ILoggerOutputConfig",
                                                                    FrameworkAssemblyName);

    registry.Class<BuildFilterSettings>("Halvoran.FilteredLoggerConfigurator.BuildFilterSettings", FrameworkAssemblyName);
    registry.Class<CategoryGroup>("Halvoran.FilteredLoggerConfigurator.CategoryGroup", FrameworkAssemblyName);
    // Registered as a class of its own because both stored forms, the node and the legacy asset,
    // name it as their base and share its fields.
    registry.Class<LoggerConfiguratorSettings>("Halvoran.FilteredLoggerConfigurator.LoggerConfiguratorSettings",
                                               FrameworkAssemblyName);
    // The content fields come from the settings record; the node contracts from JsonConfigNode.
    registry.Class<LoggerConfiguratorConfigNode>("Halvoran.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode",
                                                 FrameworkAssemblyName)
        .Base<LoggerConfiguratorSettings>()
        .Implements<Config::IExternalUpdateController, Config::IExternalUpdateNotifier,
                    FilteredLogger::Config::ILoggerOutputConfig>();
    // Declares no fields of its own; what it holds comes through the node class named as its base.
    registry.Class<LoggerOutputConfig>("Halvoran.FilteredLoggerConfigurator.LoggerOutputConfig", FrameworkAssemblyName)
        .Base<LoggerConfiguratorConfigNode>();
    // In C++ the class also derives from Engine::Object, but only the settings record is named as
    // a base here.
    registry.Class<LoggerConfiguratorLegacyConfigNode>(
        "Halvoran.FilteredLoggerConfigurator.LoggerConfiguratorLegacyConfigNode", FrameworkAssemblyName)
        .Base<LoggerConfiguratorSettings>();

    // This link completes a chain: the service implements the module interface, which implements
    // ILoggerConfiguratorService, the name the input service gives as the one to initialize after.
    // Without it the registered types would not connect the two names.
    registry.Interface<Logging::ILoggerConfiguratorModule>("Halvoran.Logging.ILoggerConfiguratorModule",
                                                           FrameworkAssemblyName)
        .Implements<Logging::ILoggerConfiguratorService>();
    // No factory is given, unlike for the input service: this class has no constructor arguments
    // to fill in.
    registry.Class<LoggerConfiguratorService>("Halvoran.FilteredLoggerConfigurator.LoggerConfiguratorService",
                                              FrameworkAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<Logging::ILoggerConfiguratorModule>()
        .Mark<Initialization::RequiredServicesAttribute>();
}

}  // namespace Halvoran::FilteredLoggerConfigurator
