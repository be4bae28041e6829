#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"

namespace Halvoran::Audio {

// The argument of AudioCommands::Play in an event action.
class SoundParameter : public Events::EventParameterComponent {
public:
    // The key of a sound known to the audio service.
    std::string soundKey;
};

}  // namespace Halvoran::Audio
