#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/facade/audio/IPredefinedSounds.h"
#include "framework/facade/audio/SoundType.h"
#include "framework/services/CoreService.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {
class AudioMixerGroup;
}

namespace Halvoran::Audio {

// The sound instance the service hands out; it lives in the audio area, which callers that use
// the instance include.
class ICoreAudioSource;

// Where and how a sound is played. A field left unset keeps the service's default.
struct SoundPlayOptions {
    // Seconds into the clip (Play only; 0 = from the start).
    float startTime = 0.0f;
    // Given: the sound uses exactly this group, an empty one included (the master output);
    // unset: the sound follows the service's global group, also when that changes later.
    std::optional<::Engine::Ref<::Engine::AudioMixerGroup>> mixerGroup;
    // Given: the sound follows this object. Play refuses an empty object through the error
    // policy and returns none; FadeIn plays 2D instead.
    std::optional<::Engine::Ref<::Engine::GameObject>> sceneObject;
    // Called once when the play has ended.
    std::function<void()> playbackEndedCallback;

    // Chained settings, so a call names only what it sets: SoundPlayOptions().AttachedTo(ball).
    SoundPlayOptions& From(float seconds) {
        startTime = seconds;
        return *this;
    }
    SoundPlayOptions& Into(::Engine::Ref<::Engine::AudioMixerGroup> group) {
        mixerGroup = std::move(group);
        return *this;
    }
    SoundPlayOptions& AttachedTo(::Engine::Ref<::Engine::GameObject> object) {
        sceneObject = std::move(object);
        return *this;
    }
    SoundPlayOptions& WhenEnded(std::function<void()> callback) {
        playbackEndedCallback = std::move(callback);
        return *this;
    }
};

// The audio service (Core::Audio): plays sounds of node "audio" by key through pooled engine
// sources, and holds the stored volumes and mutes, their fades and the counted temporary mute.
// Main thread only.
class IAudioService : public virtual IAsyncCoreService {
public:
    using SoundSourcePtr = std::shared_ptr<ICoreAudioSource>;

    // (tag, muted): raised by every tag mute without fade, changed or not.
    virtual Event<const std::string&, bool>& MutedAudioWithTag() = 0;
    // (type, muted): raised when a type's mute changes.
    virtual Event<SoundType, bool>& MutedAudioType() = 0;
    // (muted): raised when the master mute changes.
    virtual Event<bool>& MutedAllAudio() = 0;

    // A managed instance, started (or starting as soon as its clip has arrived); none for an
    // unknown key. The service returns its engine source when the sound has ended.
    virtual SoundSourcePtr Play(const std::string& key, SoundPlayOptions options = {}) = 0;
    // The same, the own volume rising from 0 over fadeTime seconds.
    virtual SoundSourcePtr FadeIn(const std::string& key, float fadeTime, SoundPlayOptions options = {}) = 0;
    // An unmanaged instance, loaded and not playing, that the caller may play again and again
    // and frees with DeleteCoreAudioSource (options: mixerGroup and sceneObject only).
    virtual SoundSourcePtr GetAudioSource(const std::string& key, SoundPlayOptions options = {}) = 0;

    // None until the service has initialized.
    virtual std::shared_ptr<IPredefinedSounds> PredefinedSounds() = 0;
    // Tears down an unmanaged instance (a managed one is left alone) and clears the reference.
    virtual void DeleteCoreAudioSource(SoundSourcePtr& coreAudioSource) = 0;

    // The master mute; fadeTime > 0 fades through the master mute-fade factor.
    virtual void SetMute(bool isMuted, float fadeTime = 0.0f) = 0;
    virtual void SetMute(bool isMuted, SoundType soundType, float fadeTime = 0.0f) = 0;
    virtual void SetMute(bool isMuted, const std::string& tag, float fadeTime = 0.0f) = 0;
    // A counted mute that features raise while something else must be heard; only the release
    // that ends the last one brings audio back. Stores nothing.
    virtual void SetMuteTemporary(bool mute, float fadeTime = 0.0f) = 0;
    // The earlier name of SetMuteTemporary.
    virtual void SetTemporaryMute(bool mute, float fadeTime = 0.0f) = 0;
    virtual bool IsMuted() const = 0;
    virtual bool IsMuted(SoundType soundType) const = 0;
    virtual bool IsMuted(const std::string& tag) = 0;
    // Volumes are clamped to [0, 1] and stored.
    virtual void SetVolume(float volume) = 0;
    virtual void SetVolume(float volume, SoundType soundType) = 0;
    virtual void SetVolume(float volume, const std::string& tag) = 0;
    virtual float GetVolume() const = 0;
    virtual float GetVolume(SoundType soundType) const = 0;
    virtual float GetVolume(const std::string& tag) = 0;

    // The keys of the sounds loaded, or none when the load was refused.
    using AssetBundleSoundsLoaded = std::function<void(std::optional<std::vector<std::string>> keys)>;

    // Caches the configured sounds found in the bundle for playing. An empty bundle is an error
    // (none, and the asynchronous form never calls back).
    virtual std::optional<std::vector<std::string>> LoadAssetBundleSounds(
        const ::Engine::Ref<::Engine::AssetBundle>& bundle) = 0;
    virtual void LoadAssetBundleSoundsAsync(const ::Engine::Ref<::Engine::AssetBundle>& bundle,
                                            AssetBundleSoundsLoaded audioAssetsLoaded) = 0;
    virtual void UnloadAssetBundleSounds(const std::vector<std::string>& loadedSoundsKeys) = 0;
    // The group every instance uses unless it was given its own; an empty group is a warning.
    virtual void SetGlobalAudioMixerGroup(const ::Engine::Ref<::Engine::AudioMixerGroup>& mixerGroup) = 0;
    virtual void ResetOutputAudioMixerGroup() = 0;
};

// The interface's earlier name; it adds nothing.
class CoreAudio : public virtual IAudioService {};

}  // namespace Halvoran::Audio
