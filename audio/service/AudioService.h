#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/config/AudioConfigNode.h"
#include "audio/sources/IAudioSourceHost.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/data/IDataService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/properties/Semaphore.h"
#include "framework/properties/SmartProperty.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"
#include "platform/audio/AudioMixerGroup.h"

namespace Halvoran::Audio {

class AssetBundleSoundLoader;
class AudioHolderObjectPool;
class AudioSourceObjectPool;
class CoreAudioSource;

namespace Internal {
// The sources' view of the service keeps its own start flag name apart from the service
// contract's, whose IsInitialized the asynchronous base fixes.
class AudioSourceHostBase : public IAudioSourceHost {
public:
    bool IsInitialized() const final { return IsHostInitialized(); }

protected:
    virtual bool IsHostInitialized() const = 0;
};
}  // namespace Internal

// The framework's audio service: plays sounds of node "audio" by key through pooled engine
// sources, keeps the registry of live instances by type, and holds the stored volumes and
// mutes, their fades and the counted temporary mute (the volume side is AudioServiceVolumes.cpp).
// Main thread only.
class AudioService : public AsyncCoreService, public virtual IAudioService, public Internal::AudioSourceHostBase {
public:
    // The service's partners, every entry given; the registration reads them from Core. They are
    // asked for when used: the data service starts after this one is made, and both may be
    // replaced between starts of the framework.
    struct Environment {
        // None: node "audio"'s defaults.
        std::function<std::shared_ptr<Config::Config>()> config;
        // None: the stored settings are this run's only.
        std::function<std::shared_ptr<Data::IDataService>()> data;
        // Runs the fades and reports the application's pause and focus; none: neither.
        std::function<std::shared_ptr<Engine::IFrameHostService>()> frameHost;
        // Whether the framework has started and is not being taken down; sources made otherwise
        // play nothing.
        std::function<bool()> isFrameworkRunning;
    };

    explicit AudioService(Environment environment);
    ~AudioService() override;

    // ---- IAudioService: events ----
    Event<const std::string&, bool>& MutedAudioWithTag() override { return mutedAudioWithTag_; }
    Event<SoundType, bool>& MutedAudioType() override { return mutedAudioType_; }
    Event<bool>& MutedAllAudio() override { return mutedAllAudio_; }

    // ---- playback ----
    SoundSourcePtr Play(const std::string& key, SoundPlayOptions options = {}) override;
    SoundSourcePtr FadeIn(const std::string& key, float fadeTime, SoundPlayOptions options = {}) override;
    SoundSourcePtr GetAudioSource(const std::string& key, SoundPlayOptions options = {}) override;
    std::shared_ptr<IPredefinedSounds> PredefinedSounds() override { return predefinedSounds_; }
    void DeleteCoreAudioSource(SoundSourcePtr& coreAudioSource) override;

    // ---- volumes and mutes ----
    void SetMute(bool isMuted, float fadeTime = 0.0f) override;
    void SetMute(bool isMuted, SoundType soundType, float fadeTime = 0.0f) override;
    void SetMute(bool isMuted, const std::string& tag, float fadeTime = 0.0f) override;
    void SetMuteTemporary(bool mute, float fadeTime = 0.0f) override;
    void SetTemporaryMute(bool mute, float fadeTime = 0.0f) override { SetMuteTemporary(mute, fadeTime); }
    bool IsMuted() const override;
    bool IsMuted(SoundType soundType) const override;
    bool IsMuted(const std::string& tag) override;
    void SetVolume(float volume) override { SetMasterVolume(volume); }
    void SetVolume(float volume, SoundType soundType) override;
    void SetVolume(float volume, const std::string& tag) override;
    float GetVolume() const override { return MasterVolume(); }
    float GetVolume(SoundType soundType) const override;
    float GetVolume(const std::string& tag) override;

    // ---- bundles and mixer groups ----
    std::optional<std::vector<std::string>> LoadAssetBundleSounds(const ::Engine::Ref<::Engine::AssetBundle>& bundle) override;
    void LoadAssetBundleSoundsAsync(const ::Engine::Ref<::Engine::AssetBundle>& bundle,
                                    AssetBundleSoundsLoaded audioAssetsLoaded) override;
    void UnloadAssetBundleSounds(const std::vector<std::string>& loadedSoundsKeys) override;
    void SetGlobalAudioMixerGroup(const ::Engine::Ref<::Engine::AudioMixerGroup>& mixerGroup) override;
    void ResetOutputAudioMixerGroup() override;

    // ---- the factors; setters clamp to [0, 1], store, and re-apply the instances concerned ----
    float MasterVolume() const override;
    void SetMasterVolume(float volume);
    float SfxVolume() const;
    void SetSfxVolume(float volume);
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float VoiceVolume() const;
    void SetVoiceVolume(float volume);
    float MuteFadeVolume() const override { return muteFadeVolume_; }
    void SetMuteFadeVolume(float volume);
    float TemporaryMuteVolume() const override { return temporaryMuteVolume_; }
    bool IsTemporaryMuteLocked() const override { return temporaryMuteSemaphore_.IsLocked(); }
    const Semaphore& TemporaryMuteSemaphore() const { return temporaryMuteSemaphore_; }

    // ---- what the sound instances use ----
    Event<>& HostInitializationSucceeded() override { return InitializationSucceeded(); }
    Event<>& HostDeinitialized() override { return Deinitialized(); }
    ::Engine::Ref<::Engine::AudioMixerGroup> GlobalAudioMixerGroup() const override { return audioMixerGroup_; }
    bool IsApplicationPausedOrUnfocused() const override { return applicationPaused_ || !applicationFocused_; }
    // The pools, created and filled to the node's sizes on first use.
    AudioSourceObjectPool& GetAudioSourceObjectPool() override;
    AudioHolderObjectPool& GetAudioHolderObjectPool() override;
    void SetAudioSourceObjectPool(std::shared_ptr<AudioSourceObjectPool> pool) { audioSourceObjectPool_ = std::move(pool); }
    void SetAudioHolderObjectPool(std::shared_ptr<AudioHolderObjectPool> pool) { audioHolderObjectPool_ = std::move(pool); }
    AssetBundleSoundLoader* GetAssetBundleSoundLoader() override { return assetBundleSoundLoader_.get(); }
    void AddAudioSource(const std::shared_ptr<CoreAudioSource>& source) override;
    void RemoveAudioSource(const std::shared_ptr<CoreAudioSource>& source) override;
    std::shared_ptr<SmartProperty<bool>> GetPersistentBoolProperty(const std::string& key, bool defaultValue) override;
    std::shared_ptr<SmartProperty<float>> GetPersistentFloatProperty(const std::string& key, float defaultValue) override;
    std::shared_ptr<SmartProperty<int>> GetPersistentIntProperty(const std::string& key, int defaultValue) override;
    std::shared_ptr<SmartProperty<float>> GetTemporaryFloatProperty(const std::string& key, float defaultValue) override;
    void ObservePlayback(::Engine::Ref<::Engine::AudioSource> source, std::function<bool()> isCompleted,
                         std::function<void()> onCompleted) override;

    // The live instances of one type, in the order they joined.
    const std::vector<std::shared_ptr<CoreAudioSource>>& AudioSources(SoundType soundType) const;

    // Node "audio" while a service is initialized; none otherwise.
    static const std::shared_ptr<AudioConfigNode>& Node();
    // The sound records played for a key: a group's sounds (the group's sequence, and its
    // playback data when it overrides, written into the node's own records), else every sound
    // of the key; none for an unknown key (logged).
    static std::optional<std::vector<SoundData>> GetSoundData(const std::string& key);

    static bool ApplicationPaused() { return applicationPaused_; }
    static bool ApplicationFocused() { return applicationFocused_; }

    // Re-applies the engine volume of every live instance, or of one type's.
    void UpdateMasterVolume();
    void UpdateVolume(SoundType soundType);

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;
    bool IsHostInitialized() const override { return AsyncCoreService::IsInitialized(); }

private:
    SoundSourcePtr PlayInternal(const std::string& key, const SoundPlayOptions& options, bool fade, float fadeTime);
    std::shared_ptr<CoreAudioSource> CreateInstance(const std::string& key, bool shouldCoreManage,
                                                    const SoundPlayOptions& options);
    void UpdateTag(const std::string& tag);
    template <typename F>
    void ForEachInstance(F action) const;

    // The volume side (AudioServiceVolumes.cpp).
    void ObtainStoredSettings();
    void DetachMuteHandlers();
    std::shared_ptr<SmartProperty<float>>& TypeVolumeProperty(SoundType soundType);
    const std::shared_ptr<SmartProperty<float>>& TypeVolumeProperty(SoundType soundType) const;
    std::shared_ptr<SmartProperty<bool>>& TypeMuteProperty(SoundType soundType);
    const std::shared_ptr<SmartProperty<bool>>& TypeMuteProperty(SoundType soundType) const;
    float FadeStepCap() const;
    // Runs a fade on the frame host; none while there is no frame host.
    Routine StartRoutine(Routine routine);
    void StopRoutine(Routine& routine);
    void OnTemporaryMuteLocked() { shouldTemporaryMuteFadeOut_ = true; }
    void OnTemporaryMuteUnlocked() { shouldTemporaryMuteFadeIn_ = true; }
    Routine MasterFadeOut(float fadeTime);
    Routine MasterFadeIn(float fadeTime);
    Routine TypeFadeOut(float fadeTime, SoundType soundType);
    Routine TypeFadeIn(float fadeTime, SoundType soundType);
    Routine TagFadeOut(float fadeTime, std::string tag);
    Routine TagFadeIn(float fadeTime, std::string tag);
    Routine TemporaryFadeOut(float fadeTime);
    Routine TemporaryFadeIn(float fadeTime);

    inline static bool applicationPaused_ = false;
    inline static bool applicationFocused_ = true;

    Semaphore temporaryMuteSemaphore_;
    std::unique_ptr<AssetBundleSoundLoader> assetBundleSoundLoader_;
    ::Engine::Ref<::Engine::AudioMixerGroup> audioMixerGroup_;
    std::shared_ptr<AudioHolderObjectPool> audioHolderObjectPool_;
    std::shared_ptr<AudioSourceObjectPool> audioSourceObjectPool_;
    std::shared_ptr<SmartProperty<bool>> masterMuteSmartProperty_;
    std::shared_ptr<SmartProperty<float>> masterVolumeSmartProperty_;
    std::shared_ptr<SmartProperty<bool>> musicMuteSmartProperty_;
    std::shared_ptr<SmartProperty<float>> musicVolumeSmartProperty_;
    Routine muteFade_;
    float muteFadeVolume_ = 1.0f;
    std::shared_ptr<SmartProperty<bool>> sfxMuteSmartProperty_;
    std::shared_ptr<SmartProperty<float>> sfxVolumeSmartProperty_;
    bool shouldTemporaryMuteFadeIn_ = false;
    bool shouldTemporaryMuteFadeOut_ = false;
    // The registry: one list per type, present from Initialize to Deinitialize.
    std::optional<std::array<std::vector<std::shared_ptr<CoreAudioSource>>, 3>> soundTypesAs_;
    Routine temporaryMuteIEnumerator_;
    float temporaryMuteVolume_ = 1.0f;
    std::shared_ptr<SmartProperty<bool>> voiceMuteSmartProperty_;
    std::shared_ptr<SmartProperty<float>> voiceVolumeSmartProperty_;
    Event<const std::string&, bool> mutedAudioWithTag_;
    Event<SoundType, bool> mutedAudioType_;
    Event<bool> mutedAllAudio_;
    std::shared_ptr<IPredefinedSounds> predefinedSounds_;

    std::vector<ScopedSubscription> muteHandlers_;
    std::vector<ScopedSubscription> semaphoreHandlers_;
    std::vector<ScopedSubscription> applicationHandlers_;
    Environment environment_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Audio
