/*
 * Replaces the game's sound service in HUD tests, so that a test can ask which sounds were
 * requested. Play and FadeIn both end in one list, and SourceFor is the point where a subclass can
 * supply a source for the key just recorded. The remaining methods give fixed, neutral answers and
 * store nothing, so a volume or mute set through the service cannot be read back from it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/facade/audio/IAudioService.h"

namespace HudTests {

// An audio service that only writes down the keys it was asked to play, in order; everything
// else does nothing. A played sound hands back the source SourceFor makes: none here.
class RecordingAudioService : public Halvoran::Audio::IAudioService {
public:
    using SoundType = Halvoran::Audio::SoundType;
    using SoundPlayOptions = Halvoran::Audio::SoundPlayOptions;

    std::vector<std::string> played;

    // Compares whole keys: a key that was not requested gives 0, one requested twice gives 2.
    int CountOf(const std::string& key) const {
        int count = 0;
        for (const auto& entry : played) count += entry == key ? 1 : 0;
        return count;
    }

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // The five lifecycle accessors return the same event object, so a handler added through one of
    // them is attached to the other four as well. The class itself does not raise it.
    Halvoran::Event<>& WillInitialize() override { return event_; }
    Halvoran::Event<>& InitializationSucceeded() override { return event_; }
    Halvoran::Event<>& InitializationFailed() override { return event_; }
    Halvoran::Event<>& WillDeinitialize() override { return event_; }
    Halvoran::Event<>& Deinitialized() override { return event_; }

    Halvoran::Event<const std::string&, bool>& MutedAudioWithTag() override { return tagMuted_; }
    Halvoran::Event<SoundType, bool>& MutedAudioType() override { return typeMuted_; }
    Halvoran::Event<bool>& MutedAllAudio() override { return allMuted_; }

    SoundSourcePtr Play(const std::string& key, SoundPlayOptions) override {
        played.push_back(key);
        return SourceFor(key);
    }
    // Goes through the virtual Play, so a fade-in is recorded like an ordinary play and cannot be
    // told apart from one in the list.
    SoundSourcePtr FadeIn(const std::string& key, float, SoundPlayOptions options) override {
        return Play(key, options);
    }
    SoundSourcePtr GetAudioSource(const std::string&, SoundPlayOptions) override { return nullptr; }
    std::shared_ptr<Halvoran::Audio::IPredefinedSounds> PredefinedSounds() override { return nullptr; }
    // Clears the caller's own pointer, which comes in by reference.
    void DeleteCoreAudioSource(SoundSourcePtr& source) override { source = nullptr; }

    void SetMute(bool, float) override {}
    void SetMute(bool, SoundType, float) override {}
    void SetMute(bool, const std::string&, float) override {}
    void SetMuteTemporary(bool, float) override {}
    void SetTemporaryMute(bool, float) override {}
    bool IsMuted() const override { return false; }
    bool IsMuted(SoundType) const override { return false; }
    bool IsMuted(const std::string&) override { return false; }
    void SetVolume(float) override {}
    void SetVolume(float, SoundType) override {}
    void SetVolume(float, const std::string&) override {}
    float GetVolume() const override { return 1.0F; }
    float GetVolume(SoundType) const override { return 1.0F; }
    float GetVolume(const std::string&) override { return 1.0F; }

    std::optional<std::vector<std::string>> LoadAssetBundleSounds(const ::Engine::Ref<::Engine::AssetBundle>&) override {
        return std::nullopt;
    }
    // The AssetBundleSoundsLoaded argument is dropped, so code that waits to hear through it gets
    // no answer.
    void LoadAssetBundleSoundsAsync(const ::Engine::Ref<::Engine::AssetBundle>&, AssetBundleSoundsLoaded) override {}
    void UnloadAssetBundleSounds(const std::vector<std::string>&) override {}
    void SetGlobalAudioMixerGroup(const ::Engine::Ref<::Engine::AudioMixerGroup>&) override {}
    void ResetOutputAudioMixerGroup() override {}

protected:
    // Play calls this after storing the key, so an override finds its own key last in played.
    virtual SoundSourcePtr SourceFor(const std::string&) { return nullptr; }

private:
    Halvoran::Event<> event_;
    Halvoran::Event<const std::string&, bool> tagMuted_;
    Halvoran::Event<SoundType, bool> typeMuted_;
    Halvoran::Event<bool> allMuted_;
};

}  // namespace HudTests
