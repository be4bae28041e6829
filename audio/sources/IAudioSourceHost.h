#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/facade/audio/SoundType.h"
#include "framework/properties/SmartProperty.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

class AssetBundleSoundLoader;
class AudioHolderObjectPool;
class AudioSourceObjectPool;
class CoreAudioSource;

// What a sound instance needs of the audio service that runs it: the volume and mute state its
// engine volume is made of, the pools its engine sources come from, the registry of live sources,
// the shared settings properties and the end detection. The audio service implements it; a
// source finds it by asking the registered IAudioService for it. Main thread only.
class IAudioSourceHost {
public:
    virtual ~IAudioSourceHost() = default;

    virtual bool IsInitialized() const = 0;
    // Raised when the service has started and when it has deinitialized.
    virtual Event<>& HostInitializationSucceeded() = 0;
    virtual Event<>& HostDeinitialized() = 0;

    virtual bool IsMuted() const = 0;
    virtual bool IsMuted(SoundType type) const = 0;
    virtual float GetVolume(SoundType type) const = 0;
    virtual float MasterVolume() const = 0;
    // The temporary mute: whether its lock is held, and its fade factor.
    virtual bool IsTemporaryMuteLocked() const = 0;
    virtual float TemporaryMuteVolume() const = 0;
    // The fade factor of the service's mute and unmute.
    virtual float MuteFadeVolume() const = 0;
    // The mixer group every source uses unless it has its own; none for the master output.
    virtual ::Engine::Ref<::Engine::AudioMixerGroup> GlobalAudioMixerGroup() const = 0;
    // Whether the application is paused or out of focus.
    virtual bool IsApplicationPausedOrUnfocused() const = 0;

    virtual AudioSourceObjectPool& GetAudioSourceObjectPool() = 0;
    virtual AudioHolderObjectPool& GetAudioHolderObjectPool() = 0;
    // The bundle sound cache; none until a bundle call created it.
    virtual AssetBundleSoundLoader* GetAssetBundleSoundLoader() = 0;

    // The registry of live sources by sound type.
    virtual void AddAudioSource(const std::shared_ptr<CoreAudioSource>& source) = 0;
    virtual void RemoveAudioSource(const std::shared_ptr<CoreAudioSource>& source) = 0;

    // Shared settings (one property object per key, so every source of a tag or type sees the
    // same value): persistent ones are stored, temporary ones live as long as the service.
    virtual std::shared_ptr<SmartProperty<bool>> GetPersistentBoolProperty(const std::string& key, bool defaultValue) = 0;
    virtual std::shared_ptr<SmartProperty<float>> GetPersistentFloatProperty(const std::string& key,
                                                                             float defaultValue) = 0;
    virtual std::shared_ptr<SmartProperty<int>> GetPersistentIntProperty(const std::string& key, int defaultValue) = 0;
    virtual std::shared_ptr<SmartProperty<float>> GetTemporaryFloatProperty(const std::string& key,
                                                                            float defaultValue) = 0;

    // Watches the engine source once per frame and runs the action when the test turns true
    // (the supervisor).
    virtual void ObservePlayback(::Engine::Ref<::Engine::AudioSource> source, std::function<bool()> isCompleted,
                                 std::function<void()> onCompleted) = 0;
};

}  // namespace Halvoran::Audio
