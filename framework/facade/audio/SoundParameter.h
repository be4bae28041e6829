#pragma once

#include <string>

#include "framework/events/EventParameterComponent.h"

namespace Halvoran::Audio {

// The argument of AudioCommands::Play in an event action.
class SoundParameter : public Events::EventParameterComponent {
public:
    // The key of a sound known to the audio service.
    std::string soundKey;

    // The field's earlier name.
    const std::string& audioKey() const { return soundKey; }
    void SetAudioKey(std::string key) { soundKey = std::move(key); }
};

// The component's earlier name; it adds nothing.
class AudioParam : public SoundParameter {};

}  // namespace Halvoran::Audio
