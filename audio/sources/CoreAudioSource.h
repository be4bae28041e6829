#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/config/SequenceOfPlay.h"
#include "audio/config/SoundData.h"
#include "audio/sources/IAudioSourceHost.h"
#include "audio/sources/ICoreAudioSource.h"
#include "base/Event.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/properties/SmartProperty.h"
#include "framework/routines/Routine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

// One playable sound instance for a key: it picks which of the key's sounds to play, binds an
// engine source (from the service's pools when managed, its own holder otherwise), applies the
// sound's playback data and volume factors, obtains the clip and plays, fades and ends, going on
// with the next sound of a sequence. Created through Create, as the service's registry keeps it
// by shared pointer. Main thread only.
class CoreAudioSource : public ICoreAudioSource, public std::enable_shared_from_this<CoreAudioSource> {
public:
    using ClipLoadedCallback = std::function<void(CoreAudioSource&)>;

    struct Options {
        // The service's fresh copy of the key's sounds; taking sounds off its front changes no
        // configuration.
        std::vector<SoundData> soundsDataList;
        // True: engine sources come from the service's pools and go back to them at the end.
        bool shouldAudioServiceManage = true;
        std::string soundKey;
        // The object the sound follows; none for a 2D sound.
        ::Engine::Ref<::Engine::GameObject> attachTo;
        ::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup;
        bool overwriteMixer = false;
        // Called with the source when its clip has arrived.
        ClipLoadedCallback onClipLoaded;
        // The service that makes the source and keeps its registry; none: the source logs
        // NoServiceMessage and plays nothing.
        IAudioSourceHost* host = nullptr;
        // Whether the framework runs; a source made while it starts or stops plays nothing.
        bool isFrameworkRunning = false;
        // Runs the fades and the streamed loads; asked for when used, none: they do not run.
        std::function<std::shared_ptr<Engine::IFrameHostService>()> frameHost;
    };

    static std::shared_ptr<CoreAudioSource> Create(Options options);

    ~CoreAudioSource() override;
    CoreAudioSource(const CoreAudioSource&) = delete;
    CoreAudioSource& operator=(const CoreAudioSource&) = delete;

    const std::string& Key() const override { return key_; }
    Event<>& SoundPlaybackStopped() override { return soundPlaybackStopped_; }
    Event<>& ClipLoaded() override { return clipLoaded_; }
    bool IsPlaying() const override;
    bool IsPaused() const override { return isPaused_; }
    float Volume() const override { return volume_; }
    void SetVolume(float volume) override;
    float Time() const override;
    void SetTime(float seconds) override;
    float SpatialBlend() const override;
    void SetSpatialBlend(float value) override;
    bool Spatialize() const override;
    void SetSpatialize(bool value) override;
    float Pitch() const override;
    void SetPitch(float value) override;
    bool Loop() const override;
    void SetLoop(bool value) override;
    bool Mute() const override;
    void SetMute(bool value) override;
    bool IgnoreListenerPause() const override;
    void SetIgnoreListenerPause(bool value) override;
    const std::string& Tag() const override { return tag_; }
    void SetTag(std::string tag) override { tag_ = std::move(tag); }
    ::Engine::Ref<::Engine::GameObject> HolderObject() const override { return holderObject_; }
    ::Engine::Ref<::Engine::AudioClip> Clip() const override;
    void Play(Callback callback = {}, float startTime = 0.0f) override;
    void FadeIn(float fadeTime, Callback playbackEnded = {}) override;
    void FadeOut(float fadeTime) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void SetAudioMixerGroup(::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup) override;
    void ResetAudioMixerGroup() override;
    int TimeSamples() const override;
    void SetTimeSamples(int samples) override;
    void GetSpectrumData(std::span<float> samples, int channel, ::Engine::FFTWindow window) const override;

    // Puts a clip on the engine source; a reversed pitch starts at the clip's end.
    void SetClip(::Engine::Ref<::Engine::AudioClip> clip);

    // The service's global group changed: re-applies the group in force.
    void SetGlobalAudioMixerGroup();
    // Sets the engine source's output group without remembering it.
    void SetOutputAudioMixerGroupInternal(::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup);
    // Recomputes the engine volume from the own factor and the service's factors.
    void UpdateVolume();
    // Tears down an unmanaged source (its holder, or its component on the reference object).
    void Destroy();
    // Stops at once and runs the end handling now, the rest of a sequence dropped: for a clip
    // that is about to go away, which must not be heard (or waited for) once it has.
    void EndNow();

    // The sound being played now, and what this instance is bound to.
    const SoundData& CurrentSoundData() const { return soundData_; }
    SoundType Type() const { return soundData_.type; }
    bool IsManagedByAudioService() const { return isManagedByAudioService_; }
    const ::Engine::Ref<::Engine::AudioSource>& EngineSource() const { return audioSource_; }

    // Obtains the clip of the current sound from its source (resources, streaming assets, a
    // bundle's cache); the callback runs with this source when a clip was put on it.
    void LoadSound(const std::string& path, ClipLoadedCallback audioClipLoaded);
    void OnAudioClipLoaded(::Engine::Ref<::Engine::AudioClip> clip, const ClipLoadedCallback& callback);
    // The frame-stepped request of a file in the streaming-assets folder.
    Routine LoadFromStreamingAssets(std::string filename, std::function<void(::Engine::Ref<::Engine::AudioClip>)> callback);

private:
    CoreAudioSource() = default;

    void Construct(Options options);
    std::shared_ptr<Engine::IFrameHostService> FrameHost() const;
    IAudioSourceHost* HostOrLogError() const;
    void SubscribeToService(IAudioSourceHost& host);
    void SelectSounds(std::vector<SoundData> sounds, const std::string& soundKey);
    bool BindEngineSource();
    void ReturnEngineSource();
    void ApplySoundDefaults();
    void PlayInternal(Callback callback, float startTime);
    void SoundStoppedPlaying();
    // The current sound's clip will never arrive: the source ends at once.
    void FinishWithoutClip();
    void RunWaitingPlays();
    ::Engine::Ref<::Engine::AudioMixerGroup> GroupInForce() const;
    void EnterRegistry();
    void LeaveRegistry();

    static Routine StreamingRequest(std::weak_ptr<CoreAudioSource> self, std::string filename,
                                    std::function<void(::Engine::Ref<::Engine::AudioClip>)> callback);
    static Routine FadeInRoutine(std::weak_ptr<CoreAudioSource> self, float fadeTime, Callback playbackEnded);
    static Routine FadeOutRoutine(std::weak_ptr<CoreAudioSource> self, float fadeTime);

    struct WaitingPlay {
        Callback callback;
        float startTime;
    };

    SoundData soundData_;
    std::function<std::shared_ptr<Engine::IFrameHostService>()> frameHost_;
    IAudioSourceHost* audioService_ = nullptr;
    std::deque<SoundData> clipsToPlay_;
    bool isManagedByAudioService_ = false;
    ::Engine::Ref<::Engine::GameObject> referenceObject_;
    SequenceOfPlay sequenceOfPlay_ = SequenceOfPlay::PlayOneSound;
    ::Engine::Ref<::Engine::AudioSource> audioSource_;
    Routine fade_;
    Callback playCallback_;
    std::shared_ptr<SmartProperty<bool>> tagMuted_;
    std::shared_ptr<SmartProperty<float>> tagMuteFadeVolume_;
    std::shared_ptr<SmartProperty<float>> tagVolume_;
    std::shared_ptr<SmartProperty<float>> typeMuteFadeVolume_;
    float volume_ = 1.0f;
    bool overwriteAudioMixerGroup_ = false;
    ::Engine::Ref<::Engine::AudioMixerGroup> audioMixerGroup_;
    std::string key_;
    std::string tag_;
    ::Engine::Ref<::Engine::GameObject> holderObject_;
    bool isPaused_ = false;

    bool empty_ = true;           // construction failed: never plays
    bool boundToHolder_ = false;  // the engine source came with a pooled holder
    bool registered_ = false;     // in the service's registry
    bool clipMissing_ = false;    // the current sound's clip will never arrive
    // The clip of the current sound, kept so that a managed source played again after its end
    // gets it back without loading it again.
    ::Engine::Ref<::Engine::AudioClip> loadedClip_;
    // Counts the starts, so that the end of an earlier play cannot end a later one.
    std::uint64_t playGeneration_ = 0;
    std::vector<WaitingPlay> waitingPlays_;
    ClipLoadedCallback onClipLoaded_;
    Event<> soundPlaybackStopped_;
    Event<> clipLoaded_;
    ScopedSubscription serviceStarted_;
    ScopedSubscription serviceDeinitialized_;
};

}  // namespace Halvoran::Audio
