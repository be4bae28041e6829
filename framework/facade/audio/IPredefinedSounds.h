#pragma once

#include <functional>

namespace Halvoran::Audio {

// A sound the game plays by role rather than by key.
class IPredefinedSound {
public:
    virtual ~IPredefinedSound() = default;
    // Plays the sound; an undefined one logs an error and plays nothing.
    virtual void Play() = 0;
    // Plays the sound's key as it is; the callback runs when the sound has ended.
    virtual void Play(std::function<void()> playbackEndedCallback) = 0;
};

class IPredefinedSounds {
public:
    virtual ~IPredefinedSounds() = default;
    virtual IPredefinedSound& ButtonClick() = 0;
};

}  // namespace Halvoran::Audio
