#pragma once

#include "framework/facade/audio/SoundParameter.h"

namespace Halvoran::Audio {

// Sound targets for event actions bound in content. Without an audio service on the facade a
// command fails with an InvalidOperationException and plays nothing.
class AudioCommands {
public:
    static void Play(const SoundParameter& soundParameter);
    static void PlayPredefinedButtonSound();
};

}  // namespace Halvoran::Audio
