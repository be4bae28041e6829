/*
 * Plays a configured sound by key through the audio service, which is looked up anew on each call;
 * when there is no service the request is dropped silently.
 */
#include "audio/config/PredefinedSounds.h"

#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/logging/Log.h"

namespace Halvoran::Audio {

void PredefinedSound::Play() {
    if (key.empty()) {
        Log::Error("PredefinedSound you're trying to play is undefined in the Audio Config Node.");
        return;
    }
    // The null pointer becomes an empty std::function, so no ending is reported.
    Play(nullptr);
}

void PredefinedSound::Play(std::function<void()> playbackEndedCallback) {
    SoundPlayOptions options;
    options.playbackEndedCallback = std::move(playbackEndedCallback);
    if (auto audio = Core::GetService<IAudioService>()) audio->Play(key, std::move(options));
}

}  // namespace Halvoran::Audio
