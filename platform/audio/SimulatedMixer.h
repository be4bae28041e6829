#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace Engine {

// The engine's mixer without a sound card: it advances every playing source once per frame
// (after LateUpdate) and lets tests and the driver read what would be heard. With the optional
// real output compiled in, the same voices are also sent to the device. Main thread only.
class SimulatedMixer {
public:
    struct Voice {
        Ref<AudioSource> source;
        std::string objectName;  // the source's object
        std::string clipName;
        std::string mixerGroup;  // empty: the master output
        float volume = 0.0f;     // as heard: 0 when muted
        float time = 0.0f;       // seconds into the clip
        float pitch = 1.0f;
        bool loop = false;
    };

    // The sources that play now (not paused, not halted), in creation order.
    static std::vector<Voice> Voices();
    // Whether a source plays a clip of that name; its heard volume when it does.
    static bool IsPlaying(const std::string& clipName);
    static float VolumeOf(const std::string& clipName);

    // Advances the sources by that many seconds as a frame would; the frame hook calls it.
    static void Step(double seconds);

private:
    friend class AudioSource;

    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace Engine
