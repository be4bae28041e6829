#pragma once

#include <vector>

#include "platform/audio/SimulatedMixer.h"

namespace Engine {

// The optional real output: when the build enables it (HALVORAN_AUDIO_OUTPUT_SDL) and the driver
// opens it, the voices the mixer reports each frame are mixed to the sound device. Without it
// Open fails and the mixer stays silent; tests never open it. Main thread only.
class AudioOutput {
public:
    // Whether this build can play on a device.
    static bool IsAvailable();
    // Opens the default device; false when unavailable or the device cannot be opened.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // The voices of one frame; they play until the next submission.
    static void Submit(const std::vector<SimulatedMixer::Voice>& voices);
};

}  // namespace Engine
