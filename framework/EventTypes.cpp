#include "framework/EventTypes.h"

#include "framework/facade/audio/AudioCommands.h"
#include "framework/logging/LogEvents.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran::Events {

void RegisterEventTypes(Reflection::TypeRegistry& registry) {
    registry.Class<FilteredLogger::LogEvents>("Halvoran.FilteredLogger.LogEvents", FrameworkAssemblyName);
    registry.Class<Audio::AudioCommands>("Halvoran.Audio.AudioCommands", FrameworkAssemblyName);
}

void RegisterEventCommands(CommandMethodRegistry& registry) {
    using FilteredLogger::LogEvents;
    registry.Class<LogEvents>()
        .Static("Info", &LogEvents::Info)
        .Static("Warning", &LogEvents::Warning)
        .Static("Error", &LogEvents::Error);

    using Audio::AudioCommands;
    registry.Class<AudioCommands>()
        .Static("Play", &AudioCommands::Play)
        .Static("PlayPredefinedButtonSound", &AudioCommands::PlayPredefinedButtonSound);
}

}  // namespace Halvoran::Events
