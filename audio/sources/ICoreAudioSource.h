#pragma once

#include <functional>
#include <span>
#include <string>

#include "base/Event.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

// One sound instance, as the audio service hands it out for a key. Main thread only.
class ICoreAudioSource {
public:
    using Callback = std::function<void()>;

    virtual ~ICoreAudioSource() = default;

    virtual const std::string& Key() const = 0;
    // Raised once the sound (a whole sequence) has ended.
    virtual Event<>& SoundPlaybackStopped() = 0;
    // Raised when a clip has arrived from the streaming-assets folder.
    virtual Event<>& ClipLoaded() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Time() const = 0;
    virtual void SetTime(float seconds) = 0;
    virtual float SpatialBlend() const = 0;
    virtual void SetSpatialBlend(float value) = 0;
    virtual bool Spatialize() const = 0;
    virtual void SetSpatialize(bool value) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float value) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual bool Mute() const = 0;
    virtual void SetMute(bool value) = 0;
    virtual bool IgnoreListenerPause() const = 0;
    virtual void SetIgnoreListenerPause(bool value) = 0;
    virtual const std::string& Tag() const = 0;
    virtual void SetTag(std::string tag) = 0;
    virtual ::Engine::Ref<::Engine::GameObject> HolderObject() const = 0;
    // The engine source's clip; none without an engine source or a clip.
    virtual ::Engine::Ref<::Engine::AudioClip> Clip() const = 0;
    // Plays from startTime seconds (0: from the start); the callback runs once when the play
    // has ended. Before the clip has arrived the play waits for it.
    virtual void Play(Callback callback = {}, float startTime = 0.0f) = 0;
    virtual void FadeIn(float fadeTime, Callback playbackEnded = {}) = 0;
    virtual void FadeOut(float fadeTime) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void SetAudioMixerGroup(::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup) = 0;
    virtual void ResetAudioMixerGroup() = 0;
    virtual int TimeSamples() const = 0;
    virtual void SetTimeSamples(int samples) = 0;
    virtual void GetSpectrumData(std::span<float> samples, int channel, ::Engine::FFTWindow window) const = 0;
};

}  // namespace Halvoran::Audio
