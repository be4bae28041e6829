/*
 * Makes the log and audio commands known in two registries: the classes by full name in the type
 * registry, their static methods by short name in the command registry. A command class has an
 * entry in both, so a new one needs both functions changed.
 */
#include "framework/EventTypes.h"

#include "framework/events/EventMethodAttribute.h"
#include "framework/events/EventParameterComponent.h"
#include "framework/facade/audio/SoundParameter.h"
#include "framework/facade/audio/AudioCommands.h"
#include "framework/logging/LogEvents.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran::Events {

void RegisterEventTypes(Reflection::TypeRegistry& registry) {
    registry.Class<FilteredLogger::LogEvents>("Halvoran.FilteredLogger.LogEvents", FrameworkAssemblyName);
    // The argument components that content places beside its events; fields set in content
    // reach the command methods as they are.
    registry.Class<EventParameterComponent>("Halvoran.Events.EventParameterComponent", FrameworkAssemblyName)
        .Base<::Engine::Behaviour>();
    // The field name is a string apart from the C++ member, so renaming the member leaves the
    // registered name as it is.
    registry.Class<Audio::SoundParameter>("Halvoran.Audio.SoundParameter", FrameworkAssemblyName)
        .Base<EventParameterComponent>()
        .Fields([](auto& fields) { fields.Add("soundKey", &Audio::SoundParameter::soundKey); });
    registry.Class<Audio::AudioCommands>("Halvoran.Audio.AudioCommands", FrameworkAssemblyName);
}

void RegisterEventCommands(CommandMethodRegistry& registry) {
    using FilteredLogger::LogEvents;
    // Each method is followed by its own mark; one added without it would lack
    // EventMethodAttribute.
    registry.Class<LogEvents>()
        .Static("Info", &LogEvents::Info)
        .Mark<EventMethodAttribute>()
        .Static("Warning", &LogEvents::Warning)
        .Mark<EventMethodAttribute>()
        .Static("Error", &LogEvents::Error)
        .Mark<EventMethodAttribute>();

    using Audio::AudioCommands;
    // Nothing checks that name and method agree: "Play" leads to AudioCommands::Play only because
    // they are paired here.
    registry.Class<AudioCommands>()
        .Static("Play", &AudioCommands::Play)
        .Mark<EventMethodAttribute>()
        .Static("PlayPredefinedButtonSound", &AudioCommands::PlayPredefinedButtonSound)
        .Mark<EventMethodAttribute>();
}

}  // namespace Halvoran::Events
