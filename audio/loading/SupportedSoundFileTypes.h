#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Halvoran::Audio {

// The sound file types the game knows and the engine clip format of each. The extension is
// compared exactly, case included.
class SupportedSoundFileTypes {
public:
    static constexpr const char* Ogg = ".ogg";
    static constexpr const char* Mp3 = ".mp3";
    static constexpr const char* Aif = ".aif";
    static constexpr const char* Wav = ".wav";
    static constexpr const char* Xm = ".xm";
    static constexpr const char* Mod = ".mod";
    static constexpr const char* It = ".it";
    static constexpr const char* S3M = ".s3m";

    static const std::vector<std::string> AudioExtensions;

    static ::Engine::AudioType GetAudioType(std::string_view path);
};

// The same table under the name the engine side uses.
class EngineAudioType : public SupportedSoundFileTypes {};

}  // namespace Halvoran::Audio
