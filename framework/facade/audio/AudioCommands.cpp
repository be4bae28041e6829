#include "framework/facade/audio/AudioCommands.h"

#include <memory>

#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "base/ExceptionTypes.h"

namespace Halvoran::Audio {

namespace {

std::shared_ptr<IAudioService> RequireAudioService() {
    auto audio = Core::GetService<IAudioService>();
    if (!audio) throw InvalidOperationException("There is no audio service to play the sound.");
    return audio;
}

}  // namespace

void AudioCommands::Play(const SoundParameter& soundParameter) { RequireAudioService()->Play(soundParameter.soundKey); }

void AudioCommands::PlayPredefinedButtonSound() {
    // Before the service has initialized there are no predefined sounds to play.
    if (auto sounds = RequireAudioService()->PredefinedSounds()) sounds->ButtonClick().Play();
}

}  // namespace Halvoran::Audio
