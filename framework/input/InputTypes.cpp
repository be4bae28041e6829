/*
 * Makes the input service, its node and the language commands known by text name.
 * RegisterInputTypes describes the classes, with their bases, interfaces and marks;
 * RegisterInputCommands lists the static methods an event action can name. The two fill separate
 * registries, and neither brings up a service.
 */
#include "framework/input/InputTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/events/EventMethodAttribute.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/input/commands/LocalizationCommands.h"
#include "framework/input/InputConfig.h"
#include "framework/input/InputService.h"
#include "framework/FrameworkTypes.h"
#include "framework/Core.h"

namespace Halvoran::Input {

void RegisterInputTypes(Reflection::TypeRegistry& registry) {
    registry.Class<InputConfig>("Halvoran.Input.InputConfig", FrameworkAssemblyName).Base<Config::ConfigNode>();
    registry.Class<DefaultInputModule>("Halvoran.Input.DefaultInputModule", FrameworkAssemblyName);
    // The factory calls Core::Config() when it runs, not at registration, so the configuration may
    // be set in between; if it is still null when the service initializes, OnInitialize throws.
    // The service to wait for is given as text, so the compiler does not catch a renamed
    // interface.
    registry.Class<InputService>("Halvoran.Input.InputService", FrameworkAssemblyName)
        .Base<CoreService>()
        .Implements<IInputService>()
        .Factory([] { return std::make_shared<InputService>(InputService::Environment{Core::Config()}); })
        .Mark<Initialization::InitializeAfterServicesAttribute>(
            std::vector<std::string>{"Halvoran.Logging.ILoggerConfiguratorService"});

    // The argument type of both SetActiveLanguage commands.
    registry.Class<Localization::LanguageParam>("Halvoran.Localization.LanguageParam", FrameworkAssemblyName)
        .Base<Events::EventParameterComponent>();
    registry.Class<Localization::LocalizationCommands>("Halvoran.Localization.LocalizationCommands",
                                                       FrameworkAssemblyName);
    registry.Class<Localization::LocaleCommands>("Halvoran.Localization.LocaleCommands", FrameworkAssemblyName)
        .Mark<ObsoleteAttribute>("LocaleCommands is obsolete and will be removed in the future. Use "
                                 "LocalizationCommands instead.");
}

void RegisterInputCommands(Events::CommandMethodRegistry& registry) {
    registry.Class<Localization::LocalizationCommands>()
        .Static("SetActiveLanguage", &Localization::LocalizationCommands::SetActiveLanguage)
        .Mark<Events::EventMethodAttribute>();
    // Same method name as above, told apart by class; this one logs a warning first.
    registry.Class<Localization::LocaleCommands>()
        .Static("SetActiveLanguage", &Localization::LocaleCommands::SetActiveLanguage)
        .Mark<Events::EventMethodAttribute>();
}

}  // namespace Halvoran::Input
