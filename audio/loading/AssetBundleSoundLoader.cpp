/*
 * Turns configured sounds whose files lie in an asset bundle into clips cached by sound key. Both
 * forms of loading match the records against the bundle's asset names, refuse the whole request if
 * a matched key is already cached, decode into a local batch and then move that batch into the
 * cache. The asynchronous form does this in a routine on the frame host, where a shared flag lets
 * one load run at a time. Unloading releases the clip data and drops the entry, after which the
 * key can be loaded again.
 */
#include "audio/loading/AssetBundleSoundLoader.h"

#include <algorithm>
#include <memory>

#include "audio/loading/SupportedSoundFileTypes.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"
#include "framework/routines/Routine.h"

namespace Halvoran::Audio {
namespace {

// Changes A to Z and leaves other bytes alone, so the result does not depend on the locale.
std::string InvariantLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The extension keeps its dot and is compared exactly: "assets/a.wav" gives ".wav" and passes,
// while "assets/a.WAV" does not.
bool HasSupportedExtension(const std::string& assetName) {
    const auto dot = assetName.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = assetName.substr(dot);
    const auto& known = SupportedSoundFileTypes::AudioExtensions;
    return std::find(known.begin(), known.end(), extension) != known.end();
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) {
        if (!text.empty()) text += ", ";
        text += key;
    }
    return text;
}

// Strips the folders and the last extension: "sfx/click.v2.ogg" becomes "click.v2". A dot in first
// place is kept, since cutting there would leave an empty name.
std::string ClipName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

// A bundle asset becomes a clip, named after the asset's file, when its bytes decode as sound;
// anything else is kept as an empty clip under its key.
::Engine::Ref<::Engine::AudioClip> ClipOf(const std::shared_ptr<const ::Engine::TextAsset>& asset) {
    if (!asset) return {};
    return ::Engine::AudioClip::Decode(asset->Bytes(), ClipName(asset->Name()));
}

}  // namespace

std::string AssetBundleSoundLoader::GetPathInAssetBundle(const std::string& path) { return "assets/" + path; }

// Only the configured path is lowered; the bundle's name is compared as it comes. A record with
// "SFX/Click.ogg" becomes "assets/sfx/click.ogg" and matches an asset of exactly that name.
// Records that share one file are each returned, and an empty bundle gives an empty list.
std::vector<SoundData> AssetBundleSoundLoader::PrepareAudioAssetsToLoad(const std::vector<SoundData>& sounds,
                                                                         const ::Engine::Ref<::Engine::AssetBundle>& bundle) {
    std::vector<const SoundData*> candidates;
    for (const auto& sound : sounds)
        if (sound.soundSource == SoundSource::AssetBundle) candidates.push_back(&sound);
    std::vector<SoundData> toLoad;
    if (!bundle) return toLoad;
    for (const auto& assetName : bundle->GetAllAssetNames()) {
        if (!HasSupportedExtension(assetName)) continue;
        for (const SoundData* sound : candidates)
            if (InvariantLower(GetPathInAssetBundle(sound->pathToAudioFile)) == assetName) toLoad.push_back(*sound);
    }
    return toLoad;
}

AssetBundleSoundLoader::Keys AssetBundleSoundLoader::Load(const std::vector<SoundData>& sounds,
                                                         const ::Engine::Ref<::Engine::AssetBundle>& bundle) {
    const std::vector<SoundData> toLoad = PrepareAudioAssetsToLoad(sounds, bundle);
    std::vector<std::string> duplicated;
    for (const auto& sound : toLoad)
        if (loadedAudioClips_.contains(sound.key)) duplicated.push_back(sound.key);
    if (!duplicated.empty()) {
        Log::ErrorFormat(
            "You are trying to load sound(s) that are already loaded. Please check your configuration. Duplicated "
            "keys: {0}.",
            Joined(duplicated));
        return std::nullopt;
    }
    // Clips are gathered here first, so the cache is not touched until each asset has been
    // handled.
    std::vector<std::pair<std::string, ::Engine::Ref<::Engine::AudioClip>>> batch;
    for (const auto& sound : toLoad) {
        const std::string path = GetPathInAssetBundle(sound.pathToAudioFile);
        // An asset the bundle does not return still gets an entry with an empty clip; the
        // asynchronous form gives up the whole load instead.
        batch.emplace_back(sound.key, ClipOf(bundle ? bundle->LoadAsset(path) : nullptr));
    }
    std::vector<std::string> keys;
    for (auto& [key, clip] : batch) {
        loadedAudioClips_.insert_or_assign(key, std::move(clip));
        keys.push_back(key);
    }
    return keys;
}

void AssetBundleSoundLoader::LoadAsync(std::vector<SoundData> sounds, ::Engine::Ref<::Engine::AssetBundle> bundle,
                                       LoadCallback callback) {
    // Without a frame host nothing can run over frames, so the refusal is reported at once, inside
    // this call.
    auto host = frameHost_ ? frameHost_() : nullptr;
    if (!host) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The loader lives as long as the audio service; the routine checks that it still does.
    auto routine = [](AssetBundleSoundLoader* self, LifetimeToken alive, std::vector<SoundData> all,
                      ::Engine::Ref<::Engine::AssetBundle> from, LoadCallback done) -> Routine {
        while (alive && self->isLoading_) co_await NextFrame{};
        // The wait may outlast the loader, so the token is tested before self is used again.
        if (!alive) co_return;
        // There is no suspension between the end of the wait and this line, so two waiting
        // routines cannot both go on.
        self->isLoading_ = true;
        const std::vector<SoundData> toLoad = PrepareAudioAssetsToLoad(all, from);
        // Checked after the wait, so keys cached by the load that ran before are seen here.
        std::vector<std::string> duplicated;
        for (const auto& sound : toLoad)
            if (self->loadedAudioClips_.contains(sound.key)) duplicated.push_back(sound.key);
        if (!duplicated.empty()) {
            Log::ErrorFormat(
                "You are trying to load already loaded sound(s). Please check your configuration. Duplicated keys: "
                "'{0}'",
                Joined(duplicated));
            self->isLoading_ = false;
            if (done) done(std::nullopt);
            co_return;
        }
        std::vector<std::pair<std::string, ::Engine::Ref<::Engine::AudioClip>>> batch;
        for (const auto& sound : toLoad) {
            const std::string path = GetPathInAssetBundle(sound.pathToAudioFile);
            std::shared_ptr<::Engine::AssetBundleRequest> request = from ? from->LoadAssetAsync(path) : nullptr;
            if (request)
                while (!request->IsDone()) co_await NextFrame{};
            // Frames may have passed since the last test, and the loader may have been destroyed
            // in them.
            if (!alive) co_return;
            auto asset = request ? request->Asset() : nullptr;
            if (!asset) {
                // One missing asset drops the batch: nothing has reached the cache yet, and the
                // flag is released so a waiting load can start.
                self->isLoading_ = false;
                if (done) done(std::nullopt);
                co_return;
            }
            batch.emplace_back(sound.key, ClipOf(asset));
        }
        std::vector<std::string> keys;
        for (auto& [key, clip] : batch) {
            self->loadedAudioClips_.insert_or_assign(key, std::move(clip));
            keys.push_back(key);
        }
        if (done) done(keys);
        self->isLoading_ = false;
    };
    // The routine gets its data as arguments because the coroutine frame keeps those. Captures
    // would live in the local closure, which is gone when this method returns.
    host->StartRoutine(routine(this, lifetime_.Token(), std::move(sounds), std::move(bundle), std::move(callback)));
}

void AssetBundleSoundLoader::Unload(const std::optional<std::vector<std::string>>& keys) {
    if (!keys) {
        Log::Warning("List of keys of sounds assets to unload is empty.");
        return;
    }
    // Each key is taken once even if the list repeats it; a second lookup after the erase below
    // would yield the end iterator.
    std::vector<std::string> found;
    for (const auto& key : *keys)
        if (loadedAudioClips_.contains(key) && std::find(found.begin(), found.end(), key) == found.end())
            found.push_back(key);
    if (found.empty()) {
        Log::Warning("No sounds to unload!");
        return;
    }
    for (const auto& key : found) {
        auto entry = loadedAudioClips_.find(key);
        // An entry may hold an empty clip, which has no data to release but is still erased.
        if (entry->second) entry->second->UnloadAudioData();
        loadedAudioClips_.erase(entry);
    }
}

std::optional<::Engine::Ref<::Engine::AudioClip>> AssetBundleSoundLoader::Find(const std::string& key) const {
    auto found = loadedAudioClips_.find(key);
    if (found == loadedAudioClips_.end()) return std::nullopt;
    return found->second;
}

}  // namespace Halvoran::Audio
