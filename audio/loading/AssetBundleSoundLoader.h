#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/config/SoundData.h"
#include "base/LifetimeGuard.h"
#include "framework/framehost/IFrameHostService.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Audio {

// The cache of clips taken from asset bundles, by sound key. It never holds a bundle: the caller
// passes one to each load and keeps it. A clip stays cached until its key is unloaded. Main
// thread only.
class AssetBundleSoundLoader {
public:
    using Keys = std::optional<std::vector<std::string>>;
    using LoadCallback = std::function<void(Keys keys)>;
    using FrameHostProvider = std::function<std::shared_ptr<Engine::IFrameHostService>()>;

    // The asynchronous loads run on the frame host the provider gives when each starts.
    explicit AssetBundleSoundLoader(FrameHostProvider frameHost) : frameHost_(std::move(frameHost)) {}

    // The keys loaded, in load order; none when refused (a key already cached).
    Keys Load(const std::vector<SoundData>& sounds, const ::Engine::Ref<::Engine::AssetBundle>& bundle);
    // The same over frames on the frame host, one load after another; the callback gets no list
    // when refused or when a bundle request returned no asset.
    void LoadAsync(std::vector<SoundData> sounds, ::Engine::Ref<::Engine::AssetBundle> bundle, LoadCallback callback);
    void Unload(const std::optional<std::vector<std::string>>& keys);

    // The "AssetBundle" sounds whose file is in the bundle, by the bundle's asset order.
    static std::vector<SoundData> PrepareAudioAssetsToLoad(const std::vector<SoundData>& sounds,
                                                           const ::Engine::Ref<::Engine::AssetBundle>& bundle);
    static std::string GetPathInAssetBundle(const std::string& path);

    bool IsEmpty() const { return loadedAudioClips_.empty(); }
    // The cached clip of the key; nothing for a key not cached (a cached key may hold an empty
    // clip when its asset could not be decoded).
    std::optional<::Engine::Ref<::Engine::AudioClip>> Find(const std::string& key) const;
    bool IsLoading() const { return isLoading_; }

private:
    FrameHostProvider frameHost_;
    std::map<std::string, ::Engine::Ref<::Engine::AudioClip>> loadedAudioClips_;
    bool isLoading_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Audio
