#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

namespace Engine {

// Clips among the built-in resources, addressed like every resource by a path without extension
// ("Audio/button_click" is resources/Audio/button_click.wav, .ogg, .aif, .aiff, .flac or .mp3,
// tried in that order). A clip is decoded once and handed out again while it lives, as the
// engine's loader does. Paths come from data, so an absolute path or one that climbs out of the
// folder ("..") is refused like a missing resource. Main thread only.
class AudioResources {
public:
    // The clip, or none when there is no decodable sound file under the path.
    static Ref<AudioClip> Load(std::string_view path);
};

}  // namespace Engine
