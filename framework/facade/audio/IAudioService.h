#pragma once

#include <string>

#include "framework/services/CoreService.h"

namespace Halvoran::Audio {

// The audio service (Core::Audio).
class IAudioService : public virtual ICoreService {
public:
    // Plays the sound known under the key.
    virtual void Play(const std::string& soundKey) = 0;
    // Plays the sound the service has for a button click.
    virtual void PlayPredefinedButtonSound() = 0;
};

}  // namespace Halvoran::Audio
