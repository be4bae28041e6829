/*
 * Maps a sound file's extension to the engine's clip format and lists the extensions by which the
 * bundle loader picks out sound assets.
 */
#include "audio/loading/SupportedSoundFileTypes.h"

namespace Halvoran::Audio {

const std::vector<std::string> SupportedSoundFileTypes::AudioExtensions{Ogg, Mp3, Aif, Wav, Xm, Mod, It, S3M};

::Engine::AudioType SupportedSoundFileTypes::GetAudioType(std::string_view path) {
    // The extension starts at the last dot of the file name, not of a folder.
    const auto slash = path.find_last_of("/\\");
    // In "music.v2/theme" the last dot is at 5 and the slash at 8, so the dot belongs to the
    // folder and the result is Unknown.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return ::Engine::AudioType::Unknown;
    // The dot stays in the extension, as in the constants.
    const std::string_view extension = path.substr(dot);
    if (extension == Mp3) return ::Engine::AudioType::MPEG;
    if (extension == Ogg) return ::Engine::AudioType::OggVorbis;
    if (extension == Wav) return ::Engine::AudioType::WAV;
    if (extension == Aif) return ::Engine::AudioType::AIFF;
    if (extension == Mod) return ::Engine::AudioType::MOD;
    if (extension == It) return ::Engine::AudioType::IT;
    if (extension == S3M) return ::Engine::AudioType::S3M;
    if (extension == Xm) return ::Engine::AudioType::XM;
    return ::Engine::AudioType::Unknown;
}

}  // namespace Halvoran::Audio
